#!/usr/bin/env bash
# Fails when the characters the page's fonts are cut down to differ from what
# the core's captions and labels use; prints the difference. To bring the
# list up to date: web-page-texts > web/fonts/characters.txt
set -euo pipefail
tool=$1 list=$2
if ! diff <("$tool") "$list"; then
  echo "web/fonts/characters.txt is out of date: run $tool > web/fonts/characters.txt" >&2
  exit 1
fi
