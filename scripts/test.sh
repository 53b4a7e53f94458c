#!/usr/bin/env bash
# Sets up, builds with warnings as errors, and runs every test; then runs them all
# again under AddressSanitizer, UndefinedBehaviorSanitizer and leak checking, and
# cross-built for arm64 under qemu-user; then fuzzes every parser for a short budget and
# runs the kill loop and the soak.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# CMAKE_BUILD_PARALLEL_LEVEL, when set, caps the build and the test runs alike.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

cmake -S . -B build-ci -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBOMNAL_WERROR=ON
cmake --build build-ci -j "$jobs"
ctest --test-dir build-ci --output-on-failure -j "$jobs"

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBOMNAL_WERROR=ON -DBOMNAL_SANITIZE=ON -DBOMNAL_BENCH=OFF
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

# The arm64 cross build and its tests under qemu-user: about 6.5 minutes on 2 cores,
# toolchain and root downloads included.
BUILD_DIR=build-ci-arm64 scripts/arm64.sh

scripts/fuzz.sh
scripts/stress.sh build-ci
