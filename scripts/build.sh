#!/usr/bin/env bash
# Configures and builds into build/ (or $TARVOLEN_BUILD_DIR): everything, or only
# the targets named (for example `scripts/build.sh tarvolen tarvolen-server`).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TARVOLEN_BUILD_DIR:-$root/build}"
# The compiler: clang unless CC/CXX say otherwise (GCC 12's coroutines are unsound).
if [ ! -f "$build/CMakeCache.txt" ]; then
  export CC="${CC:-clang}" CXX="${CXX:-clang++}"
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE="${TARVOLEN_BUILD_TYPE:-RelWithDebInfo}" \
  ${TARVOLEN_CMAKE_ARGS:-} > "$build.configure.log" 2>&1 || { cat "$build.configure.log"; exit 1; }
targets=()
for t in "$@"; do targets+=(--target "$t"); done
# TARVOLEN_JOBS=N limits the parallel compile jobs (default: one per core).
cmake --build "$build" -j "${TARVOLEN_JOBS:-$(nproc)}" "${targets[@]}"
