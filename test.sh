#!/usr/bin/env bash
# Installs what is missing and runs every check: the layers of src/ and the format; one clang build
# with AddressSanitizer and UndefinedBehaviorSanitizer in build-test/ that serves the test suite,
# the libFuzzer targets (a minute each) and clang-tidy; the browser build beside them, then its
# tests in headless chromium. Each stage prints its wall time, and a summary closes the log.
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
background=()
in_background() {  # NAME COMMAND...: starts a stage beside the next ones, its output in a log
  local name=$1
  shift
  echo "== $name (beside the next stages; log build-test/$name.log)"
  (
    started=$SECONDS status=0
    "$@" || status=$?
    echo "$((SECONDS - started))" >"build-test/$name.seconds"
    exit $status
  ) >"build-test/$name.log" 2>&1 &
  background+=("$name:$!")
}
awaited() {  # NAME: waits for a stage started in_background and fails as it failed
  local name=$1 entry pid status=0
  for entry in "${background[@]}"; do [ "${entry%%:*}" = "$name" ] && pid=${entry#*:}; done
  touch "build-test/$name.awaited"  # nothing runs beside it any more
  wait "$pid" || status=$?
  cat "build-test/$name.log"
  timings+=("$(printf '%5d s  %s (beside the stages after it)' "$(cat "build-test/$name.seconds" 2>/dev/null || echo 0)" "$name")")
  return $status
}
finish() {
  for entry in "${background[@]}"; do kill "${entry#*:}" 2>/dev/null || true; done
  printf '%s\n' "stage times:" "${timings[@]}"
}
trap finish EXIT

stage install tools/install-deps.sh
stage install-web tools/install-deps.sh tools/web/packages.txt
stage layers tools/check_layers.py  # no folder includes one above its layer; DEPENDS say the truth
stage format tools/check_format.sh

# The compiler cache lives outside the clone (~/.cache/ccache), so a later run on this machine,
# in any clone, rebuilds only what changed: paths are taken relative to the checkout.
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
cached=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
configure_test() {
  # A build-test/ an older test.sh configured with another compiler is configured afresh.
  if [ -f build-test/CMakeCache.txt ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang' build-test/CMakeCache.txt; then
    rm -rf build-test/CMakeCache.txt build-test/CMakeFiles
  fi
  CC=clang CXX=clang++ cmake -S . -B build-test "${cached[@]}" -DCMAKE_BUILD_TYPE=Debug \
    -DDORVELA_SANITIZE=ON -DDORVELA_FUZZ=ON >/dev/null
}
stage configure-test configure_test
stage build-test cmake --build build-test -j"$jobs"

# clang-tidy reads the same build's compile commands. It runs at the lowest priority beside the
# tests, in the time they spend waiting on servers and children, and at full speed once it is
# all that is left.
rm -f build-test/tidy.awaited
in_background tidy tools/tidy.py build-test --beside-until build-test/tidy.awaited
# The browser build (its libraries from source on a first run, cached outside the repo by
# tools/web/build-deps.sh) goes beside the tests too, a step above tidy: the tests keep the
# machine first, and what they leave builds the page they need next.
in_background web-build nice -n 10 tools/web/build.sh

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
run_tests() { (cd build-test && ctest --output-on-failure -j"$jobs"); }
stage tests run_tests
stage fuzz fuzz/run.sh 60

# The browser build, driven in headless chromium as a phone and a tablet (screenshots and figures
# in build-web/shots).
awaited web-build
# The simulator under Node, as the README runs it: from the repo root, on Debian's Node.
stage web-simulator node --no-experimental-fetch build-web/www/dorvela-node.js sim --map Adana --drive auto --runs 1
browser_tests() {
  (cd tools/web/test && npm ci --no-audit --no-fund --silent && node web_test.mjs ../../../build-web &&
    node phone_test.mjs ../../../build-web && node analytics_test.mjs ../../../build-web)
}
stage browser-tests browser_tests

awaited tidy
