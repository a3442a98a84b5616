#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then the
# core, chips and host tests built with the address and undefined-behaviour
# sanitizers (scripts/sanitize.sh, in build-sanitize; the whole sanitized
# suite would not keep .ci/run well under 30 minutes on 2 cores, the
# project's own goal). ORBT_TEST_SANITIZE=0 skips the sanitized run (a
# quicker loop while working; .ci/run does not set it).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh"
cd "${ORBT_BUILD_DIR:-$root/build}"
jobs=$(nproc 2>/dev/null || echo 2)
ctest --output-on-failure --no-tests=error -j "$jobs"
if [ "${ORBT_TEST_SANITIZE:-1}" != 0 ]; then
  "$root/scripts/sanitize.sh" test_core test_chips test_host
fi
