#!/usr/bin/env bash
# Fails when a C++ file of the game, its tools, tests, benchmarks or fuzzers differs from
# .clang-format, naming each such file. Fix one with: clang-format-14 -i FILE
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format-14 >/dev/null || { echo "format: clang-format-14 is not installed" >&2; exit 1; }
mapfile -t files < <(find src app tests bench fuzz tools -name '*.h' -o -name '*.cpp' | sort)
# Files in batches on every core; clang-format names each place that differs.
mapfile -t unformatted < <(printf '%s\0' "${files[@]}" |
    xargs -0 -n 40 -P "$(nproc)" clang-format-14 --dry-run -Werror 2>&1 >/dev/null |
    sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*clang-format.*/\1/p' | sort -u)
if [ ${#unformatted[@]} -ne 0 ]; then
    printf 'format: %s\n' "${unformatted[@]}" >&2
    echo "format: ${#unformatted[@]} of ${#files[@]} files differ from .clang-format" >&2
    exit 1
fi
echo "format: ${#files[@]} files as .clang-format wants them"
