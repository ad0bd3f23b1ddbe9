#!/usr/bin/env bash
# Installs what is missing, builds, and starts the app.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
build="${TARVOLEN_BUILD_DIR:-$root/build}"
exec "$build/app/tarvolen" "$@"
