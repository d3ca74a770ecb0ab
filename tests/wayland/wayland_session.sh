#!/usr/bin/env bash
# Starts a headless Weston of its own and runs the built program on it through
# Qt's Wayland platform, then the window with P dragged (wayland_drag).
# What the compositor knows is checked: the requests the program sent (its
# title, its application id, its fixed size), from Weston's protocol log, and
# what is on Weston's screen, from its screenshooter: the window at its size,
# its background, the wedges at O and P, and after the drag the wedge at the
# new P.
#   wayland_session.sh PROGRAM WAYLAND_DRAG [KEEP_SCREENSHOTS_DIR]
# Skips (77) only when Weston itself cannot start.
set -euo pipefail
program=${1:?usage: wayland_session.sh PROGRAM WAYLAND_DRAG [KEEP_DIR]}
drag=${2:?usage: wayland_session.sh PROGRAM WAYLAND_DRAG [KEEP_DIR]}
keep=${3:-}
export LC_ALL=C.UTF-8
for tool in weston weston-screenshooter convert; do
  command -v "$tool" >/dev/null || { echo "FAIL: missing $tool"; exit 1; }
done
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=screen.sh
source "$here/screen.sh"

work=$(mktemp -d)
cleanup() {
  for pid in ${client:-} ${weston:-}; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# A runtime folder and a socket of its own, so that no desktop the caller
# runs is touched, whoever the caller is.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export WAYLAND_DISPLAY=inscribed-angle-test-$$
unset DISPLAY
weston --backend=headless-backend.so --use-pixman --width=1280 --height=1024 --idle-time=0 \
  --socket="$WAYLAND_DISPLAY" --debug --log="$work/weston.log" --logger-scopes=log,proto \
  >"$work/weston.out" 2>&1 &
weston=$!
for _ in $(seq 100); do
  [[ -S $XDG_RUNTIME_DIR/$WAYLAND_DISPLAY ]] && break
  kill -0 "$weston" 2>/dev/null || break
  sleep 0.1
done
if [[ ! -S $XDG_RUNTIME_DIR/$WAYLAND_DISPLAY ]] || ! kill -0 "$weston" 2>/dev/null; then
  echo "skipped: weston did not start"
  cat "$work/weston.out" "$work/weston.log" 2>/dev/null | tail -n 20
  exit 77
fi

fail=0
check() { if eval "$2"; then echo "ok: $1"; else echo "FAIL: $1"; fail=1; fi; }
export QT_QPA_PLATFORM=wayland QT_LOGGING_RULES='qt.qpa.*=false'
caption=$'円周角の定理\xe3\x80\x80\xe3\x80\x80 by t.Vaskel'

# The program as installed starts it.
"$program" >"$work/program.log" 2>&1 &
client=$!
if ! WaitForWindow "$work/start.png"; then
  echo "FAIL: the program's window did not appear on Weston's screen"
  cat "$work/program.log"; tail -n 20 "$work/weston.log"; exit 1
fi
requests=$(grep -F ' rq xdg_toplevel@' "$work/weston.log" || true)
check "title is the caption" 'grep -qF ".set_title(\"$caption\")" <<<"$requests"'
check "application id is that of the menu entry" \
  'grep -qF ".set_app_id(\"org.inscribed_angle.InscribedAngle\")" <<<"$requests"'
min=$(sed -n 's/.*\.set_min_size(\(.*\))$/\1/p' <<<"$requests" | tail -n 1)
max=$(sed -n 's/.*\.set_max_size(\(.*\))$/\1/p' <<<"$requests" | tail -n 1)
check "fixed size: least and greatest size the same (${min:-none} and ${max:-none})" \
  '[[ -n $min && $min == "$max" && $min != "0, 0" ]]'
CheckWindow "$work/start.png" 110
kill "$client" && wait "$client" 2>/dev/null || true
client=""

# The window with P dragged to 160°.
coproc DRAG { "$drag" 2>"$work/drag.log"; }
client=$DRAG_PID
said=""
read -r -t 30 said <&"${DRAG[0]}" || true
if [[ $said != dragged ]]; then
  echo "FAIL: the drag did not end with P at 160°"; cat "$work/drag.log"; exit 1
fi
if WaitForWindow "$work/dragged.png"; then
  CheckWindow "$work/dragged.png" 160
  check "no wedge left at P's old place" '(( $(Count "$work/dragged.png" red "$(Around 110)") == 0 ))'
else
  echo "FAIL: the dragged window did not appear on Weston's screen"; fail=1
fi
if [[ -n $keep ]]; then cp "$work"/start.png "$work"/dragged.png "$keep"/; fi
exit "$fail"
