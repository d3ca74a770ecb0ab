#!/usr/bin/env bash
# The built program on a real X server with its address space limited
# (ulimit -v) and the window scaled by QT_SCALE_FACTOR, so that memory for the
# drawing area's pixels, or for the threads Qt would like to paint with, runs
# out: the window must open and paint, take keys and a drag, and end normally
# on SIGTERM; never crash, and never hang.
#
#   short_of_memory.sh PROGRAM
set -uo pipefail
program=${1:?usage: short_of_memory.sh PROGRAM}
export LC_ALL=C.UTF-8
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
need Xvfb xdotool import convert compare
# Room for the window at ratio 3.
start_xvfb 2800x2100
unset QT_QPA_PLATFORM
# A client that stays connected: the server resets whenever its last client
# leaves, the X tools' included, and a program starting during a reset finds
# no display.
xdotool sleep 100000 2>/dev/null &
keeper=$!
trap 'kill "$keeper" 2>/dev/null; end_x_test' EXIT
export QT_LOGGING_RULES='qt.qpa.*=false'

shot() { import -window "$wid" "$work/$1.png" 2>/dev/null; }
pixel() {
  convert "$work/$1.png" -format "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]" \
    -crop "1x1+$2+$3" info: 2>/dev/null
}
differing() { compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true; }
# Whether the program is still there after up to $1 tenths of a second.
alive_after() {
  for _ in $(seq "$1"); do kill -0 "$app" 2>/dev/null || return 1; sleep 0.1; done
  kill -0 "$app" 2>/dev/null
}

# One run: address space $1 kB, ratio $2; at ratio 3 the window's pixels are
# looked at too (at 20 it is far larger than any screen).
run() {
  local limit=$1 scale=$2 what="ulimit -v $1, ratio $2"
  (ulimit -v "$limit" && exec env QT_SCALE_FACTOR="$scale" "$program") >"$work/app.log" 2>&1 &
  app=$!
  find_window
  if [[ -z $wid ]]; then
    echo "FAIL: $what: no window mapped"
    tail -n 5 "$work/app.log"
    fail=1
    kill -KILL "$app" 2>/dev/null
    wait "$app" 2>/dev/null
    app=""
    return
  fi
  sleep 1
  if [[ $scale == 3 ]]; then
    shot before
    # Inside the drawing area (gamen lies at 8,48 in the window) and the
    # window's own background, in device pixels.
    check "$what: the window painted" \
      '[[ $(pixel before 60 1980) == 255,255,255 && $(pixel before 6 2052) == 192,255,192 ]]'
  fi
  # P chosen and turned by keys, then dragged: the first writes of the
  # raster after the window opened.
  {
    xdotool mousemove --window "$wid" $((500 * scale / 2)) $((700 * scale / 2)) click 1
    xdotool key --window "$wid" p Right Right Right Left
    xdotool mousemove --window "$wid" $((319 * scale)) $((129 * scale)) mousedown 1 \
      mousemove --window "$wid" $((500 * scale)) $((200 * scale)) mouseup 1
  } 2>/dev/null  # a window that went away is told of below
  sleep 1
  check "$what: alive after keys and a drag" 'kill -0 "$app" 2>/dev/null'
  if [[ $scale == 3 ]] && kill -0 "$app" 2>/dev/null; then
    shot after
    check "$what: the window painted the steps" '(( $(differing before after) > 0 ))'
  fi
  kill -TERM "$app" 2>/dev/null
  if alive_after 100; then
    echo "FAIL: $what: still running 10 s after SIGTERM"
    kill -KILL "$app"
    fail=1
  fi
  wait "$app"
  local status=$?
  check "$what: SIGTERM ends it normally (status $status)" '((status == 0))'
  app=""
}

# Tighter still, Qt's own threads fail to start and end the program.
for limit in 650000 700000 800000 900000; do run "$limit" 3; done
run 3000000 20
exit "$fail"
