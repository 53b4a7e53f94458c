#!/usr/bin/env bash
# Time from launch to the logo scene's first frame on screen: `bomnal play` with default
# options and the bundled game, a fresh data folder each run, in Xvfb.
#   bench/startup/logo.sh [path/to/bomnal] [runs]
set -euo pipefail
cd "$(dirname "$0")/../.."
bin=${1:-build-rel/bomnal}
runs=${2:-5}
work=$(mktemp -d)
# shellcheck source=bench/startup/workload.sh
. bench/startup/workload.sh
start_xvfb
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
times=()
for run in $(seq "$runs"); do
  out="$work/out$run"
  start=$(date +%s%N)
  BOMNAL_PROBE_TEXT='*' "$bin" play --data "$work/data$run" >"$out" 2>/dev/null &
  pid=$!
  for _ in $(seq 300); do grep -q first-frame-ns "$out" && break; sleep 0.01; done
  kill $pid 2>/dev/null; wait $pid 2>/dev/null || true
  shown=$(awk '/first-frame-ns/ {print $2; exit}' "$out")
  [ -n "$shown" ] && times+=($(( (shown - start) / 1000000 )))
done
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR] = $1} END {printf "logo first frame (ms): min %s median %s max %s (runs: %d)\n", a[1], a[int((NR + 1) / 2)], a[NR], NR}'
