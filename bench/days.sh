#!/usr/bin/env bash
# Plays N days of the bundled game headless and reports virtual seconds per wall-clock second.
#   bench/days.sh [BUILD_DIR] [DAYS]
set -euo pipefail
build=${1:-build}
days=${2:-60}
dump=$(mktemp)
start=$(date +%s.%N)
"$build/bomnal" run --autoplay --days "$days" --max-seconds 1000000 --log /dev/null --dump "$dump" >/dev/null
end=$(date +%s.%N)
virtual=$(python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['time'])" "$dump")
rm -f "$dump"
python3 - "$virtual" "$start" "$end" "$days" <<'PY'
import sys
virtual, start, end, days = float(sys.argv[1]), float(sys.argv[2]), float(sys.argv[3]), sys.argv[4]
wall = end - start
print(f"{days} days: {virtual:.1f} virtual s in {wall:.2f} wall s = {virtual / wall:.0f}x real time")
PY
