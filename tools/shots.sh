#!/usr/bin/env bash
# Renders every screen `dorvela shot --show` knows at a 16:9, a 20:9 and a 4:3 size, so a
# layout change can be looked at on all of them at once.
#   tools/shots.sh OUTDIR [dorvela binary]     (default binary: build/dorvela)
# Pictures are OUTDIR/<screen>_<width>x<height>.png; each command line is printed before it
# runs. SHOTS_JOBS (default 4) shots render at once.
set -euo pipefail

if [[ $# -lt 1 || $# -gt 2 ]]; then
    echo "usage: tools/shots.sh OUTDIR [dorvela binary]" >&2
    exit 2
fi
out=$1
bin=${2:-"$(dirname "$0")/../build/dorvela"}
jobs=${SHOTS_JOBS:-4}
sizes=(1920x1080 2400x1080 1024x768)

if [[ ! -x $bin ]]; then
    echo "tools/shots.sh: no dorvela binary at '$bin' (build first)" >&2
    exit 1
fi
mkdir -p "$out"
mapfile -t screens < <("$bin" shot --list)

commands=()
for screen in "${screens[@]}"; do
    for size in "${sizes[@]}"; do
        commands+=("$bin shot --out $out/${screen}_${size}.png --size $size --show $screen")
    done
done
printf '%s\n' "${commands[@]}"
# One shot per line; a failing shot names itself and fails the script.
printf '%s\n' "${commands[@]}" |
    xargs -P "$jobs" -I{} sh -c '{} >/dev/null 2>&1 || { echo "tools/shots.sh: failed: {}" >&2; exit 1; }'
