#!/usr/bin/env bash
# Configures and builds the port in ./build (sourced by run.sh and test.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh"
prefix="${ORBT_DEPS_PREFIX:-$HOME/.cache/orbt-deps}/sdl3-3.2.10+ds-1"
build="${ORBT_BUILD_DIR:-$root/build}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
fi
cmake --build "$build" "$@"
