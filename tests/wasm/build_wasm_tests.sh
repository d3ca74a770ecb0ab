#!/usr/bin/env bash
# Configures and builds the WebAssembly trees of the core's tests
# (tests/wasm/CMakeLists.txt) with emcmake, into build/wasm-tests or the
# folder given, and with SIMD into the same name with -simd. Exits 77, a skip, when em++ is not installed, unless CI=true:
# there it is a failure.
#
#   build_wasm_tests.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(cd "$here/../.." && pwd)
build=${1:-$top/build/wasm-tests}
if ! command -v em++ >/dev/null || ! command -v emcmake >/dev/null || ! command -v node >/dev/null; then
  echo "em++, emcmake or node is not installed: the WebAssembly tests cannot be built"
  [[ ${CI:-} == true ]] && exit 1
  exit 77
fi
# Debian's emscripten runs its JavaScript tools with the machine's Node.js,
# which does not look where Debian puts acorn.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
# Two trees: plain WebAssembly, and with SIMD in BUILD_DIR-simd.
for variant in plain simd; do
  tree=$build
  simd=OFF
  if [[ $variant == simd ]]; then
    tree=$build-simd
    simd=ON
  fi
  if [[ ! -f $tree/CMakeCache.txt ]]; then
    emcmake cmake -S "$here" -B "$tree" -DCMAKE_BUILD_TYPE=Release -DSIMD=$simd >/dev/null
  fi
  cmake --build "$tree" -j "$(nproc 2>/dev/null || echo 2)"
done
