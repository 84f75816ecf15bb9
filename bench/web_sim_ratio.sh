#!/usr/bin/env bash
# The WebAssembly simulator's speed against the native one, in the same run: both drive the same
# twenty runs on Adana (a fresh data dir each), alternately, for three rounds; each prints simulated seconds per wall second
# and the round's ratio (wasm / native). A ratio, never a time: the machine's load cancels out.
#
# Usage: bench/web_sim_ratio.sh [NATIVE_BINARY] [NODE_SIMULATOR]
#        (defaults: build/dorvela and build-web/www/dorvela-node.js, run from the repo root)
set -euo pipefail
native=${1:-build/dorvela}
wasm=${2:-build-web/www/dorvela-node.js}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
args=(sim --map Adana --drive auto --runs 20)

# Simulated seconds per wall second over a command's runs (one JSON report per line).
speed() {
  rm -rf "${data:?}"/*
  "$@" --data-dir "$data/run" 2>/dev/null | python3 -c '
import json, sys
runs = [json.loads(line) for line in sys.stdin if line.startswith("{")]
print(round(sum(r["game_seconds"] for r in runs) / sum(r["wall_seconds"] for r in runs)))'
}

for round in 1 2 3; do
  n=$(speed "$native" "${args[@]}")
  w=$(speed node --no-experimental-fetch "$wasm" "${args[@]}")
  echo "round $round: native $n, wasm $w, ratio $(python3 -c "print(round($w / $n, 2))")"
done
