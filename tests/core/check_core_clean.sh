#!/usr/bin/env bash
# Fails when the core (src/core) takes anything from the toolkit that it
# must not: a file of it that includes a Qt header, or a core test program
# that loads a Qt library beyond what the raster still needs.
#
#   check_core_clean.sh CORE_TEST_PROGRAM...
#
# The raster has not moved into the core yet: it is still on Qt's image and
# geometry, so Qt's Core and Gui (with the DBus library Gui loads) are the
# only Qt libraries a core program may load. That list goes when the raster
# moves in. No file of the core includes a Qt header.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
allowed_libraries='libQt6Core|libQt6Gui|libQt6DBus'
bad=0
cd "$top"
while IFS= read -r hit; do
  echo "a Qt header in the core: $hit"
  bad=1
done < <(grep -rn --include='*.h' --include='*.cpp' -E '^\s*#\s*include\s*<Q' src/core || true)
for program in "$@"; do
  [[ -x $program ]] || { echo "missing $program"; exit 1; }
  while IFS= read -r library; do
    if [[ ! $library =~ ($allowed_libraries) ]]; then
      echo "$(basename "$program") loads $library"
      bad=1
    fi
  done < <(ldd "$program" | awk '/libQt6/ {print $1}')
done
((bad == 0)) && echo "the core takes nothing of the toolkit but the raster's"
exit "$bad"
