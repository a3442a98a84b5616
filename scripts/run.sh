#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it; arguments are
# passed to the program (for example --rom FILE). What the set-up and the
# build print goes to standard error, so that standard output is the
# program's own (./scripts/run.sh --version).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh" --target orbt >&2
exec "${ORBT_BUILD_DIR:-$root/build}/runtime/orbt" "$@"
