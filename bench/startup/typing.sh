#!/usr/bin/env bash
# The typed rate of `bomnal play` in a real window (Xvfb) for text speeds 0.01 to 0.05 s
# per character: milliseconds per character from the frames that reached the screen.
#   bench/startup/typing.sh [path/to/bomnal]
set -euo pipefail
cd "$(dirname "$0")/../.."
bin=${1:-build-rel/bomnal}
work=$(mktemp -d)
# shellcheck source=bench/startup/workload.sh
. bench/startup/workload.sh
start_xvfb
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
line=$(printf '가나다라마바사아자차카타파하%.0s' 1 2 3 4 5 6)  # 84 characters, wrapped over lines
make_content ',,배경출력(classroom/0)' "김지유,$line,"
for speed in 0.01 0.02 0.033 0.04 0.05; do
  seed_data "$work/data$speed" "$speed" 0
  BOMNAL_PROBE_TEXT=DialogueText BOMNAL_PROBE_TYPING=1 timeout 8 "$bin" play --content "$work/content" \
    --data "$work/data$speed" --window 1920x1080 --scene 02_GameScene ${BOMNAL_PLAY_ARGS:-} 2>/dev/null \
    | awk -v s="$speed" '/typed-ns/ { if (!t0) { t0 = $2; n0 = $3 } t = $2; n = $3; if (n >= 84) exit }
        END { ms = (t - t0) / 1e6 / (n - n0); printf "setting %.3f s: %.1f ms per character (%+.1f %%)\n", s, ms, 100 * (ms / (1000 * s) - 1) }' || true
done
