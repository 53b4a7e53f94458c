#!/usr/bin/env bash
# The arm64 build: installs Debian's cross toolchain and qemu-user, makes an arm64 system
# root with the -dev packages the build needs, cross-builds engine, game and tests, and
# runs the headless tests under qemu-user.
#   scripts/arm64.sh [all|toolchain|sysroot|configure|build|test]   (default: all)
# The root is made with its own apt state, apart from the machine's: arm64 -dev packages
# installed beside the native ones (multiarch) would pull the native libraries to their
# versions, and the native build must stay as it is.
#   BOMNAL_SYSROOT  the arm64 root (default: /opt/bomnal/arm64-sysroot)
#   BUILD_DIR       the cross build folder (default: build-arm64)
set -euo pipefail
cd "$(dirname "$0")/.."
step=${1:-all}
sysroot=${BOMNAL_SYSROOT:-/opt/bomnal/arm64-sysroot}
build=${BUILD_DIR:-build-arm64}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# Built against these, as scripts/deps.sh lists them natively.
packages=(libc6-dev libstdc++-12-dev libsdl2-dev libpng-dev libsdl2-ttf-dev libvorbis-dev
          libgtest-dev nlohmann-json3-dev)

toolchain() {
  scripts/install-packages.sh g++-aarch64-linux-gnu qemu-user pkg-config cmake ninja-build
}

sysroot() {
  # Made again when the package list changes.
  [ -f "$sysroot/.complete" ] && [ "$(cat "$sysroot/.complete")" = "${packages[*]}" ] && return
  # Only a root this script finished is cleared (it holds the marker).
  if [ -f "$sysroot/.complete" ]; then $sudo rm -rf "$sysroot" "$sysroot.apt"; fi
  local state="$sysroot.apt"
  $sudo mkdir -p "$sysroot" "$state/lists/partial" "$state/archives/partial"
  $sudo touch "$state/status"
  # An empty package state of its own: apt resolves every arm64 dependency and only downloads.
  local apt=($sudo apt-get -q -o APT::Architecture=arm64 -o APT::Architectures::=arm64
             -o Dir::State="$state" -o Dir::State::status="$state/status"
             -o Dir::Cache="$state" -o Dir::Cache::archives="$state/archives")
  "${apt[@]}" update
  "${apt[@]}" install -y --download-only --no-install-recommends "${packages[@]}"
  for deb in "$state"/archives/*.deb; do $sudo dpkg-deb -x "$deb" "$sysroot"; done
  [ -e "$sysroot/lib/ld-linux-aarch64.so.1" ] || { echo "arm64.sh: the root has no arm64 loader" >&2; exit 1; }
  echo "${packages[*]}" | $sudo tee "$sysroot/.complete" >/dev/null
}

configure() {
  cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
    -DBOMNAL_SYSROOT="$sysroot" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBOMNAL_WERROR=ON -DBOMNAL_BENCH=OFF
}

build_all() { cmake --build "$build" -j "$jobs"; }

run_tests() {
  # Reach's workers start the program itself, which qemu-user runs only through binfmt_misc.
  local skip=()
  [ -e /proc/sys/fs/binfmt_misc/qemu-aarch64 ] || skip=(-E '^Reach\.')
  ctest --test-dir "$build" --output-on-failure -j "$jobs" "${skip[@]}"
}

timed() {
  local start=$SECONDS
  "$@"
  echo "arm64.sh: $1 took $((SECONDS - start)) s"
}

case "$step" in
  toolchain) timed toolchain ;;
  sysroot) timed sysroot ;;
  configure) timed configure ;;
  build) timed build_all ;;
  test) timed run_tests ;;
  all) timed toolchain; timed sysroot; timed configure; timed build_all; timed run_tests ;;
  *) echo "usage: $0 [all|toolchain|sysroot|configure|build|test]" >&2; exit 2 ;;
esac
