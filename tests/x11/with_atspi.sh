#!/usr/bin/env bash
# Runs a command as under a screen reader: on a real X server (Xvfb, Qt's xcb
# platform) in a D-Bus session of its own whose accessibility bus is started,
# with Qt's bridge to it switched on. The command must then find the bridge
# active (INSCRIBED_REQUIRE_ATSPI).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
need Xvfb dbus-run-session dbus-send
start_xvfb
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 INSCRIBED_REQUIRE_ATSPI=1
export XDG_RUNTIME_DIR="$work/runtime" HOME="$work"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Qt looks for the accessibility bus only if it runs already: asking for its
# address starts it.
dbus-run-session -- bash -c '
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
  exec "$@"' run "$@"
