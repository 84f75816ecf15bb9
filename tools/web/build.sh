#!/usr/bin/env bash
# Builds the browser build in build-web/: the web libraries (cached), then the game with emscripten.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/install-deps.sh
tools/install-deps.sh tools/web/packages.txt
export NODE_PATH=/usr/share/nodejs  # Debian's emscripten tools look for their modules there
tools/web/build-deps.sh build-web
# The compiler cache (~/.cache/ccache) serves em++ too; paths are taken relative to the checkout.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=1
if [ ! -f build-web/CMakeCache.txt ]; then
  emcmake cmake -S . -B build-web -DDORVELA_WEB=ON -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
fi
# Also the level of the native asset tools' build inside it, which make's jobserver cannot reach.
export CMAKE_BUILD_PARALLEL_LEVEL=${DORVELA_JOBS:-$(nproc)}
cmake --build build-web >/dev/null
