#!/usr/bin/env bash
# Runs a program of the WebAssembly tree under Node with its arguments, and
# exits with its status. Exits 77, a skip, when the tree could not be built
# because em++ or node is missing (build_wasm_tests.sh said so), unless
# CI=true: there it is a failure.
#
#   run_in_node.sh PROGRAM.js [ARGUMENT...]
set -euo pipefail
program=$1
shift
if ! command -v node >/dev/null || [[ ! -f $program ]]; then
  echo "no $(basename "$program") to run: em++ or node is not installed, or the tree was not built"
  [[ ${CI:-} == true ]] && exit 1
  command -v em++ >/dev/null && command -v node >/dev/null && exit 1
  exit 77
fi
exec node "$program" "$@"
