#!/usr/bin/env bash
# Builds the benchmarks in ./build, the build ./test.sh uses, and runs them
# with the given Google Benchmark options. Build output goes to stderr, so
#   ./bench.sh --benchmark_format=json
# prints one JSON document.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=${INSCRIBED_BUILD_DIR:-$here/build}
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  # First build: install what is missing, configure and build everything.
  "$here/setup.sh" >&2
fi
cmake --build "$build" --target benchmarks -j "$(nproc 2>/dev/null || echo 2)" >&2
exec "$build/bench/benchmarks" "$@"
