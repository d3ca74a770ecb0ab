#!/usr/bin/env bash
# Builds everything (installing what it needs) and runs every test.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
INSCRIBED_TEST_PACKAGES=1 "$here/setup.sh"
cd "$here/build"
ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" "$@"
