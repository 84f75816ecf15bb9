#!/usr/bin/env bash
# Installs what is missing, builds a Release build in build/ and starts the game.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target dorvela
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: driving Adana headless with the autopilot instead of opening a window."
  exec build/dorvela sim --map Adana --drive auto "$@"
fi
exec build/dorvela "$@"
