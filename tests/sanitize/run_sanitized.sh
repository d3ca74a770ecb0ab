#!/usr/bin/env bash
# Builds the program with AddressSanitizer and UndefinedBehaviorSanitizer in
# its own build folder and runs the random event sequences there, then one
# whole life of the program from start-up to "終了" under LeakSanitizer.
#
#   run_sanitized.sh [EVENTS] [SEED]   (defaults: 100000 events, a fixed seed)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${INSCRIBED_SANITIZE_BUILD:-$root/build-sanitize}
events=${1:-100000}
seed=${2:-20261222}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DINSCRIBED_SANITIZE=ON \
  -DINSCRIBED_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target random_events >/dev/null

export QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='qt.qpa.*=false'
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$build/tests/random_events" --seed "$seed" --events "$events" --sequences 50

# The sanitizer's record of dynamic TLS (the JPEG library a print loads has
# some) guesses a block's size from what lies before it, and where the heap
# happens to put the block so that the guess reads garbage, the leak check's
# own thread crashes ("Tracer caught signal 11"). Such blocks hold no
# pointers of the program's, so they are left out of the check.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
export LSAN_OPTIONS=suppressions=$here/lsan.supp:print_suppressions=0
"$build/tests/random_events" --seed "$seed" --events 2000 --sequences 2 --until-exit
