#!/usr/bin/env bash
# Fails when a C++ file of the game, its tools, tests, benchmarks or fuzzers differs from
# .clang-format, naming each such file. Fix one with: clang-format-14 -i FILE
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(find src app tests bench fuzz tools -name '*.h' -o -name '*.cpp' | sort)
unformatted=()
for f in "${files[@]}"; do
    clang-format-14 --dry-run -Werror "$f" >/dev/null 2>&1 || unformatted+=("$f")
done
if [ ${#unformatted[@]} -ne 0 ]; then
    printf 'format: %s\n' "${unformatted[@]}" >&2
    echo "format: ${#unformatted[@]} of ${#files[@]} files differ from .clang-format" >&2
    exit 1
fi
echo "format: ${#files[@]} files as .clang-format wants them"
