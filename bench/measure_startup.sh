#!/usr/bin/env bash
# Start-up time of the program against a bare Qt window of the same size with
# one label in the same face: wall time from the launch until the first paint
# of the window is done, as each reports it, and until the process has ended
# (both end right after that paint); the two run in turn, offscreen and on an
# Xvfb server. Then the peak resident memory of each.
#
#   bench/measure_startup.sh [BUILD_DIR [RUNS [EARLIER_PROGRAM]]]
#
# BUILD_DIR defaults to ./build of the project, RUNS to 40 per program and
# platform. EARLIER_PROGRAM, the program as built before a change, is then
# measured in the same rotation, and the program's times are also given as
# ratios of its. Under dbus-run-session the programs start with a session
# bus, as on a desktop.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${2:-40}
program=$build/src/app/inscribed-angle
reference=$build/bench/startup-reference
earlier=${3:-}
for f in "$program" "$reference" ${earlier:+"$earlier"}; do
  [[ -x $f ]] || { echo "missing $f: build the project first" >&2; exit 1; }
done
[[ -x /usr/bin/time ]] || { echo "missing /usr/bin/time (Debian package time)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "missing Xvfb (Debian package xvfb)" >&2; exit 1; }

work=$(mktemp -d)
cleanup() {
  [[ -n "${xvfb:-}" ]] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export INSCRIBED_EXIT_AFTER_FIRST_PAINT=1
export QT_LOGGING_RULES='qt.qpa.*=false'

# One run: prints the milliseconds from the launch to the end of the first
# paint, as the program reports them, and to the end of the process.
once() {
  local start=$EPOCHREALTIME out
  out=$(INSCRIBED_LAUNCHED_AT_US=${start/./} "$1" 2>/dev/null) || { echo "$1 failed" >&2; exit 1; }
  local end=$EPOCHREALTIME
  local paint=${out##*after }
  paint=${paint%% us*}
  [[ $paint =~ ^[0-9]+$ ]] || { echo "$1 did not report its first paint" >&2; exit 1; }
  local life=$((${end/./} - ${start/./}))
  echo "$((paint / 1000)).$((paint % 1000 / 100)) $((life / 1000)).$((life % 1000 / 100))"
}

# Median, mean and minimum of the numbers in a file.
stats() {
  sort -n "$1" | awk '{ v[NR] = $1; s += $1 }
    END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
          printf "%.1f %.1f %.1f", m, s / NR, v[1] }'
}

# Peak resident memory in KiB, as /usr/bin/time -v reports it; the median of
# a few runs.
peak_kb() {
  for _ in 1 2 3 4 5; do
    /usr/bin/time -v "$1" 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ { print $2 }'
  done | sort -n | sed -n 3p
}

measure() {
  local platform=$1
  export QT_QPA_PLATFORM=$platform
  # Warm the page cache and the font cache first.
  local -a order=("$program" "$reference" ${earlier:+"$earlier"})
  local -a files=(program reference ${earlier:+earlier})
  local k
  for _ in 1 2 3; do for k in "${!order[@]}"; do once "${order[k]}" >/dev/null; done; done
  for k in "${files[@]}"; do : >"$work/$k"; done
  for ((i = 0; i < runs; i++)); do
    # Turn who goes first, so none always follows another.
    for ((j = 0; j < ${#order[@]}; j++)); do
      k=$(((i + j) % ${#order[@]}))
      once "${order[k]}" >>"$work/${files[k]}"
    done
  done
  local pk rk ek=""
  pk=$(peak_kb "$program")
  rk=$(peak_kb "$reference")
  [[ -z $earlier ]] || ek=$(peak_kb "$earlier")
  local column what
  for column in 1 2; do
    what=$([[ $column == 1 ]] && echo "to first paint" || echo "to exit")
    cut -d' ' -f"$column" "$work/program" >"$work/p$column"
    cut -d' ' -f"$column" "$work/reference" >"$work/r$column"
    read -r pm pa pmin <<<"$(stats "$work/p$column")"
    read -r rm ra rmin <<<"$(stats "$work/r$column")"
    printf '%-10s %-15s %-16s %8s %8s %8s %10s\n' "$platform" "$what" "inscribed-angle" "$pm" "$pa" "$pmin" "$pk"
    printf '%-10s %-15s %-16s %8s %8s %8s %10s\n' "$platform" "$what" "bare window" "$rm" "$ra" "$rmin" "$rk"
    if [[ -n $earlier ]]; then
      cut -d' ' -f"$column" "$work/earlier" >"$work/e$column"
      read -r em ea emin <<<"$(stats "$work/e$column")"
      printf '%-10s %-15s %-16s %8s %8s %8s %10s\n' "$platform" "$what" "earlier build" "$em" "$ea" "$emin" "$ek"
    fi
    awk -v p="$pm" -v r="$rm" -v n="$platform" -v w="$what" \
      'BEGIN { printf "%-10s %-15s ratio of medians %.2f (goal at most 1.10)\n", n, w, p / r }'
    [[ -z $earlier ]] || awk -v p="$pm" -v e="$em" -v r="$rm" -v n="$platform" -v w="$what" \
      'BEGIN { printf "%-10s %-15s earlier build: ratio of medians %.2f, to the program %.2f\n", n, w, e / r, p / e }'
  done
  awk -v pk="$pk" -v rk="$rk" -v n="$platform" \
    'BEGIN { printf "%-10s peak memory %+d KiB\n", n, pk - rk }'
  [[ -z $earlier ]] || awk -v pk="$pk" -v ek="$ek" -v n="$platform" \
    'BEGIN { printf "%-10s peak memory %+d KiB against the earlier build\n", n, pk - ek }'
}

echo "$runs runs each, in turn; times in ms from the launch to the end of the first paint, and to the end of the process"
printf '%-10s %-15s %-16s %8s %8s %8s %10s\n' platform time program median mean min "peak KiB"
measure offscreen

# -displayfd picks a free display number and reports it once the server is up.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
[[ -s "$work/display" ]] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"
measure xcb
