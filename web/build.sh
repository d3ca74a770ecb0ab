#!/usr/bin/env bash
# Builds the web page into build/web: configures the WebAssembly build with
# emcmake in build/web-build and puts the site together.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(dirname "$here")
work=$top/build/web-build
site=$top/build/web
# Debian's emscripten runs its tools with the machine's Node.js, which does
# not look where Debian keeps their modules (acorn).
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
jobs=$(nproc 2>/dev/null || echo 2)
emcmake cmake -S "$here" -B "$work" -DCMAKE_BUILD_TYPE=Release -DWEB_SITE="$site" >&2
cmake --build "$work" -j "$jobs" >&2
