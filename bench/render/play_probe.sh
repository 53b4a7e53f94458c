#!/usr/bin/env bash
# `bomnal play` under Xvfb with the software renderer: time from process start to the
# first frame with Korean text on screen and to the first frame showing the game
# scene's first line (after the scenario's own opening fades), CPU while idle on the
# fully shown line for 10 s, and peak resident memory.
#   bench/render/play_probe.sh [path/to/bomnal] [runs]
# SDL_AUDIODRIVER=dummy (the default here) mixes the music as a sound card would.
set -euo pipefail
cd "$(dirname "$0")/../.."
bin=${1:-build-rel/bomnal}
runs=${2:-5}
idle_seconds=10
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (scripts/deps.sh installs it)"; exit 1; }

display=""
for n in $(seq 140 199); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
done
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done

export DISPLAY=$display SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
ticks=$(getconf CLK_TCK)
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
firsts=()
for run in $(seq "$runs"); do
  start=$(date +%s%N)
  shown=$(BOMNAL_PROBE_TEXT='*' timeout 10 "$bin" play --window 1920x1080 --scene 02_GameScene --data "$work/first$run" 2>/dev/null |
          awk '/first-text-ns/ {print $2; exit}') || true
  [ -n "$shown" ] && firsts+=($(( (shown - start) / 1000000 )))
done
echo "first frame with text on screen, median of ${#firsts[@]}: $(printf '%s\n' "${firsts[@]}" | median) ms (runs: ${firsts[*]})"

starts=()
for run in $(seq "$runs"); do
  data="$work/data$run"
  out="$work/out$run"
  : >"$out"
  start=$(date +%s%N)
  BOMNAL_PROBE_TEXT=DialogueText,CinematicText "$bin" play --window 1920x1080 --scene 02_GameScene --data "$data" >"$out" 2>/dev/null &
  pid=$!
  for _ in $(seq 500); do grep -q first-text-ns "$out" && break; sleep 0.01; done
  shown=$(awk '/first-text-ns/ {print $2; exit}' "$out")
  if [ -z "$shown" ]; then echo "run $run: no text shown within 5 s"; kill $pid; wait $pid || true; continue; fi
  ms=$(( (shown - start) / 1000000 ))
  starts+=("$ms")
  echo "run $run: first line on screen after $ms ms"
  if [ "$run" -eq 1 ]; then
    sleep 3  # the line is fully typed long before this
    read -r -a s0 < <(cut -d' ' -f14,15 "/proc/$pid/stat")
    sleep "$idle_seconds"
    read -r -a s1 < <(cut -d' ' -f14,15 "/proc/$pid/stat")
    used=$(( s1[0] + s1[1] - s0[0] - s0[1] ))
    echo "idle: $(awk -v u=$used -v t=$ticks -v s=$idle_seconds 'BEGIN {printf "%.2f", 100 * u / t / s}') % of one core over $idle_seconds s"
    echo "peak resident memory: $(awk '/VmHWM/ {printf "%.1f MiB", $2 / 1024}' "/proc/$pid/status")"
  fi
  kill $pid
  wait $pid 2>/dev/null || true
done
echo "first line on screen, median of ${#starts[@]}: $(printf '%s\n' "${starts[@]}" | median) ms"
