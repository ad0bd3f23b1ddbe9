#!/usr/bin/env bash
# Installs what is missing, builds, builds the sample guide package once, starts the
# local server (tarvolen-server) on 127.0.0.1 and starts the app against it. Options
# given to this script go to the app (for example --data DIR, --headless --frames N).
#   TARVOLEN_PORT=N   serve on port N (default: a free port)
# Without a display (no DISPLAY or WAYLAND_DISPLAY) the window opens on a virtual X
# server (Xvfb) the script starts and ends itself. Ctrl+C ends the app through its
# quit step, then the server, then that X server. (Under xvfb-run, Ctrl+C also
# reaches xvfb-run's X server, which ends at once, under the app's window.)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
build="${TARVOLEN_BUILD_DIR:-$root/build}"

sample="$build/sample-package"
TARVOLEN_BUILD_DIR="$build" bash "$root/scripts/make-sample.sh" "$sample"

# The server prints "listening on ADDRESS:PORT" once it accepts connections. It runs
# in a session of its own, so the terminal's Ctrl+C reaches only this script, which
# then ends the app first (through its quit step) and the server after it.
log="$build/run-server.log"
setsid "$build/tools/server/tarvolen-server" --root "$sample" --address 127.0.0.1 \
  --port "${TARVOLEN_PORT:-0}" > "$log" 2> "$build/run-server.err" &
server=$!
app=""
xvfb=""
# Asks a process to end (SIGTERM) and waits for it; after 10 s it is killed.
stop() {
  local pid="$1"
  kill -TERM "$pid" 2>/dev/null || return 0
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
cleanup() {
  if [ -n "$app" ]; then stop "$app"; fi
  stop "$server"
  if [ -n "$xvfb" ]; then stop "$xvfb"; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP
# Waits up to 10 s for the command $4 to succeed while process $2 lives; otherwise
# ends the script with the process's error output ($3).
await() {
  local name="$1" pid="$2" err="$3" ready="$4"
  for _ in $(seq 1 100); do
    "$ready" && return 0
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "$name did not start:" >&2
      cat "$err" >&2
      exit 1
    fi
    sleep 0.1
  done
  echo "$name did not report that it is ready (see $err)" >&2
  exit 1
}
port=""
server_ready() {
  port="$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$log" | head -n 1)"
  [ -n "$port" ]
}
await tarvolen-server "$server" "$build/run-server.err" server_ready
echo "Local server on http://127.0.0.1:$port serving $sample"

# No display: a virtual X server of the script's own, in a session of its own too.
headless=0
for a in "$@"; do [ "$a" = "--headless" ] && headless=1; done
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "$headless" = 0 ]; then
  shown="$build/run-xvfb.display"
  : > "$shown"
  setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$shown" 2> "$build/run-xvfb.err" &
  xvfb=$!
  xvfb_ready() { [ -s "$shown" ]; }
  await Xvfb "$xvfb" "$build/run-xvfb.err" xvfb_ready
  export DISPLAY=":$(head -n 1 "$shown")"
  echo "No display: the window opens on the virtual X server $DISPLAY" \
    "(a screenshot: DISPLAY=$DISPLAY import -window root shot.png)"
fi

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
