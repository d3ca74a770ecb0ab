#!/usr/bin/env bash
# Builds the flood-fill fuzz target with clang in its own build directory and
# runs it for the given number of seconds, keeping the corpus in that
# directory so that later runs go on from it.
#   tests/fuzz/run_fuzz.sh SECONDS [more libFuzzer options]
set -euo pipefail
seconds=${1:?usage: run_fuzz.sh SECONDS [libFuzzer options]}
shift
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=${FUZZ_BUILD_DIR:-$here/../../build-fuzz}
cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DINSCRIBED_FUZZ=ON >&2
cmake --build "$build" --target fuzz_floodfill -j "$(nproc 2>/dev/null || echo 2)" >&2
mkdir -p "$build/corpus"
exec "$build/fuzz_floodfill" -max_total_time="$seconds" -max_len=9000 -print_final_stats=1 \
  "$@" "$build/corpus"
