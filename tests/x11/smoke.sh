#!/usr/bin/env bash
# Starts the built program on a real X server (Xvfb, Qt's xcb platform) and
# checks what the server sees: the window maps with its caption, its client
# size, its background and the controls' faces at their places.
set -euo pipefail
program=${1:?usage: smoke.sh PROGRAM}
# The X tools match and print window names in the locale's encoding; the
# caption is Japanese, so they need a UTF-8 one whatever the caller has.
export LC_ALL=C.UTF-8
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
need Xvfb xdotool xwininfo xprop import
start_xvfb
unset QT_QPA_PLATFORM

"$program" >"$work/app.log" 2>&1 &
app=$!

# The caption is set before the window first maps: it never shows "Form1".
no_form1_caption() {
  if xdotool search --name '^Form1$' >/dev/null 2>&1; then echo "FAIL: caption Form1 shown"; exit 1; fi
}
find_window no_form1_caption
[[ -n "$wid" ]] || { echo "FAIL: no window titled '$caption' mapped"; cat "$work/app.log"; exit 1; }


name=$(xprop -id "$wid" _NET_WM_NAME | sed -E 's/^[^"]*"(.*)"$/\1/')
check "caption is exact" '[[ "$name" == "$caption" ]]'
geometry=$(xwininfo -id "$wid")
width=$(awk '/Width:/ {print $2}' <<<"$geometry")
height=$(awk '/Height:/ {print $2}' <<<"$geometry")
check "client area 917 x 687 (got ${width} x ${height})" '[[ $width == 917 && $height == 687 ]]'
check "Form1 never captioned" '! xdotool search --name "^Form1\$" >/dev/null 2>&1'

sleep 0.5
import -window "$wid" "$work/window.png"
pixel() { convert "$work/window.png" -format "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]" -crop "1x1+$1+$2" info:; }
check "window background" '[[ $(pixel 2 684) == 192,255,192 && $(pixel 910 300) == 192,255,192 ]]'
check "title label background" '[[ $(pixel 9 38) == 0,128,0 ]]'
check "drawing area is white inside" '[[ $(pixel 20 660) == 255,255,255 ]]'
# Button faces differ from the window background at each button's place.
for box in "232 8 57 33" "464 8 57 33" "824 8 81 33" "840 64 65 33" "824 360 81 33" \
           "824 424 81 33" "840 584 65 33" "824 640 81 33"; do
  read -r x y w h <<<"$box"
  check "button face at $x,$y" '[[ $(pixel $((x + 4)) $((y + h / 2))) != 192,255,192 ]]'
  check "no button left of $x,$y" '[[ $(pixel $((x - 2)) $((y + h / 2))) == 192,255,192 || $x == 232 ]]'
done
exit "$fail"
