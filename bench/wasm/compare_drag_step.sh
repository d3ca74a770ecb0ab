#!/usr/bin/env bash
# The worst-case drag step through the core, natively and compiled to
# WebAssembly under Node, in one run: the same program (drag_step_core.cpp),
# the same loop and the same number of steps, the two builds run in turns.
# Prints, for each device pixel ratio, the median time of a step of each and
# their ratio, and beside them the desktop's BM_DragStepWorstCase of the same
# run (which also repaints into the window's backing store).
#
#   compare_drag_step.sh [--steps N] [--turns N] [--ratios "1 1.5 2"]
#                        [--exceptions wasm|js|none] [--simd ON|OFF]
#
# The native side is the ./build tree's (RelWithDebInfo, as ./bench.sh
# builds it); the WebAssembly side is built with em++ -O3 in
# build/wasm-bench-EXCEPTIONS-SIMD, with exceptions and SIMD as
# bench/wasm/CMakeLists.txt says (WebAssembly's own exceptions and SIMD by
# default).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(cd "$here/../.." && pwd)
build=${INSCRIBED_BUILD_DIR:-$top/build}
exceptions=wasm
simd=ON
steps=2000
turns=5
ratios="1 1.5 2"
while (($#)); do
  case $1 in
    --steps) steps=$2; shift 2 ;;
    --turns) turns=$2; shift 2 ;;
    --ratios) ratios=$2; shift 2 ;;
    --exceptions) exceptions=$2; shift 2 ;;
    --simd) simd=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
for tool in em++ emcmake node; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
jobs=$(nproc 2>/dev/null || echo 2)
wasm_build=$build/wasm-bench-$exceptions-$simd

[[ -f $build/CMakeCache.txt ]] || "$top/setup.sh" >&2
cmake --build "$build" --target drag-step-core benchmarks -j "$jobs" >&2
if [[ ! -f $wasm_build/CMakeCache.txt ]]; then
  emcmake cmake -S "$here" -B "$wasm_build" -DEXCEPTIONS="$exceptions" -DSIMD="$simd" >&2
fi
cmake --build "$wasm_build" -j "$jobs" >&2
native=$build/bench/drag-step-core
wasm=$wasm_build/drag-step-core.js

# One process's time per step in microseconds: the median of its rounds
# after the first, which warms the caches and Node's compiler up.
per_step() {
  "$@" --steps "$steps" --rounds 4 | awk 'NR > 1 { print $6 / 1000 }' | sort -g | awk '
    { v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "worst-case drag step, $steps steps a process, $turns processes of each in turns; WebAssembly with exceptions: $exceptions, SIMD: $simd"
# Medians, and the fastest process of each, which the machine's other work
# got least in the way of.
printf '%-6s %18s %18s %14s %24s %8s\n' ratio native_us_med/min wasm_us_med/min wasm/nat_med/min \
  BM_DragStepWorstCase_us wasm/BM
for ratio in $ratios; do
  native_times=() wasm_times=() desktop_times=()
  tenths=$(awk -v r="$ratio" 'BEGIN { printf "%d", r * 10 + 0.5 }')
  for ((turn = 0; turn < turns; ++turn)); do
    native_times+=("$(per_step "$native" --ratio "$ratio")")
    wasm_times+=("$(per_step node "$wasm" --ratio "$ratio")")
    desktop_times+=("$("$build/bench/benchmarks" \
      --benchmark_filter="^BM_DragStepWorstCase/ratio_tenths:$tenths\$" \
      --benchmark_min_time=0.5 --benchmark_format=csv 2>/dev/null |
      awk -F, '/^"BM_DragStepWorstCase/ { print $3 }')")
  done
  n=$(printf '%s\n' "${native_times[@]}" | median)
  w=$(printf '%s\n' "${wasm_times[@]}" | median)
  d=$(printf '%s\n' "${desktop_times[@]}" | median)
  n_min=$(printf '%s\n' "${native_times[@]}" | sort -g | head -n 1)
  w_min=$(printf '%s\n' "${wasm_times[@]}" | sort -g | head -n 1)
  awk -v r="$ratio" -v n="$n" -v w="$w" -v d="$d" -v nm="$n_min" -v wm="$w_min" 'BEGIN {
    printf "%-6s %9.1f/%-8.1f %9.1f/%-8.1f %7.2f/%-6.2f %24.1f %8.2f\n",
      r, n, nm, w, wm, w / n, wm / nm, d, (d > 0 ? w / d : 0) }'
done
