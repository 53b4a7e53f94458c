#!/usr/bin/env bash
# Sets up, builds and plays the bundled game in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBOMNAL_BENCH=OFF
cmake --build build --target bomnal
exec build/bomnal play "$@"
