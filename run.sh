#!/usr/bin/env bash
# Installs what is missing, builds a Release build in build/ and starts the game; with --web,
# builds the browser build in build-web/ and serves it on http://127.0.0.1:8080/.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
# --web builds the browser build and serves it (--host 0.0.0.0 opens it to phones on this network).
if [ "${1:-}" = "--web" ]; then
  shift
  tools/web/build.sh
  exec python3 build-web/www/serve.py "$@"
fi
# clang, as every build of ./test.sh and the browser build's emscripten: one compiler's warnings.
# The compiler cache (~/.cache/ccache) is shared with ./test.sh's builds.
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
CC=clang CXX=clang++ cmake -S . -B build -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build build -j"$(nproc)" --target dorvela
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: driving Adana headless with the autopilot instead of opening a window."
  exec build/dorvela sim --map Adana --drive auto "$@"
fi
exec build/dorvela "$@"
