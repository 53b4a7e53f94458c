#!/usr/bin/env bash
# The long checks of a built tree (default build-ci): autoplay runs killed at random
# moments, each followed by a start that must find the save whole and of one piece
# (BOMNAL_KILLS runs, default 100), and seeded autoplay months that must all end
# (BOMNAL_SOAK_MONTHS, default 200, as many at once as there are cores).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-ci}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
cmake --build "$build" -j "$jobs" --target bomnal_stress
"$build/stress/bomnal_stress" kill "${BOMNAL_KILLS:-100}"
"$build/stress/bomnal_stress" soak "${BOMNAL_SOAK_MONTHS:-200}" "$jobs"
