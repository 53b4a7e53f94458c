#!/usr/bin/env bash
# Installs what the sound generators need (not needed to build or play the game).
set -euo pipefail
exec "$(dirname "$0")/../../scripts/install-packages.sh" python3-numpy sox vorbis-tools espeak-ng
