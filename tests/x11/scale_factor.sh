#!/usr/bin/env bash
# Starts the built program on a real X server (Xvfb) with QT_SCALE_FACTOR set
# to sensible and senseless values. A factor from 1 to 8 scales the window;
# any other (below 1, negative, huge, not finite, not a number) is reported
# once, in Japanese and English, and the window opens at 1.
set -euo pipefail
program=${1:?usage: scale_factor.sh PROGRAM}
export LC_ALL=C.UTF-8
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
need Xvfb xdotool xwininfo
start_xvfb 2048x1536
unset QT_QPA_PLATFORM

# value, then the client area it should open with
cases=(
  "1 917x687" "1.5 1376x1031" "2 1834x1374"
  "0 917x687" "0.5 917x687" "1e-6 917x687" "-1 917x687" "40 917x687" "100 917x687"
  "1e6 917x687" "nan 917x687" "inf 917x687" "large 917x687"
)
for case in "${cases[@]}"; do
  read -r value size <<<"$case"
  # A factor that grows without bound would take the machine's memory: the
  # program gets a limit it never comes near at a sensible factor.
  (ulimit -v 3000000; QT_SCALE_FACTOR=$value exec "$program") >"$work/app.log" 2>&1 &
  app=$!
  find_window
  if [[ -z "$wid" ]]; then
    echo "FAIL: $value: no window"; head -c 2000 "$work/app.log"; fail=1
  else
    info=$(xwininfo -id "$wid")
    w=$(awk '/Width:/ {print $2}' <<<"$info")
    h=$(awk '/Height:/ {print $2}' <<<"$info")
    # Qt rounds the scaled size either way.
    check "$value: client area about $size (got ${w}x${h})" \
      "awk -v w=$w -v h=$h -v s=$size 'BEGIN { split(s, e, \"x\");
         exit !(w - e[1] <= 1 && e[1] - w <= 1 && h - e[2] <= 1 && e[2] - h <= 1) }'"
  fi
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  app=""
  said=$(grep -c QT_SCALE_FACTOR "$work/app.log" || true)
  if [[ $size == 917x687 && $value != 1 ]]; then
    check "$value: one line in each language" \
      "[[ $said == 2 ]] && grep -q '^円周角の定理: .*QT_SCALE_FACTOR.*1 から 8' '$work/app.log' &&
       grep -q '^inscribed-angle: QT_SCALE_FACTOR .*from 1 to 8' '$work/app.log'"
  else
    check "$value: nothing said about it" "[[ $said == 0 ]]"
  fi
  check "$value: no flood of messages ($(wc -l <"$work/app.log") lines)" \
    "(( \$(wc -l <'$work/app.log') <= 4 ))"
done
exit "$fail"
