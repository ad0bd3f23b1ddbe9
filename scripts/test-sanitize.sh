#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ (or $TARVOLEN_ASAN_DIR) and runs every test there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
export TARVOLEN_BUILD_DIR="${TARVOLEN_ASAN_DIR:-$root/build-asan}"
export TARVOLEN_CMAKE_ARGS="-DTARVOLEN_SANITIZE=ON -DTARVOLEN_BENCH=OFF ${TARVOLEN_CMAKE_ARGS:-}"
bash "$root/scripts/build.sh"
# System libraries keep some caches until exit; they are not our leaks.
export LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$TARVOLEN_BUILD_DIR"
ctest --output-on-failure -j "$(nproc)" "$@"
