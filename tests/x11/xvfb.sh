# Sourced by the tests that run on an X server of their own: a scratch folder
# `work`, an Xvfb on a free display, and whatever the test started as `app`,
# all gone when the test ends.

# Ends the test when one of the named tools is missing.
need() {
  for tool; do command -v "$tool" >/dev/null || { echo "missing $tool"; exit 1; }; done
}

# The window's caption, as the X tools see it; U+3000 written as its UTF-8
# bytes, as \u escapes need a UTF-8 locale.
caption=$'円周角の定理\xe3\x80\x80\xe3\x80\x80 by t.Vaskel'
# Sets wid to the program's window once it is mapped, within 10 s; empty
# when it never is. Runs `while_waiting`, when given, between the looks.
find_window() {
  local while_waiting=${1:-}
  wid=""
  # Up to 30 s: a machine busy building may be slow to start the program.
  for _ in $(seq 300); do
    wid=$(xdotool search --onlyvisible --name "^${caption}\$" 2>/dev/null | head -n 1 || true)
    [[ -n "$wid" ]] && return
    [[ -n $while_waiting ]] && $while_waiting
    sleep 0.1
  done
}
# Each check prints ok or FAIL; the test ends with status $fail.
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; else echo "ok: $1"; fi; }

work=$(mktemp -d)
app=""
xvfb=""
stop_xvfb() {
  if [[ -n $xvfb ]]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
  xvfb=""
}
end_x_test() {
  [[ -n $app ]] && kill "$app" 2>/dev/null || true
  stop_xvfb
  rm -rf "$work"
}
trap end_x_test EXIT

# An X server with a screen of SIZE (1280x1024 unless given) on a free
# display number, which -displayfd reports once the server is up; DISPLAY
# names it. It does not reset when its last client leaves, as a desktop's
# server, with its many clients, never does: the X tools come and go while
# the program starts, and a program connecting during a reset finds no
# display.
start_xvfb() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -noreset -screen 0 "${1:-1280x1024}x24" -nolisten tcp 3>"$work/display" \
    2>"$work/xvfb.log" &
  xvfb=$!
  for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
  [[ -s "$work/display" ]] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
  export DISPLAY=":$(cat "$work/display")"
}
