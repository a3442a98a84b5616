#!/usr/bin/env bash
# Builds the project with AddressSanitizer and UndefinedBehaviorSanitizer
# (-fsanitize=address,undefined,float-cast-overflow, none recovering; the
# flags are in CMakeLists.txt) in a build folder of its own
# ($ORBT_SANITIZE_BUILD_DIR, default ./build-sanitize) and runs the tests
# there, the leak check included, with the third-party leak suppressions of
# scripts/sanitize.supp. Any report fails the run: the process that found it
# ends with status 86, which no test expects of a program it runs.
#
#   scripts/sanitize.sh                        everything, every test
#   scripts/sanitize.sh test_core test_host    only these test programs
#                                              (and what they need)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh"
source "$root/scripts/sdl3.sh"
build="${ORBT_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORBT_SANITIZE=ON \
    -DCMAKE_PREFIX_PATH="$SDL_PREFIX" >/dev/null
fi
if [ $# -gt 0 ]; then
  cmake --build "$build" --target "$@"
  only="^($(IFS='|'; echo "$*"))\$"
else
  cmake --build "$build"
  only=""
fi

# intercept_tls_get_addr=0: this toolchain's tracking of the dynamic
# thread-local blocks of loaded libraries misreads some of them (seen with
# the libraries SDL loads, in the start screen's run), and the leak check
# then crashes scanning a nonsense range; untracked, those blocks are still
# found as heap memory through the threads' own TLS.
export ASAN_OPTIONS="exitcode=86:detect_leaks=1:check_initialization_order=1:strict_init_order=1:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/sanitize.supp:print_suppressions=0"
cd "$build"
jobs=$(nproc 2>/dev/null || echo 2)
ctest --output-on-failure --no-tests=error -j "$jobs" ${only:+-R "$only"}
