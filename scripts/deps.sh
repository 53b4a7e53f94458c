#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need.
set -euo pipefail
exec "$(dirname "$0")/install-packages.sh" \
  build-essential cmake ninja-build pkg-config \
  libsdl2-dev libpng-dev libsdl2-ttf-dev libvorbis-dev \
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev \
  xvfb xdotool gnuplot-nox \
  clang libclang-rt-dev
