#!/usr/bin/env bash
# Starts the program on its own Xvfb server inside a private D-Bus session
# with the accessibility bus, and reads its accessible tree with a real
# AT-SPI client (read_tree.py).
#
#   run_atspi_test.sh PROGRAM
set -euo pipefail
program=${1:?usage: run_atspi_test.sh PROGRAM}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export LC_ALL=C.UTF-8
# Debian's interpreter: another python3 earlier on the PATH would not see
# Debian's pyatspi.
python=/usr/bin/python3
source "$here/../x11/xvfb.sh"
need Xvfb dbus-run-session /usr/libexec/at-spi-bus-launcher "$python"
"$python" -c 'import pyatspi' || { echo "missing pyatspi (Debian package python3-pyatspi)"; exit 1; }
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

start_xvfb
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
# Qt offers its tree on the accessibility bus even where no screen reader
# has asked for it.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export PROGRAM=$program PYTHON=$python READ_TREE=$here/read_tree.py WORK=$work

# Inside the session: the accessibility bus and its registry started (Qt
# joins a bus that is there, it does not start one), the program in the
# background, the client, then the program ended by its own pid.
# dbus-run-session ends the session's bus, and with it the accessibility bus
# it started, when this returns.
# shellcheck disable=SC2016
dbus-run-session -- bash -c '
  "$PYTHON" -c "import pyatspi; pyatspi.Registry.getDesktop(0).childCount" || exit 1
  "$PROGRAM" >"$WORK/app.log" 2>&1 &
  app=$!
  status=0
  "$PYTHON" "$READ_TREE" "$app" || status=$?
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  if ((status)); then echo "program output:"; cat "$WORK/app.log"; fi
  exit "$status"
'
