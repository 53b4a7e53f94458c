#!/bin/sh
# Draws reach per scenario group from a reach CSV (bomnal reach): for each group, the
# share of its scenarios that some run reached and the mean share of runs reaching one.
# usage: tools/reach-chart.sh reach.csv reach.png
set -eu
[ $# -eq 2 ] || { echo "usage: $0 REACH.csv CHART.png" >&2; exit 2; }
command -v gnuplot >/dev/null 2>&1 || { echo "reach-chart: gnuplot is not installed (Debian: gnuplot-nox)" >&2; exit 1; }
data=$(mktemp)
trap 'rm -f "$data"' EXIT
# Scenario rows hold no quoted fields: kind,group,item,detail,reached,runs,...
awk -F, 'NR > 1 && $1 == "scenario" && $6 > 0 {
    n[$2]++; if ($5 > 0) hit[$2]++; share[$2] += $5 / $6
} END { for (g in n) printf "%s %.1f %.1f\n", g, 100 * hit[g] / n[g], 100 * share[g] / n[g] }' "$1" | sort > "$data"
[ -s "$data" ] || { echo "reach-chart: no scenario rows in $1" >&2; exit 1; }
gnuplot -c "$(dirname "$0")/reach-chart.gp" "$data" "$2"
