#!/usr/bin/env bash
# Real X input on the built program (Xvfb, Qt's xcb platform): a button is
# pressed on the drawing area, the window is unmapped, the button released
# while it is away and the window mapped again. Moves with no button held
# must then change nothing on the screen: P does not follow the pointer,
# and in memo mode no ink is drawn.
set -euo pipefail
program=${1:?usage: lost_release.sh PROGRAM}
export LC_ALL=C.UTF-8
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
need Xvfb xdotool import compare
start_xvfb
unset QT_QPA_PLATFORM


start() {
  "$program" >"$work/app.log" 2>&1 &
  app=$!
  find_window
  [[ -n "$wid" ]] || { echo "FAIL: no window mapped"; cat "$work/app.log"; exit 1; }
  sleep 0.5
}
stop() { kill "$app"; wait "$app" 2>/dev/null || true; app=""; }

shot() { sleep 0.5; import -window "$wid" "$work/$1.png"; }
# How many pixels two pictures of the window differ in.
differing() { compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true; }
at() { xdotool mousemove --window "$wid" "$1" "$2"; sleep 0.1; }

# Presses at window point $1,$2, moves to $3,$4 with the button held, then
# loses the release while the window is unmapped and maps it again.
press_and_lose_release() {
  at "$1" "$2"
  xdotool mousedown 1
  sleep 0.1
  at "$3" "$4"
  xdotool windowunmap --sync "$wid"
  xdotool mouseup 1
  xdotool windowmap --sync "$wid"
}

# Moves with no button held, all inside the drawing area (gamen lies at
# 8,48 in the window, 806 x 630).
wander() { at 600 600; at 500 650; at 200 400; at 420 200; }

# Drag: P starts at 110 degrees, at about 311,81 in gamen.
start
shot start
press_and_lose_release 319 129 700 380
shot mapped
wander
shot wandered
check "the drag moved P before the window went away" '(( $(differing start mapped) > 0 ))'
check "P stays where it was let go (pixels differing: $(differing mapped wandered))" \
  '[[ $(differing mapped wandered) == 0 ]]'
stop

# Memo: "メモ" at 464,8 (57 x 33) switches the red pen on.
start
at 492 24
xdotool click 1
sleep 0.3
shot start
press_and_lose_release 100 500 200 560
shot mapped
wander
shot wandered
check "the pen drew before the window went away" '(( $(differing start mapped) > 0 ))'
check "no ink with no button held (pixels differing: $(differing mapped wandered))" \
  '[[ $(differing mapped wandered) == 0 ]]'
stop
exit "$fail"
