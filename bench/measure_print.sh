#!/usr/bin/env bash
# One print from the name dialog's OK to the page accepted (written into the
# PDF file, or taken by the printing service): its time and its resident
# memory at the peak above the program's own, into a PDF file and through a private CUPS server (started and
# stopped by tests/print/run_cups_print_test.sh, as the print test does).
#
#   bench/measure_print.sh [BUILD_DIR]
#
# BUILD_DIR defaults to ./build of the project. Goals: under 1 s and under
# 100 MB above the idle program.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd) || exit 1
benchmarks=$build/bench/benchmarks
[[ -x $benchmarks ]] || { echo "missing $benchmarks: build the project first" >&2; exit 1; }
export QT_LOGGING_RULES='qt.qpa.*=false'

"$here/../tests/print/run_cups_print_test.sh" "$benchmarks" --benchmark_filter='^BM_PrintFromOk/' \
  --benchmark_counters_tabular=true
status=$?
if ((status == 77)); then
  echo "No private CUPS server here: measuring the print into a PDF file only." >&2
  exec "$benchmarks" --benchmark_filter='^BM_PrintFromOk/cups:0' --benchmark_counters_tabular=true
fi
exit "$status"
