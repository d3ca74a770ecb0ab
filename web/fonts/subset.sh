#!/usr/bin/env bash
# Cuts the IPA P faces, which stand for the layout's faces as on the desktop,
# down to the glyphs of characters.txt, as WOFF2 files for the page:
#   subset.sh OUT_FOLDER
# fonttools' pyftsubset does the cutting; woff2_compress packs the result
# where fonttools has no Brotli of its own.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out=$1
mkdir -p "$out"
find_face() {
  local file=$1 found
  found=$(fc-list --format '%{file}\n' | grep -m1 "/$file\$" || true)
  [[ -n $found ]] || { echo "font $file not found (Debian packages fonts-ipafont-gothic, fonts-ipafont-mincho)" >&2; exit 1; }
  echo "$found"
}
# fonttools' own interpreter, which need not be the first python3 on PATH.
tool_python=$(sed -n '1s/^#! *//p' "$(command -v pyftsubset)")
tool_python=${tool_python:-python3}
cut_face() {
  local source=$1 name=$2 work
  work=$(mktemp -d)
  # No hinting (the desktop draws its captions unhinted) and only the
  # tables a browser needs.
  pyftsubset "$source" --text-file="$here/characters.txt" --no-hinting \
    --layout-features='*' --name-IDs='*' --output-file="$work/$name.ttf"
  if "$tool_python" -c 'import brotli' 2>/dev/null; then
    pyftsubset "$work/$name.ttf" --text-file="$here/characters.txt" --flavor=woff2 \
      --layout-features='*' --name-IDs='*' --output-file="$out/$name.woff2"
  else
    woff2_compress "$work/$name.ttf" >/dev/null
    mv "$work/$name.woff2" "$out/$name.woff2"
  fi
  rm -rf "$work"
}
cut_face "$(find_face ipagp.ttf)" gothic
cut_face "$(find_face ipamp.ttf)" mincho
