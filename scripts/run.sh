#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it; arguments are
# passed to the program (for example --rom FILE).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh" --target orbt
exec "${ORBT_BUILD_DIR:-$root/build}/runtime/orbt" "$@"
