#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over every source file of the game, its tools, tests and
# benchmarks, using the compile commands of a build folder (build-test/ by default). Fails on
# any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-test}
[ -f "$build/compile_commands.json" ] || { echo "tidy: no $build/compile_commands.json; configure $build first" >&2; exit 2; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! run-clang-tidy-14 -p "$build" -j "$(nproc)" -quiet "$(pwd)/(src|app|tests|bench|tools)/" >"$log" 2>&1 ||
    grep -qE "(warning|error): " "$log"; then
    grep -E "(warning|error): " "$log" | sort -u >&2 || tail -20 "$log" >&2
    echo "tidy: findings above" >&2
    exit 1
fi
echo "tidy: clean"
