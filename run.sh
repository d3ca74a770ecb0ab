#!/usr/bin/env bash
# Builds the program (installing what it needs) and starts it.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$here/setup.sh" inscribed-angle
exec "$here/build/src/app/inscribed-angle" "$@"
