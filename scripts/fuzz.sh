#!/usr/bin/env bash
# Builds the libFuzzer programs with clang (address, undefined-behaviour and leak checks)
# and runs each for a fixed budget (BOMNAL_FUZZ_SECONDS, default 30), as many at once as
# there are cores. Seeds: the test fixtures, fuzz/seeds and the kept regressions. Fails on
# any crash, hang (an input over 10 s), leak or sanitizer report; the input that did it is
# left in build-fuzz/artifacts/ and belongs in fuzz/regressions/<harness>/ once mended.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${BOMNAL_FUZZ_SECONDS:-30}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
build=build-fuzz

CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBOMNAL_FUZZ=ON -DBOMNAL_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs"

corpus="$build/corpus"
rm -rf "$corpus" "$build/artifacts"
mkdir -p "$build/artifacts"
harnesses=(scenario tables store layout text media script)
for h in "${harnesses[@]}"; do
  mkdir -p "$corpus/$h"
  [ -d "fuzz/seeds/$h" ] && cp fuzz/seeds/"$h"/* "$corpus/$h/"
done
# Small fixture files only: a background image would only make every input long.
copy() { find tests/fixtures "${@:2}" -type f -size -64k -exec cp --backup=numbered -t "$corpus/$1" {} + 2>/dev/null || true; }
copy scenario -path '*4_Scenario/*.txt'
copy text -path '*4_Scenario/*.txt'
copy layout -path '*Scenes/*.json'
copy store -name '*.json' -not -path '*Scenes/*'
copy media \( -name '*.png' -o -name '*.ogg' -o -name '*.wav' \)
# Each calendar folder becomes one tables input: its seven tables, a form feed between them.
n=0
while IFS= read -r dir; do
  n=$((n + 1))
  for t in DateData DayEventData jyData hnData rlData RandomEventData RepeatEventData; do
    cat "$dir/$t.txt" 2>/dev/null || true
    printf '\f'
  done >"$corpus/tables/calendar-$n"
done < <(find tests/fixtures -type d -name NextDayData)

run() {
  local h=$1 regressions=()
  [ -d "fuzz/regressions/$h" ] && regressions=("fuzz/regressions/$h")
  if "$build/fuzz/fuzz_$h" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=131072 \
       -artifact_prefix="$build/artifacts/$h-" -print_final_stats=1 "$corpus/$h" "${regressions[@]}" \
       >"$build/fuzz-$h.log" 2>&1; then
    echo "fuzz $h: $(grep -m1 'stat::number_of_executed_units' "$build/fuzz-$h.log" | awk '{print $2}') runs, no fault"
  else
    echo "fuzz $h: FAULT (see $build/fuzz-$h.log)"
    tail -40 "$build/fuzz-$h.log"
    return 1
  fi
}
export -f run
export build seconds corpus
printf '%s\n' "${harnesses[@]}" | xargs -P "$jobs" -I{} bash -c 'run {}'
