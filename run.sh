#!/usr/bin/env bash
# Builds the program (installing what it needs) and starts it.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# --web: the page instead of the window, built and served on this machine
# alone (127.0.0.1) on a free port, until Ctrl-C. A port may follow.
if [[ ${1:-} == --web ]]; then
  INSCRIBED_WEB=1 "$here/setup.sh" web-page-texts
  exec node "$here/web/serve.mjs" "$here/build/web" "${2:-0}"
fi

# The window needs a desktop session; without one, say so before building
# anything, as the program itself would. A display that is named but does
# not answer is the program's to find.
no_display() {
  local platform arg
  # A display or platform named on the command line is the program's to judge.
  for arg in "$@"; do
    case $arg in
      -display | --display | -platform | --platform) return 1 ;;
    esac
  done
  local IFS=';'
  for platform in ${QT_QPA_PLATFORM:-xcb}; do
    case ${platform%%:*} in
      xcb | wayland*) ;;
      *) return 1 ;;  # offscreen and the like need no display
    esac
  done
  [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} && -z ${WAYLAND_SOCKET:-} ]] &&
    ! [[ -S ${XDG_RUNTIME_DIR:-/nonexistent}/wayland-0 ]]
}
if no_display "$@"; then
  cat >&2 <<'MESSAGE'
円周角の定理: 画面を開けません。デスクトップのセッションが必要です。その中で起動するか、環境変数 DISPLAY（X）または WAYLAND_DISPLAY（Wayland）に使える画面を指定してください。
inscribed-angle: cannot open a display. It needs a desktop session: start it inside one, or set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland) to a running display.
MESSAGE
  exit 1
fi

"$here/setup.sh" inscribed-angle
exec "$here/build/src/app/inscribed-angle" "$@"
