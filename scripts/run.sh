#!/usr/bin/env bash
# Installs what is missing, builds, builds the sample guide package once, starts the
# local server (tarvolen-server) on 127.0.0.1 and starts the app against it. Options
# given to this script go to the app (for example --data DIR, --headless --frames N).
#   TARVOLEN_PORT=N   serve on port N (default: a free port)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
build="${TARVOLEN_BUILD_DIR:-$root/build}"

sample="$build/sample-package"
TARVOLEN_BUILD_DIR="$build" bash "$root/scripts/make-sample.sh" "$sample"

# The server prints "listening on ADDRESS:PORT" once it accepts connections.
log="$build/run-server.log"
"$build/tools/server/tarvolen-server" --root "$sample" --address 127.0.0.1 \
  --port "${TARVOLEN_PORT:-0}" > "$log" 2> "$build/run-server.err" &
server=$!
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  kill "$server" 2>/dev/null || true
}
trap cleanup EXIT
trap 'exit 130' INT TERM
port=""
for _ in $(seq 1 100); do
  port="$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$log" | head -n 1)"
  [ -n "$port" ] && break
  if ! kill -0 "$server" 2>/dev/null; then
    echo "tarvolen-server did not start:" >&2
    cat "$build/run-server.err" >&2
    exit 1
  fi
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "tarvolen-server did not report its port (see $build/run-server.err)" >&2
  exit 1
fi
echo "Local server on http://127.0.0.1:$port serving $sample"

# Settings for this run: every service on the local server, the package's region
# (world box, town boxes, centre), the region's centre as the simulated position.
settings="$build/run-settings.xml"
bash "$root/scripts/run-settings.sh" "$sample" "$port" "$settings"

status=0
"$build/app/tarvolen" --settings "$settings" "$@" &
app=$!
wait "$app" || status=$?
app=""
exit "$status"
