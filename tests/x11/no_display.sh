#!/usr/bin/env bash
# Where no display can be opened the program says so, in Japanese and in
# English, and ends with status 1 instead of Qt's abort: no DISPLAY or
# WAYLAND_DISPLAY, a DISPLAY where no server listens, an X server that
# refuses the connection, a Wayland name where no compositor listens, a
# -display where no server listens although DISPLAY names one that does.
# Asked for a platform Qt has no plugin for, it names it and the installed
# ones. A -display that works is used with no DISPLAY at all; a platform that
# needs no display still starts; and run.sh says the same before it builds
# anything.
#
#   no_display.sh PROGRAM RUN_SH
set -uo pipefail
program=${1:?usage: no_display.sh PROGRAM RUN_SH}
run_sh=${2:?usage: no_display.sh PROGRAM RUN_SH}
export LC_ALL=C.UTF-8

work=$(mktemp -d)
cleanup() {
  [[ -n "${xvfb:-}" ]] && kill "$xvfb" 2>/dev/null || true
  [[ -n "${open_xvfb:-}" ]] && kill "$open_xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# A core dump would be written here if the program aborted.
cd "$work" || exit 1
ulimit -c unlimited 2>/dev/null || true
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

fail=0
check() { if eval "$2"; then echo "ok: $1"; else echo "FAIL: $1"; fail=1; fi; }

# Runs the program with no display but what the arguments set; leaves its
# status in $status and what it wrote in $work/out.
bare() {
  rm -f "$work"/core*
  env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
    -u XAUTHORITY "$@" >"$work/out" 2>&1
  status=$?
}

# The two lines: Japanese first, then English, each naming both variables.
# An X server that refuses gives its reason, which the X library writes
# before them, so then only the last two lines are looked at.
refused() {
  local what=$1 reason=${2:-}
  tail -n 2 "$work/out" >"$work/message"
  check "$what: status 1 (got $status)" '[[ $status == 1 ]]'
  [[ -n $reason ]] || check "$what: two lines" '[[ $(wc -l <"$work/out") == 2 ]]'
  check "$what: a Japanese line" \
    '[[ $(sed -n 1p "$work/message") == *画面* && $(sed -n 1p "$work/message") == *DISPLAY*WAYLAND_DISPLAY* ]]'
  check "$what: then an English one" \
    '[[ $(sed -n 2p "$work/message") == *"desktop session"* && $(sed -n 2p "$work/message") == *DISPLAY*WAYLAND_DISPLAY* ]]'
  check "$what: no core dump" '! compgen -G "$work/core*" >/dev/null'
  check "$what: not Qt's message" '! grep -q "platform plugin" "$work/out"'
  [[ -z ${expected:-} ]] || check "$what: the same words" 'cmp -s "$work/message" "$expected"'
}

bare "$program"
refused "no display at all"
cp "$work/out" "$work/expected"
expected=$work/expected

# A display number where no X server listens.
n=90
while [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]]; do n=$((n + 1)); done
bare DISPLAY=":$n" "$program"
refused "DISPLAY :$n with no server"

bare WAYLAND_DISPLAY=no-such-compositor QT_QPA_PLATFORM=wayland "$program"
refused "a Wayland name where none listens"

# An X server that lets in only clients with its cookie.
if command -v Xvfb >/dev/null && command -v xauth >/dev/null; then
  xauth -f "$work/cookie" add :0 . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')" 2>/dev/null
  Xvfb -displayfd 3 -auth "$work/cookie" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
  bare DISPLAY=":$(cat "$work/display")" XAUTHORITY="$work/none" "$program"
  refused "an X server that refuses" with-reason
  check "its reason first" '[[ $(sed -n 1p "$work/out") == *uthori* ]]'
else
  echo "FAIL: missing Xvfb or xauth"
  fail=1
fi

# An X server that lets anyone in.
command -v Xvfb >/dev/null || { echo "FAIL: missing Xvfb"; exit 1; }
Xvfb -displayfd 3 -nolisten tcp 3>"$work/open_display" 2>"$work/open_xvfb.log" &
open_xvfb=$!
for _ in $(seq 100); do [[ -s "$work/open_display" ]] && break; sleep 0.1; done
open=":$(cat "$work/open_display")"

# -display, and Qt's --display, name the server, whatever DISPLAY says.
for option in -display --display; do
  bare DISPLAY="$open" "$program" "$option" ":$n"
  refused "$option :$n with no server there, DISPLAY working"
  bare INSCRIBED_EXIT_AFTER_FIRST_PAINT=1 "$program" "$option" "$open"
  check "$option $open with no DISPLAY starts (status $status)" '[[ $status == 0 ]]'
  check "$option $open: nothing said about a display" '! grep -q DISPLAY "$work/out"'
done
# The last -platform counts, and -display means nothing to other platforms.
bare QT_QPA_PLATFORM=offscreen INSCRIBED_EXIT_AFTER_FIRST_PAINT=1 "$program" -platform xcb:nograb \
  -display "$open" -platform XCB
check "-platform xcb with options, then XCB, starts (status $status)" '[[ $status == 0 ]]'
bare INSCRIBED_EXIT_AFTER_FIRST_PAINT=1 "$program" -display ":$n" -platform offscreen
check "offscreen with a -display that does not answer starts (status $status)" '[[ $status == 0 ]]'

# A platform Qt has no plugin for: its name and the installed ones, not
# Qt's list and abort.
unknown() {
  local what=$1
  check "$what: status 1 (got $status)" '[[ $status == 1 ]]'
  check "$what: two lines" '[[ $(wc -l <"$work/out") == 2 ]]'
  check "$what: a Japanese line naming it" \
    '[[ $(sed -n 1p "$work/out") == *「nonexistent」*QT_QPA_PLATFORM*xcb* ]]'
  check "$what: then an English one" \
    '[[ $(sed -n 2p "$work/out") == *"no platform named \"nonexistent\""*QT_QPA_PLATFORM*offscreen*xcb* ]]'
  check "$what: no core dump" '! compgen -G "$work/core*" >/dev/null'
  check "$what: not Qt's message" '! grep -q "platform plugin" "$work/out"'
}
bare DISPLAY="$open" "$program" -platform nonexistent
unknown "-platform nonexistent"
bare DISPLAY="$open" "$program" --platform "nonexistent:option;"
unknown "--platform with options"
bare DISPLAY="$open" QT_QPA_PLATFORM=nonexistent "$program"
unknown "QT_QPA_PLATFORM=nonexistent"

# A platform that needs no display starts and paints.
bare QT_QPA_PLATFORM=offscreen INSCRIBED_EXIT_AFTER_FIRST_PAINT=1 "$program"
check "offscreen starts (status $status)" '[[ $status == 0 ]]'
check "offscreen says nothing about a display" '! grep -q DISPLAY "$work/out"'

# run.sh says the same, without building first.
bare bash "$run_sh"
refused "run.sh"
exit "$fail"
