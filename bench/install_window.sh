#!/usr/bin/env bash
# How long the first install of a guide takes in the real window, next to its floor:
# fetching the same files with curl (one connection per file) and unpacking the
# archives among them with 7z.
#
# For each guide package the local server (tarvolen-server) serves it on 127.0.0.1.
# A headless first install lists the files the app fetches (the server's request
# log). The floor is curl fetching those files into a folder, one connection a file,
# then one 7z process unpacking each archive. Then the desktop program, in its window
# under a virtual X server (xvfb-run), makes the first install from an empty data
# folder, driven by a script: the first-language choice, the missing-data dialog
# answered yes. Its time runs from the request of the version list (right after the
# answer) to the save that ends the run (prefs.xml gains the preference "updated").
# Each is run N times and the medians are printed. Goal: within 5x the floor.
#
#   bash bench/install_window.sh [--runs N] [PACKAGE_DIR...]
#     PACKAGE_DIR  default: build/sample-package and build/monaco-package, when
#                  present (ctest -R 'sample_package|monaco_package' builds them, or
#                  scripts/make-sample.sh [--osm FILE] DIR)
#     --runs N     runs of each measurement (default 3)
#   TARVOLEN_BUILD_DIR  the build folder (default build/)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TARVOLEN_BUILD_DIR:-$root/build}"
app="$build/app/tarvolen"
server_bin="$build/tools/server/tarvolen-server"
runs=3
packages=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    -*) echo "usage: $0 [--runs N] [PACKAGE_DIR...]" >&2; exit 2 ;;
    *) packages+=("$1"); shift ;;
  esac
done
if [ ${#packages[@]} -eq 0 ]; then
  for p in "$build/sample-package" "$build/monaco-package"; do
    [ -f "$p/current.txt" ] && packages+=("$p")
  done
fi
[ ${#packages[@]} -gt 0 ] || { echo "no package: build one (ctest -R sample_package)" >&2; exit 1; }
for tool in "$app" "$server_bin"; do
  [ -x "$tool" ] || { echo "no $tool: build first (scripts/build.sh)" >&2; exit 1; }
done
for cmd in xvfb-run curl 7z python3; do
  command -v "$cmd" > /dev/null || { echo "$cmd is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done

source "$root/bench/window_common.sh"
script="$scratch/install.txt"
install_script "$script"

# Waits for the install that the app in the background makes: prints the seconds from
# the version list's request (the server log's first line asking for crc.bin) to the
# save that ends the run; gives up after 120 s.
cat > "$scratch/watch.py" <<'EOF'
import os, sys, time
log, prefs = sys.argv[1], sys.argv[2]
start = end = None
deadline = time.monotonic() + 120
def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return b""
while time.monotonic() < deadline:
    now = time.monotonic()
    if start is None and b"crc.bin" in read(log):
        start = now
    if start is not None and b'"updated"' in read(prefs):
        end = now
        break
    time.sleep(0.001)
if end is None:
    sys.exit("the install did not end within 120 s")
print("%.3f" % (end - start))
EOF

cat > "$scratch/window.sh" <<'EOF'
#!/usr/bin/env bash
set -u
app="$1"; data="$2"; settings="$3"; script="$4"; watch="$5"; log="$6"
"$app" --data "$data" --settings "$settings" --script "$script" > /dev/null 2>&1 &
pid=$!
python3 "$watch" "$log" "$data/prefs.xml"
kill -TERM "$pid"
wait "$pid"
EOF

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
now() { date +%s.%N; }

printf "%-16s %8s %10s %10s %8s\n" "package" "MB" "floor s" "window s" "ratio"
for package in "${packages[@]}"; do
  package="$(cd "$package" && pwd)"
  log="$scratch/server.log"
  : > "$log"
  start_server "$package" "$log"
  settings="$scratch/settings.xml"
  bash "$root/scripts/run-settings.sh" "$package" "$port" "$settings"

  # The files the app fetches, in its order.
  rm -rf "$scratch/listed"
  "$app" --headless --frames 3000 --data "$scratch/listed" --settings "$settings" --script "$script" \
    > /dev/null 2>&1
  folder="$(tail -n 1 "$package/current.txt" | tr -d '\r')"
  paths="$(awk -v pre="/tarvolen/data/$folder/" '$1 == "GET" && $3 == 200 && index($2, pre) == 1 { print $2 }' "$log" |
    awk '!seen[$0]++')"
  count="$(printf '%s\n' "$paths" | grep -c .)"
  [ "$count" -ge 100 ] || { echo "the headless install fetched only $count files from $package" >&2; exit 1; }

  # The floor: curl, one connection per file, then 7z for each archive.
  args=(--silent --fail --header "Connection: close" --write-out '%{size_download}\n')
  while IFS= read -r p; do
    args+=(--output "$scratch/floor/${p##*/}" "http://127.0.0.1:$port$p")
  done <<< "$paths"
  floors=()
  for _ in $(seq 1 "$runs"); do
    rm -rf "$scratch/floor"
    mkdir -p "$scratch/floor"
    t0="$(now)"
    bytes="$(curl "${args[@]}" | awk '{ s += $1 } END { print s }')"
    for a in "$scratch/floor"/*.7z; do
      [ -e "$a" ] || continue
      7z x -y -bd -o"$scratch/floor" "$a" > /dev/null
    done
    t1="$(now)"
    floors+=("$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f", b - a }')")
  done

  # The window: the app, the watch of its install and the app's end, all on the
  # virtual X server.
  windows=()
  for _ in $(seq 1 "$runs"); do
    data="$scratch/window-data"
    rm -rf "$data"
    : > "$log"
    seconds="$(xvfb-run -a -s "-screen 0 1280x1024x24" bash "$scratch/window.sh" "$app" "$data" "$settings" \
      "$script" "$scratch/watch.py" "$log" | tail -n 1)"
    [ -n "$seconds" ] || { echo "the window's install did not end" >&2; exit 1; }
    windows+=("$seconds")
  done

  stop_server

  floor="$(printf '%s\n' "${floors[@]}" | median)"
  window="$(printf '%s\n' "${windows[@]}" | median)"
  awk -v n="$(basename "$package")" -v b="$bytes" -v f="$floor" -v w="$window" 'BEGIN {
    printf "%-16s %8.1f %10.3f %10.3f %7.1fx\n", n, b / 1048576, f, w, w / f
  }'
  echo "  floor runs: ${floors[*]}; window runs: ${windows[*]}"
done
echo "goal: the window within 5x the floor"
