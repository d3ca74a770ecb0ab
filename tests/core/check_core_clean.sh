#!/usr/bin/env bash
# Fails when the core (src/core) takes anything from the toolkit: a file of
# it that includes a Qt header, or a core test program that loads a Qt
# library at all.
#
#   check_core_clean.sh CORE_TEST_PROGRAM...
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
bad=0
cd "$top"
while IFS= read -r hit; do
  echo "a Qt header in the core: $hit"
  bad=1
done < <(grep -rn --include='*.h' --include='*.cpp' -E '^\s*#\s*include\s*<Q' src/core || true)
for program in "$@"; do
  [[ -x $program ]] || { echo "missing $program"; exit 1; }
  while IFS= read -r library; do
    echo "$(basename "$program") loads $library"
    bad=1
  done < <(ldd "$program" | awk '/libQt6/ {print $1}')
done
((bad == 0)) && echo "the core takes nothing of the toolkit"
exit "$bad"
