#!/usr/bin/env bash
# How much of a core the desktop program takes while its start screen sits idle.
#
# Runs the real window under a virtual X server (xvfb-run) for a few seconds, lets the
# screen settle, then reads the process's CPU time (user + system, all threads) over
# a measuring window. Next to it, as the floor, the CPU the same frames cost headless
# (no window, no presentation), scaled to the frame rate. Goal: under 5% of a core.
#
#   bash bench/idle_window_cpu.sh [--data DIR] [--seconds N]
#     --data DIR   the data folder to start from (default: a fresh one, which shows
#                  the first-language choice); a folder with the guide installed
#                  shows the start screen with its buttons
#     --seconds N  length of the measuring window (default 6)
#   TARVOLEN_BUILD_DIR  the build folder (default build/)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TARVOLEN_BUILD_DIR:-$root/build}"
app="$build/app/tarvolen"
data=""
seconds=6
while [ $# -gt 0 ]; do
  case "$1" in
    --data) data="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    *) echo "usage: $0 [--data DIR] [--seconds N]" >&2; exit 2 ;;
  esac
done
[ -x "$app" ] || { echo "no $app: build first (scripts/build.sh)" >&2; exit 1; }
command -v xvfb-run > /dev/null || { echo "xvfb-run is missing (scripts/setup.sh installs it)" >&2; exit 1; }

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
if [ -z "$data" ]; then
  data="$scratch/data"
  mkdir -p "$data"
else
  # A copy, so the measured run changes nothing in the given folder.
  cp -a "$data" "$scratch/data"
  data="$scratch/data"
fi
cp -a "$data" "$scratch/headless-data"

settle=4
fps=30
ticks="$(getconf CLK_TCK)"

# The window: CPU ticks of the process over the measuring window, after it settled.
cat > "$scratch/measure.sh" <<'EOF'
#!/usr/bin/env bash
set -u
app="$1"; data="$2"; settle="$3"; seconds="$4"
"$app" --data "$data" > /dev/null 2>&1 &
pid=$!
sleep "$settle"
cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
a="$(cpu)"
sleep "$seconds"
b="$(cpu)"
kill -TERM "$pid"
wait "$pid"
echo "$((b - a))"
EOF
window_ticks="$(xvfb-run -a -s "-screen 0 1280x1024x24" bash "$scratch/measure.sh" "$app" "$data" "$settle" "$seconds" | tail -n 1)"

# The floor: the same number of frames headless, as fast as they run.
frames=$((fps * (settle + seconds)))
/usr/bin/time -f "%U %S" -o "$scratch/headless.time" "$app" --headless --frames "$frames" --data "$scratch/headless-data" > /dev/null 2>&1
read -r hu hs < "$scratch/headless.time"

awk -v wt="$window_ticks" -v tk="$ticks" -v s="$seconds" -v hu="$hu" -v hs="$hs" -v n="$frames" -v fps="$fps" 'BEGIN {
  window = 100 * wt / tk / s
  floor = 100 * (hu + hs) / n * fps
  printf "idle window: %.1f%% of a core over %d s (goal: under 5%%)\n", window, s
  printf "floor, the same frames headless at %d frames/s: %.1f%% of a core\n", fps, floor
}'
