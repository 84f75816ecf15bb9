#!/usr/bin/env bash
# Installs what is missing, checks the layers of src/, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-test/, runs the whole test suite and clang-tidy; then
# builds the libFuzzer targets with clang in build-fuzz/ and runs each for a minute; then the
# browser build and its tests. Each stage prints its own time, and a summary closes the log.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)
timings=()
stage() {  # NAME COMMAND...: runs one stage and notes its wall time
  local name=$1 started=$SECONDS
  shift
  echo "== $name"
  "$@"
  timings+=("$(printf '%5d s  %s' $((SECONDS - started)) "$name")")
  echo "== $name: $((SECONDS - started)) s"
}
trap 'printf "%s\n" "stage times:" "${timings[@]}"' EXIT

stage install tools/install-deps.sh
# The compiler cache lives outside the clone (~/.cache/ccache), so a later run on this machine,
# in any clone, rebuilds only what changed: paths are taken relative to the checkout.
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
cached=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
stage layers tools/check_layers.py  # no folder includes one above its layer; DEPENDS say the truth
stage format tools/check_format.sh

configure_test() { cmake -S . -B build-test "${cached[@]}" -DCMAKE_BUILD_TYPE=Debug -DDORVELA_SANITIZE=ON >/dev/null; }
stage configure-test configure_test
stage build-test cmake --build build-test -j"$jobs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
run_tests() { (cd build-test && ctest --output-on-failure -j"$jobs"); }
stage tests run_tests
stage tidy tools/tidy.sh build-test  # .clang-tidy over the tree: any finding fails

configure_fuzz() {
  CC=clang CXX=clang++ cmake -S . -B build-fuzz "${cached[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDORVELA_FUZZ=ON >/dev/null
}
stage configure-fuzz configure_fuzz
stage build-fuzz cmake --build build-fuzz -j"$jobs" --target dorvela_fuzzers
stage fuzz fuzz/run.sh 60

# The browser build, driven in headless chromium as a phone and a tablet (screenshots and figures
# in build-web/shots). The web libraries are cached outside the repo (tools/web/build-deps.sh).
stage web-install tools/install-deps.sh tools/web/packages.txt
stage web-libraries env NODE_PATH=/usr/share/nodejs tools/web/build-deps.sh build-web
stage web-build tools/web/build.sh
browser_tests() {
  (cd tools/web/test && npm ci --no-audit --no-fund --silent && node web_test.mjs ../../../build-web &&
    node phone_test.mjs ../../../build-web && node analytics_test.mjs ../../../build-web)
}
stage browser-tests browser_tests
