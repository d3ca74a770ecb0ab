#!/usr/bin/env bash
# Starts the built program with --fit on bare X servers (Xvfb, no window
# manager). On a projector's and a large laptop's screen the window lies
# wholly on the screen and is nearly as large as fits, a QT_SCALE_FACTOR set
# beforehand included. On screens smaller than the window it opens at its
# own size, drawn whole, as without --fit: Qt does not draw it smaller.
set -euo pipefail
program=${1:?usage: fit.sh PROGRAM}
export LC_ALL=C.UTF-8
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
need Xvfb xdotool xwininfo import convert
unset QT_QPA_PLATFORM QT_SCALE_FACTOR

# Starts the program on a screen of $1 with QT_SCALE_FACTOR $2 (none when
# empty) and sets x, y, w, h to its window's place and client size.
open_fit() {
  read -r sw sh <<<"${1/x/ }"
  start_xvfb "$1"
  if [[ -n $2 ]]; then
    QT_SCALE_FACTOR=$2 "$program" --fit >"$work/app.log" 2>&1 &
  else
    "$program" --fit >"$work/app.log" 2>&1 &
  fi
  app=$!
  find_window
  w=0 h=0 x=0 y=0
  if [[ -z "$wid" ]]; then
    echo "FAIL: no window on $1"; cat "$work/app.log"; fail=1
    return 1
  fi
  sleep 0.5
  info=$(xwininfo -id "$wid")
  x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
  y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
  w=$(awk '/Width:/ {print $2}' <<<"$info")
  h=$(awk '/Height:/ {print $2}' <<<"$info")
  echo "$1${2:+ at $2}: window ${w} x ${h} at ${x},${y}"
}
close_fit() {
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  app=""
  stop_xvfb
}

for run in 1920x1080: 1366x768: 1920x1080:2; do
  screen=${run%%:*} scale=${run#*:}
  what="$screen${scale:+ at $scale}"
  if open_fit "$screen" "$scale"; then
    check "$what: wholly on the screen" \
      '(( x >= 0 && y >= 0 && x + w <= sw && y + h <= sh ))'
    # The largest client area of the window's shape that fits the screen.
    check "$what: at least 0.9 of the largest that fits" \
      "awk -v w=$w -v h=$h -v sw=$sw -v sh=$sh 'BEGIN {
         f = sw / 917; if (sh / 687 < f) f = sh / 687;
         exit !(w >= 0.9 * 917 * f && h >= 0.9 * 687 * f) }'"
    check "$what: the window's shape kept" \
      "awk -v w=$w -v h=$h 'BEGIN { r = (w / h) / (917 / 687); exit !(r > 0.99 && r < 1.01) }'"
  fi
  close_fit
done

# The screen as the X server shows it, a pixel of it as r,g,b.
pixel() {
  convert "$work/screen.png" -format "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]" \
    -crop "1x1+$1+$2" info:
}
# Controls' places in the window: buttons, the line boxes, the readout boxes.
controls=("232 8 57 33" "464 8 57 33" "296 24 25 17" "824 8 81 33" "840 64 65 33"
          "832 120 73 25" "832 192 73 25" "824 360 81 33")
for run in 800x600: 640x480: 1000x400: 800x600:2; do
  screen=${run%%:*} scale=${run#*:}
  what="$screen${scale:+ at $scale}"
  if open_fit "$screen" "$scale"; then
    check "$what: client area 917 x 687, as without --fit" '(( w == 917 && h == 687 ))'
    import -window root "$work/screen.png"
    check "$what: the window's background at its corner" \
      '[[ $(pixel $((x + 2)) $((y + 2))) == 192,255,192 ]]'
    # Each control that lies on the screen is drawn where it belongs.
    for box in "${controls[@]}"; do
      read -r bx by bw bh <<<"$box"
      px=$((x + bx + 4)) py=$((y + by + bh / 2))
      ((px < sw && py < sh)) || continue
      check "$what: control at $bx,$by drawn" '[[ $(pixel $px $py) != 192,255,192 ]]'
    done
  fi
  close_fit
done
exit "$fail"
