#!/usr/bin/env bash
# Runs the program against the local server. Installs what is missing, builds what
# the run needs (the app, the local server and the package tools; scripts/test.sh
# builds everything, tests and benchmarks too), builds the guide package once,
# starts the local server (tarvolen-server) on 127.0.0.1 and starts the app with
# settings that point every service at it and place it in the package's region.
#
#   bash scripts/run.sh [APP OPTIONS...]             the bundled sample island
#   bash scripts/run.sh --osm FILE [APP OPTIONS...]  the guide of an OpenStreetMap
#                                                    extract (.osm or .osm.pbf)
#
# The options after these go to the app (for example --data DIR, --headless --frames N).
# With --osm the package is kept in $TARVOLEN_PACKAGES/NAME-HASH (default
# build/osm-packages; NAME from the file's name, HASH from its content), so a second
# run with the same file starts at once; a package of an older content of the same
# name is removed once the new one stands. The app's data folder is then the
# region's own, ${XDG_DATA_HOME:-~/.local/share}/tarvolen-osm/NAME, unless the app's
# options name one, so the guides of two regions never mix in one folder. A file that
# is not an extract, or an extract without roads or points of interest, ends the
# script with one message before the server, the X server or the app start.
#
#   TARVOLEN_PORT=N      serve on port N (default: a free port)
#   TARVOLEN_JOBS=N      compile at most N files at a time (default: one per core)
#   TARVOLEN_NO_BUILD=1  neither install nor build: the build folder is used as it
#                        stands (the tests of this script run it so)
#
# Without a display (no DISPLAY or WAYLAND_DISPLAY) the window opens on a virtual X
# server (Xvfb) the script starts and ends itself. Ctrl+C ends the app through its
# quit step, then the server, then that X server. (Under xvfb-run, Ctrl+C also
# reaches xvfb-run's X server, which ends at once, under the app's window.)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TARVOLEN_BUILD_DIR:-$root/build}"

osm=""
if [ "${1:-}" = "--osm" ]; then
  if [ $# -lt 2 ]; then
    echo "run: --osm needs a file, an OpenStreetMap extract (.osm or .osm.pbf)" >&2
    exit 2
  fi
  osm="$2"
  shift 2
  if [ ! -f "$osm" ] || [ ! -r "$osm" ]; then
    echo "run: $osm: no such file (--osm wants an OpenStreetMap extract, .osm or .osm.pbf)" >&2
    exit 1
  fi
fi

if [ "${TARVOLEN_NO_BUILD:-}" != 1 ]; then
  bash "$root/scripts/setup.sh"
  echo "Building the app, the local server and the package tools into $build" \
    "(the tests and benchmarks are left for scripts/test.sh)"
  bash "$root/scripts/build.sh" tarvolen tarvolen-server tarvolen-pack tarvolen-island
fi

app_args=("$@")
if [ -z "$osm" ]; then
  package="$build/sample-package"
  echo "The sample guide package: $package"
  TARVOLEN_BUILD_DIR="$build" bash "$root/scripts/make-sample.sh" "$package"
else
  # The package of this extract: by the file's name less its extensions, and by its
  # content.
  name="$(basename "$osm")"
  for ext in .gz .bz2 .pbf .osm; do name="${name%"$ext"}"; done
  name="$(printf '%s' "$name" | tr -c 'A-Za-z0-9._-' '_')"
  [ -n "$name" ] || name=extract
  hash="$(sha256sum < "$osm" | cut -c1-16)"
  store="${TARVOLEN_PACKAGES:-$build/osm-packages}"
  package="$store/$name-$hash"
  if [ -f "$package/region.txt" ]; then
    echo "The guide package of $osm, built before: $package"
  else
    echo "Building the guide package of $osm into $package (once for this file)"
    mkdir -p "$store"
    out="$store/.$name-$hash.out"
    err="$store/.$name-$hash.err"
    if ! "$build/tools/pack/tarvolen-pack" --osm "$osm" --out "$package" > "$out" 2> "$err"; then
      # tarvolen-pack's own reason: its last line that is not a warning.
      reason="$(grep -v '^tarvolen-pack: warning: ' "$err" | tail -n 1 | sed 's/^tarvolen-pack: //')"
      rm -f "$out" "$err"
      echo "run: no guide can be made of $osm: ${reason:-tarvolen-pack failed}" >&2
      exit 1
    fi
    # Its report: "..., N road nodes, N ways, ...". A guide without a road cannot route.
    ways="$(sed -n 's/.* \([0-9][0-9]*\) ways,.*/\1/p' "$out")"
    rm -f "$out" "$err"
    if [ "${ways:-0}" = 0 ]; then
      rm -rf "$package"
      echo "run: no guide can be made of $osm: no roads found in $osm" >&2
      exit 1
    fi
    for old in "$store/$name"-*; do
      if [ "$old" != "$package" ] && [[ "${old##*/}" =~ ^"$name"-[0-9a-f]{16}$ ]]; then rm -rf "$old"; fi
    done
  fi
  has_data=0
  for a in "${app_args[@]}"; do [ "$a" = "--data" ] && has_data=1; done
  if [ "$has_data" = 0 ]; then
    region_data="${XDG_DATA_HOME:-$HOME/.local/share}/tarvolen-osm/$name"
    echo "The app's data folder for this region: $region_data"
    app_args=(--data "$region_data" "${app_args[@]}")
  fi
fi

# The server prints "listening on ADDRESS:PORT" once it accepts connections. It runs
# in a session of its own, so the terminal's Ctrl+C reaches only this script, which
# then ends the app first (through its quit step) and the server after it.
log="$build/run-server.log"
setsid "$build/tools/server/tarvolen-server" --root "$package" --address 127.0.0.1 \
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
echo "Local server on http://127.0.0.1:$port serving $package"

# No display: a virtual X server of the script's own, in a session of its own too.
headless=0
for a in "${app_args[@]}"; do [ "$a" = "--headless" ] && headless=1; done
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
# (world box, town boxes, route places, centre), the region's centre as the
# simulated position.
settings="$build/run-settings.xml"
bash "$root/scripts/run-settings.sh" "$package" "$port" "$settings"

status=0
"$build/app/tarvolen" --settings "$settings" "${app_args[@]}" &
app=$!
wait "$app" || status=$?
app=""
exit "$status"
