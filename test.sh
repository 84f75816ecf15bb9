#!/usr/bin/env bash
# Installs what is missing, checks the layers of src/, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-test/, runs the whole test suite and clang-tidy; then
# builds the libFuzzer targets with clang in build-fuzz/ and runs each for a minute.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
tools/check_layers.py  # no folder includes one above its layer; CMake DEPENDS say the truth
# Whether every C++ file must match .clang-format. Flip to yes once the whole tree has been
# formatted in its own commit.
check_format=yes
if [ "$check_format" = yes ]; then tools/check_format.sh; fi
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DDORVELA_SANITIZE=ON >/dev/null
cmake --build build-test -j"$(nproc)"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
(cd build-test && ctest --output-on-failure -j"$(nproc)")
tools/tidy.sh build-test  # .clang-tidy over the tree: any finding fails

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDORVELA_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target dorvela_fuzzers
fuzz/run.sh 60

# The browser build, driven in headless chromium as a phone and a tablet (screenshots and figures
# in build-web/shots). The web libraries are cached outside the repo (tools/web/build-deps.sh).
tools/web/build.sh
(cd tools/web/test && npm ci --no-audit --no-fund --silent && node web_test.mjs ../../../build-web &&
  node phone_test.mjs ../../../build-web)
