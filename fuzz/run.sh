#!/usr/bin/env bash
# Builds the fuzz targets with clang in their own build folder and runs each
# for the given number of seconds (default 60), starting from the seed
# corpus in fuzz/corpus. New inputs go to a temporary folder; the seed
# corpus is not changed. A finding leaves a crash-* file in the current
# folder and a non-zero exit status.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
"$root/scripts/deps.sh"
source "$root/scripts/sdl3.sh"
build="${ORBT_FUZZ_BUILD_DIR:-$root/build-fuzz}"
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DORBT_TESTS=OFF -DORBT_BENCH=OFF -DORBT_FUZZ=ON -DCMAKE_PREFIX_PATH="$SDL_PREFIX" >/dev/null
fi
targets="unzip inflate wav sfx_ini"
cmake --build "$build" --target $(printf 'fuzz_%s ' $targets)
for t in $targets; do
  work="$(mktemp -d)"
  echo "fuzz: $t for $seconds s"
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 \
    "$work" "$root/fuzz/corpus/$t"
  rm -rf "$work"
done
