#!/usr/bin/env bash
# Every module of the page is named in index.html's preloads (or is the one
# loaded at once, early.js), so the browser asks for them all at the start
# instead of one import after another.
set -euo pipefail
page=$1
missing=0
for module in "$page"/js/*.js; do
  name=js/$(basename "$module")
  [[ $name == js/early.js ]] && continue
  if ! grep -q "<link rel=\"modulepreload\" href=\"$name\">" "$page/index.html"; then
    echo "index.html does not preload $name" >&2
    missing=1
  fi
done
exit $missing
