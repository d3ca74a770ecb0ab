#!/usr/bin/env bash
# The print module test where /proc is not mounted and argv[0] names no
# file, so that Qt cannot tell the program's folder, with a print module in
# the working folder: it must not be loaded from there. Runs in a mount
# namespace of its own, which needs root; a skip (77) where there is none.
#   no_proc.sh PRINT-MODULE-TEST
set -uo pipefail
test_program=$(realpath "${1:?usage: no_proc.sh PRINT-MODULE-TEST}")
module="$(dirname "$test_program")/inscribed-angle-print.so"
[[ -r "$module" ]] || { echo "FAIL: no module beside $test_program"; exit 1; }
if [[ $(id -u) -ne 0 ]] || ! unshare -m true 2>/dev/null; then
  echo "SKIPPED: no mount namespace can be made here"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$module" "$work/"
export QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='qt.qpa.*=false'
unshare -m bash -c '
  umount -l /proc || exit 77
  [[ ! -e /proc/self/exe ]] || exit 77
  cd "$1" && exec -a no-such-program "$2" moduleNeverFromWorkingFolder
' no-proc "$work" "$test_program"
