#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, when
# any is missing, then configures and builds into ./build. Run by run.sh and
# test.sh; safe to run again.
set -euo pipefail

packages=(
  build-essential cmake pkg-config dpkg-dev
  qt6-base-dev qt6-base-dev-tools libqt6printsupport6 libgl-dev libcups2-dev libxcb1-dev
  libfontconfig-dev
  fonts-ipafont-gothic fonts-ipafont-mincho qt6-translations-l10n qt6-wayland
  libbenchmark-dev libgtest-dev googletest
)
# The web page (./run.sh --web, and its tests): the WebAssembly compiler, the
# font subsetter, Node.js for the tools and the local server, librsvg
# through gdk-pixbuf for the installed page's icons, esbuild to bundle the
# page's modules, and Chromium with cwebp for the first view's pictures
# (and the browser tests).
web_packages=(emscripten fonttools python3-brotli woff2 nodejs fontconfig
              libgdk-pixbuf2.0-bin librsvg2-common esbuild webp chromium)
# Node.js from elsewhere may bring its own npm.
command -v npm >/dev/null || web_packages+=(npm)
if [[ "${INSCRIBED_WEB:-0}" == 1 || "${INSCRIBED_TEST_PACKAGES:-0}" == 1 ]]; then
  packages+=("${web_packages[@]}")
fi
if [[ "${INSCRIBED_TEST_PACKAGES:-0}" == 1 ]]; then
  packages+=(webkit2gtk-driver firefox-esr)
fi
if [[ "${INSCRIBED_TEST_PACKAGES:-0}" == 1 ]]; then
  packages+=(xvfb xauth x11-utils xdotool imagemagick dbus-daemon dbus-bin at-spi2-core
             cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils
             clang libclang-rt-14-dev clang-format
             desktop-file-utils file time python3-pyatspi
             lintian appstream devscripts
             weston)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=()
  if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
  echo "Installing: ${missing[*]}" >&2
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q >&2
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    "${missing[@]}" >&2
fi

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build="$here/build"
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
# Arguments name the targets to build; none builds everything.
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" -j "$jobs" "${targets[@]}" >&2

if [[ "${INSCRIBED_WEB:-0}" == 1 || "${INSCRIBED_TEST_PACKAGES:-0}" == 1 ]]; then
  # The browser tests' Node packages, exactly as package-lock.json has them,
  # when they are missing or the lock changed since they were installed;
  # none of them downloads a browser.
  if [[ ! -f "$here/node_modules/.package-lock.json" ||
        "$here/package-lock.json" -nt "$here/node_modules/.package-lock.json" ]]; then
    (cd "$here" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund >&2)
  fi
  "$here/web/build.sh"
fi
