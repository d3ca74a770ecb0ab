#!/usr/bin/env bash
# The same scripted lesson through the native core and the WebAssembly core:
# fails unless both print the same raster hashes and the same model after
# every step, and shows the first steps where they differ. Skips (77) as
# run_in_node.sh does when there is no WebAssembly build.
#
#   differential.sh NATIVE_DRIVER WASM_DRIVER.js [RATIO...]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
native=$1
wasm=$2
shift 2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$native" "$@" >"$out/native.txt"
status=0
"$here/run_in_node.sh" "$wasm" "$@" >"$out/wasm.txt" || status=$?
if ((status == 77)); then
  cat "$out/wasm.txt"
  exit 77
fi
((status == 0)) || { echo "the WebAssembly driver failed with status $status"; exit 1; }
steps=$(grep -c '^== ' "$out/native.txt" || true)
if cmp -s "$out/native.txt" "$out/wasm.txt"; then
  echo "native and WebAssembly agree on all $steps steps ($(wc -l <"$out/native.txt") lines)"
  exit 0
fi
# The first differing lines, and every step whose lines differ.
echo "native and WebAssembly differ (< native, > WebAssembly):"
diff "$out/native.txt" "$out/wasm.txt" | head -n 40 || true
awk 'NR == FNR { line[FNR] = $0; count = FNR; next }
     /^== / { step = $0 }
     line[FNR] != $0 && step != last { print "differs in " step; last = step; n++ }
     END { if (FNR != count) print "the outputs have different lengths"
           print n + 0 " steps differ" }' "$out/wasm.txt" "$out/native.txt" | tail -n 20
exit 1
