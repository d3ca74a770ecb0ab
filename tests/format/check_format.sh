#!/usr/bin/env bash
# Fails when a C++ file of the project is not laid out as .clang-format says,
# naming each such file; `clang-format -i FILE` lays it out.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$top"
command -v clang-format >/dev/null || { echo "clang-format missing (Debian package clang-format)"; exit 1; }
mapfile -d '' files < <(find src tests bench web -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
((${#files[@]})) || { echo "no C++ files found under src, tests, bench and web"; exit 1; }
bad=0
for f in "${files[@]}"; do
  if ! clang-format --dry-run -Werror "$f" >/dev/null 2>&1; then
    echo "not formatted: $f"
    bad=1
  fi
done
echo "${#files[@]} files checked"
exit "$bad"
