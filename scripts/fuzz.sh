#!/usr/bin/env bash
# Builds the libFuzzer programs of fuzz/ and runs them on top of their corpora.
#   scripts/fuzz.sh [TARGET|all] [SECONDS]   run one target (or every one) SECONDS
#                                            each (default: all, 60 s)
#   scripts/fuzz.sh --list                   the target names
#   scripts/fuzz.sh --merge TARGET [DIR...]  minimise fuzz/corpus/TARGET together with
#                                            the inputs of DIRs (new seeds, crash inputs,
#                                            or $TARVOLEN_FUZZ_DIR/work/TARGET) into a new
#                                            corpus, with libFuzzer's -merge=1: the fewest
#                                            inputs that reach every edge the inputs reach
#                                            (edges only: hit counts would keep several
#                                            times the files, and the replay's time, for
#                                            the same code)
# A run fails (exit status 1) on a crash, a sanitizer report, a leak, an allocation
# over 256 MB or an input that takes over 2 s; the log names the input libFuzzer
# left in $TARVOLEN_FUZZ_DIR/artifacts/. The targets run quiet: what the readers
# print themselves (a warning per bad input) is discarded, while libFuzzer's and the
# sanitizers' reports still reach the log. Targets run TARVOLEN_FUZZ_JOBS at a time
# (default 4), each on one core. New inputs a run finds stay in
# $TARVOLEN_FUZZ_DIR/work/TARGET (the committed corpus is only read); the build is
# $TARVOLEN_FUZZ_DIR (default build-fuzz/).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TARVOLEN_FUZZ_DIR:-$root/build-fuzz}"
jobs="${TARVOLEN_FUZZ_JOBS:-4}"

all_targets() {
  for f in "$root"/fuzz/targets/*.cpp; do basename "$f" .cpp; done
}

if [ "${1:-}" = "--list" ]; then
  all_targets
  exit 0
fi

mode=run
if [ "${1:-}" = "--merge" ]; then
  mode=merge
  shift
  [ $# -ge 1 ] || { echo "usage: $0 --merge TARGET [DIR...]" >&2; exit 2; }
fi

# Build (configured once with clang, the coverage and the sanitizers).
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC="${CC:-clang}" CXX="${CXX:-clang++}" cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTARVOLEN_FUZZ=ON -DTARVOLEN_BENCH=OFF > "$build.configure.log" 2>&1 || { cat "$build.configure.log"; exit 1; }
fi
cmake --build "$build" -j "${TARVOLEN_JOBS:-$(nproc)}" --target fuzz_all > "$build/fuzz-build.log" 2>&1 ||
  { tail -n 50 "$build/fuzz-build.log"; exit 1; }

export ASAN_OPTIONS="detect_leaks=1:${ASAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# One allocation over 256 MB fails; the sanitizers' own memory (quarantine, shadow)
# puts a target at 200-400 MB, so the limit of the whole process stays at 2 GB.
limits=(-timeout=2 -malloc_limit_mb=256 -rss_limit_mb=2048 -close_fd_mask=3)

program() { echo "$build/fuzz/fuzz_$1"; }
dict_of() { if [ -f "$root/fuzz/dict/$1.dict" ]; then echo "-dict=$root/fuzz/dict/$1.dict"; fi; }

if [ "$mode" = merge ]; then
  t="$1"
  shift
  out="$(mktemp -d)"
  # shellcheck disable=SC2046
  "$(program "$t")" "${limits[@]}" -merge=1 -use_counters=0 $(dict_of "$t") "$out" "$root/fuzz/corpus/$t" "$@" \
    > "$build/merge-$t.log" 2>&1 || { tail -n 30 "$build/merge-$t.log"; exit 1; }
  rm -rf "$root/fuzz/corpus/$t"
  mv "$out" "$root/fuzz/corpus/$t"
  chmod 755 "$root/fuzz/corpus/$t"
  echo "fuzz/corpus/$t: $(ls "$root/fuzz/corpus/$t" | wc -l) files, $(du -sb "$root/fuzz/corpus/$t" | cut -f1) bytes"
  exit 0
fi

target="${1:-all}"
seconds="${2:-60}"
if [ "$target" = all ]; then
  mapfile -t targets < <(all_targets)
else
  [ -f "$root/fuzz/targets/$target.cpp" ] || { echo "no fuzz target $target (see $0 --list)" >&2; exit 2; }
  targets=("$target")
fi

mkdir -p "$build/artifacts" "$build/logs"
run_one() {
  local t="$1"
  local log="$build/logs/$t.log"
  mkdir -p "$build/work/$t"
  # shellcheck disable=SC2046
  if "$(program "$t")" "${limits[@]}" -max_total_time="$seconds" -print_final_stats=1 \
       -artifact_prefix="$build/artifacts/$t-" $(dict_of "$t") "$build/work/$t" "$root/fuzz/corpus/$t" \
       > "$log" 2>&1; then
    echo "fuzz $t: ok, $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs," \
         "$(grep -oE 'cov: [0-9]+' "$log" | tail -n 1)"
  else
    echo "fuzz $t: FAILED (log $log)"
    grep -E 'ERROR|SUMMARY|Test unit written|artifact_prefix|==[0-9]+==' "$log" | head -n 20
    return 1
  fi
}

failed=0
running=0
for t in "${targets[@]}"; do
  run_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
