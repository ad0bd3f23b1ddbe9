#!/usr/bin/env bash
# What the map costs in the real window, next to the same frames headless: the CPU of
# a still map (a share of one core), the CPU of a frame while the map is dragged, and
# the program's peak resident memory.
#
# The guide is installed first (a headless first install from the local server,
# tarvolen-server, serving the package). Each measured run starts the program on a
# copy of that data folder, presses the start button, opens the map from the main
# menu and then either leaves it still or drags it up and down without a pause. The
# program runs in its window under a virtual X server (xvfb-run), paced at 30 frames
# a second, and headless (nothing shown) at the same pace (--paced): a process that
# sleeps between frames finds its caches and its core colder than one that runs them
# back to back, which on this kind of machine makes a frame about 1.7 times dearer,
# so only the same pace shows what the window adds. A figure is the
# difference between a run of Q2 frames and one of Q1 frames: the CPU time of the
# frames between, without the start-up's. Each run is made N times; medians.
# Goals: the still map under 5% of a core; a dragged frame within 1.3x its headless
# cost; the window's memory within 120 MB.
#
#   bash bench/map_window.sh [--package DIR] [--runs N]
#     --package DIR  the guide package (default: build/sample-package)
#     --runs N       runs of each measurement (default 3)
#   TARVOLEN_BUILD_DIR  the build folder (default build/)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TARVOLEN_BUILD_DIR:-$root/build}"
app="$build/app/tarvolen"
server_bin="$build/tools/server/tarvolen-server"
package="$build/sample-package"
runs=3
while [ $# -gt 0 ]; do
  case "$1" in
    --package) package="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    *) echo "usage: $0 [--package DIR] [--runs N]" >&2; exit 2 ;;
  esac
done
[ -f "$package/current.txt" ] || { echo "no package in $package (ctest -R sample_package builds it)" >&2; exit 1; }
package="$(cd "$package" && pwd)"
for tool in "$app" "$server_bin"; do
  [ -x "$tool" ] || { echo "no $tool: build first (scripts/build.sh)" >&2; exit 1; }
done
command -v xvfb-run > /dev/null || { echo "xvfb-run is missing (scripts/setup.sh installs it)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (Debian's package time)" >&2; exit 1; }

source "$root/bench/window_common.sh"
start_server "$package" /dev/null
settings="$scratch/settings.xml"
bash "$root/scripts/run-settings.sh" "$package" "$port" "$settings"

install_script "$scratch/install.txt"
"$app" --headless --frames 3000 --data "$scratch/installed" --settings "$settings" \
  --script "$scratch/install.txt" > /dev/null 2>&1
grep -q '"updated"' "$scratch/installed/prefs.xml" || { echo "the install did not end" >&2; exit 1; }

# The start button, then the main menu's map slot before the server's message comes.
start='80 tap 360 975
118 tap 72 1222'
printf '%s\n' "$start" > "$scratch/still.txt"
{
  printf '%s\n' "$start"
  for f in $(seq 200 20 4000); do
    if [ $(((f / 20) % 2)) = 0 ]; then echo "$f drag 360 900 360 500 0.5"; else echo "$f drag 360 500 360 900 0.5"; fi
  done
} > "$scratch/drag.txt"

q1=300
q2=900
fps=30

# One run: "CPU_SECONDS MAX_RSS_KB" of the program alone (not the X server).
one() {
  local where="$1" script="$2" frames="$3" data="$scratch/data"
  rm -rf "$data"
  cp -a "$scratch/installed" "$data"
  local cmd=(/usr/bin/time -f "%U %S %M" -o "$scratch/time" "$app" --frames "$frames" --data "$data"
    --settings "$settings" --script "$script")
  if [ "$where" = window ]; then
    xvfb-run -a -s "-screen 0 1280x1024x24" "${cmd[@]}" > /dev/null 2>&1
  else
    "${cmd[@]}" --headless --paced > /dev/null 2>&1
  fi
  awk '{ printf "%.3f %d\n", $1 + $2, $3 }' "$scratch/time"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Per mode and place: the CPU seconds of frames q1 ... q2 (median of the differences)
# and the median peak memory of the longer runs.
declare -A cpu rss
for mode in still drag; do
  for where in window headless; do
    diffs=()
    peaks=()
    for _ in $(seq 1 "$runs"); do
      read -r c1 _ <<< "$(one "$where" "$scratch/$mode.txt" "$q1")"
      read -r c2 m2 <<< "$(one "$where" "$scratch/$mode.txt" "$q2")"
      diffs+=("$(awk -v a="$c1" -v b="$c2" 'BEGIN { printf "%.3f", b - a }')")
      peaks+=("$m2")
    done
    cpu[$mode,$where]="$(printf '%s\n' "${diffs[@]}" | median)"
    rss[$mode,$where]="$(printf '%s\n' "${peaks[@]}" | median)"
    echo "  $mode $where: CPU of frames $q1-$q2 ${diffs[*]} s; peak memory ${peaks[*]} KB"
  done
done

n=$((q2 - q1))
awk -v sw="${cpu[still,window]}" -v sh="${cpu[still,headless]}" -v dw="${cpu[drag,window]}" \
  -v dh="${cpu[drag,headless]}" -v mw="${rss[drag,window]}" -v mh="${rss[drag,headless]}" \
  -v n="$n" -v fps="$fps" 'BEGIN {
  printf "still map in the window: %.1f%% of a core (goal: under 5%%); the same frames headless: %.1f%%\n",
    100 * sw / (n / fps), 100 * sh / (n / fps)
  printf "dragged frame in the window: %.2f ms CPU; headless: %.2f ms; ratio %.2f (goal: within 1.3)\n",
    1000 * dw / n, 1000 * dh / n, dw / dh
  printf "peak memory while dragging in the window: %.0f MB; headless: %.0f MB (goal: window within 120 MB)\n",
    mw / 1024, mh / 1024
}'
