#!/usr/bin/env bash
# Sets up, builds with warnings as errors, and runs every test; then runs them all
# again under AddressSanitizer, UndefinedBehaviorSanitizer and leak checking; then
# fuzzes every parser for a short budget and runs the kill loop and the soak.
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

# The arm64 cross configure, where its toolchain and root are present: the whole cross
# build with its tests under qemu-user (scripts/arm64.sh) does not fit CI's time beside the rest.
if command -v aarch64-linux-gnu-g++ >/dev/null 2>&1 && [ -f "${BOMNAL_SYSROOT:-/opt/bomnal/arm64-sysroot}/.complete" ]; then
  BUILD_DIR=build-ci-arm64 scripts/arm64.sh configure
fi

scripts/fuzz.sh
scripts/stress.sh build-ci
