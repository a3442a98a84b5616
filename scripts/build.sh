#!/usr/bin/env bash
# Installs what is missing, then configures and builds the port in
# $ORBT_BUILD_DIR (default ./build); arguments go to cmake --build. Run by
# run.sh and test.sh. A build with nothing to do prints nothing: the two
# lines Ninja prints every time (its check of the globbed source folders and
# "no work to do") are left out.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh"
source "$root/scripts/sdl3.sh"
build="${ORBT_BUILD_DIR:-$root/build}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$SDL_PREFIX" >/dev/null
fi
cmake --build "$build" "$@" |
  { grep --line-buffered -v -e '^\[[0-9]*/[0-9]*\] Re-checking globbed directories\.\.\.$' \
      -e '^ninja: no work to do\.$' || true; }
