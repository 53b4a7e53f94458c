#!/usr/bin/env bash
# Start-up, memory, threads and idle CPU of `bomnal play` with default options, beside
# the floor (floor.c: a window, the game's font, one line) in the same Xvfb, run by run
# interleaved. Workload: a 1920 x 1080 window, a background, one heroine, a Korean line
# typed at about 30 characters per second (the first glyph over the background; then
# the heroine and a second line).
#   bench/startup/startup.sh [path/to/bomnal] [runs]
# Prints min/median/max per figure. Extra options for bomnal come from BOMNAL_PLAY_ARGS
# (for example "--renderer software").
set -euo pipefail
cd "$(dirname "$0")/../.."
bin=${1:-build-rel/bomnal}
runs=${2:-5}
settle=4     # seconds after the first glyph before memory and threads are read (all on stage)
quiet=4      # further seconds until the day's end panel waits for a tap
idle=5       # seconds of idle CPU sampled then
work=$(mktemp -d)
# shellcheck source=bench/startup/workload.sh
. bench/startup/workload.sh
start_xvfb
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

# The floor program, built beside the results.
cc -O2 bench/startup/floor.c -o "$work/floor" $(pkg-config --cflags --libs sdl2 SDL2_ttf)

# The first line shows over an instant background; auto mode then draws the heroine
# and types a second line, so memory is read with all of it on stage.
make_content ',,배경출력(classroom/0)' '김지유,오늘부터 같은 반이네! 앞으로 잘 부탁해.,' ',,캐릭터출력(지유/0/1)' \
  '김지유,모르는 게 있으면 뭐든 물어봐. 학교 안내도 해 줄게.,'

# CPU time of every thread of a process in nanoseconds (the scheduler's own count: the
# clock ticks of /proc/PID/stat are 10 ms, too coarse for an idle process).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f", s}'; }
# One run: start, wait for the stamps, read memory and threads, sample idle CPU.
# Prints "window_ms glyph_ms rss_mib threads idle_percent".
measure() {
  local out=$1; shift
  local start pid window glyph
  : >"$out"
  start=$(date +%s%N)
  "$@" >"$out" 2>/dev/null &
  pid=$!
  for _ in $(seq 500); do grep -q first-text-ns "$out" && break; sleep 0.01; done
  window=$(awk '/window-ns/ {print $2; exit}' "$out")
  glyph=$(awk '/first-text-ns/ {print $2; exit}' "$out")
  if [ -z "$glyph" ]; then kill $pid 2>/dev/null; wait $pid 2>/dev/null || true; echo "- - - - -"; return; fi
  sleep "$settle"
  local rss threads c0 c1
  rss=$(awk '/VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status")
  threads=$(awk '/Threads/ {print $2}' "/proc/$pid/status")
  sleep "$quiet"
  c0=$(cpu_ns $pid)
  sleep "$idle"
  c1=$(cpu_ns $pid)
  kill $pid
  wait $pid 2>/dev/null || true
  awk -v s="$start" -v w="$window" -v g="$glyph" -v r="$rss" -v t="$threads" \
      -v u=$(( c1 - c0 )) -v i="$idle" \
      'BEGIN {printf "%.0f %.0f %s %s %.3f\n", (w - s) / 1e6, (g - s) / 1e6, r, t, 100 * u / 1e9 / i}'
}

: >"$work/floor.txt"
: >"$work/bomnal.txt"
for run in $(seq "$runs"); do
  SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 measure "$work/f.out" "$work/floor" content/Fonts/NanumGothic.ttf >>"$work/floor.txt"
  seed_data "$work/data$run" 0.033 "${BENCH_TEXT_MODE:-1}"
  # shellcheck disable=SC2086
  BOMNAL_PROBE_TEXT=DialogueText measure "$work/b.out" "$bin" play --content "$work/content" \
    --data "$work/data$run" --window 1920x1080 --scene 02_GameScene ${BOMNAL_PLAY_ARGS:-} >>"$work/bomnal.txt"
  echo "run $run: floor $(tail -1 "$work/floor.txt") | bomnal $(tail -1 "$work/bomnal.txt")"
done

summary() {
  awk -v name="$2" '
    $1 != "-" { for (c = 1; c <= 5; ++c) v[c, ++n[c]] = $c }
    END {
      split("window mapped (ms),first glyph (ms),resident memory (MiB),threads,idle CPU (%)", label, ",")
      for (c = 1; c <= 5; ++c) {
        m = n[c]; for (i = 1; i <= m; ++i) a[i] = v[c, i]
        for (i = 1; i <= m; ++i) for (j = i + 1; j <= m; ++j) if (a[j] + 0 < a[i] + 0) { x = a[i]; a[i] = a[j]; a[j] = x }
        printf "%-8s %-22s min %-7s median %-7s max %s\n", name, label[c], a[1], a[int((m + 1) / 2)], a[m]
      }
    }' "$1"
}
echo "figures: window mapped and first glyph from process start; memory and threads ${settle} s after the glyph; idle over ${idle} s from $((settle + quiet)) s after it"
summary "$work/floor.txt" floor
summary "$work/bomnal.txt" bomnal
