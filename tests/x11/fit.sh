#!/usr/bin/env bash
# Starts the built program with --fit on bare X servers (Xvfb, no window
# manager) of a projector's and a small laptop's size, and checks that the
# window lies wholly on the screen and is nearly as large as fits.
set -euo pipefail
program=${1:?usage: fit.sh PROGRAM}
export LC_ALL=C.UTF-8
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
need Xvfb xdotool xwininfo
unset QT_QPA_PLATFORM QT_SCALE_FACTOR


for screen in 1920x1080 1366x768; do
  read -r sw sh <<<"${screen/x/ }"
  start_xvfb "$screen"

  "$program" --fit >"$work/app.log" 2>&1 &
  app=$!
  find_window
  if [[ -z "$wid" ]]; then
    echo "FAIL: no window on $screen"; cat "$work/app.log"; fail=1
  else
    sleep 0.3
    info=$(xwininfo -id "$wid")
    x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
    y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
    w=$(awk '/Width:/ {print $2}' <<<"$info")
    h=$(awk '/Height:/ {print $2}' <<<"$info")
    echo "$screen: window ${w} x ${h} at ${x},${y}"
    check "$screen: wholly on the screen" \
      '(( x >= 0 && y >= 0 && x + w <= sw && y + h <= sh ))'
    # The largest client area of the window's shape that fits the screen.
    check "$screen: at least 0.9 of the largest that fits" \
      "awk -v w=$w -v h=$h -v sw=$sw -v sh=$sh 'BEGIN {
         f = sw / 917; if (sh / 687 < f) f = sh / 687;
         exit !(w >= 0.9 * 917 * f && h >= 0.9 * 687 * f) }'"
    check "$screen: the window's shape kept" \
      "awk -v w=$w -v h=$h 'BEGIN { r = (w / h) / (917 / 687); exit !(r > 0.99 && r < 1.01) }'"
  fi
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  app=""
  stop_xvfb
done
exit "$fail"
