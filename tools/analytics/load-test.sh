#!/usr/bin/env bash
# A load figure for the analytics store: CLIENTS headless monkeys (`dorvela sim --monkey HOURS`)
# upload at once to the cluster start-cluster.sh starts on 127.0.0.1 (2 shards x 2 replicas, or
# SHARDS x REPLICAS), through the nginx proxy with PROXY=1. Prints the rows the store holds against
# the events the clients took (without FINAL), events accepted per second, bytes per event on the
# wire (gzip bodies) and one client's wall time uploading against the local file only.
#
#   [PROXY=1] tools/analytics/load-test.sh [CLIENTS=50] [HOURS=0.5] [dorvela binary=build/dorvela] [SHARDS=2] [REPLICAS=2]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
clients="${1:-50}"
hours="${2:-0.5}"
game="$(realpath "${3:-$here/../../build/dorvela}")"
shards="${4:-2}"
replicas="${5:-2}"
work="$(mktemp -d /tmp/dorvela-load.XXXXXX)"
trap '"$here/stop-cluster.sh" "$work/store" >/dev/null 2>&1 || true; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT

endpoint="$("$here/start-cluster.sh" "$work/store" "$shards" "$replicas" | tail -1)"
[ "${PROXY:-0}" = 1 ] && endpoint="$("$here/start-proxy.sh" "$work/store" | tail -1)"
cp -r "$here/../../content" "$work/content"
sed -i "s|\"endpoint\": \"\"|\"endpoint\": \"${endpoint//&/\\&}\"|" "$work/content/services.json"
query() { clickhouse-client --port "$(cat "$work/store/tcp_port")" --query "$1"; }

start=$(date +%s.%N)
for i in $(seq 1 "$clients"); do
    DORVELA_CONTENT_DIR="$work/content" MONKEY_INFO=1 "$game" sim --monkey "$hours" --seed "$i" \
        --data-dir "$work/client$i" >"$work/client$i.out" 2>"$work/client$i.err" &
done
wait
end=$(date +%s.%N)
# Replicas catch up before the counts are read.
while read -r _ _ _ _ tcp; do
    clickhouse-client --port "$tcp" --query "SYSTEM SYNC REPLICA dorvela.events_local"
done <"$work/store/nodes"

sum() { sed -n "s/.*analytics upload: \([0-9]*\) events in \([0-9]*\) batches, \([0-9]*\) bytes.*/\\$1/p" "$work"/client*.err | paste -sd+ | bc; }
rows=$(query "SELECT count() FROM dorvela.events")
taken=0
for i in $(seq 1 "$clients"); do
    n=$(sqlite3 "$work/client$i/analytics_outbox.db" "SELECT seq FROM sqlite_sequence WHERE name = 'outbox'" 2>/dev/null || echo 0)
    taken=$((taken + ${n:-0}))
done
waiting=$(for i in $(seq 1 "$clients"); do sqlite3 "$work/client$i/analytics_outbox.db" "SELECT count(*) FROM outbox"; done | paste -sd+ | bc)
seconds=$(echo "$end - $start" | bc)
echo "store: $shards shards x $replicas replicas$([ "${PROXY:-0}" = 1 ] && echo ", through nginx")"
echo "clients: $clients, monkey hours each: $hours, wall: ${seconds}s"
echo "rows in the store: $rows, events the clients took: $taken, still in their outboxes: $waiting"
echo "uploads confirmed: $(sum 1) events in $(sum 2) batches"
echo "events accepted per second: $(echo "scale=0; $rows / $seconds" | bc)"
echo "bytes per event on the wire: $(echo "scale=1; $(sum 3) / $(sum 1)" | bc)"

# The same monkey alone, with and without the upload: its wall time is its frames' cost.
one() { /usr/bin/time -f %e "$game" sim --monkey "$hours" --seed 1 --data-dir "$work/$1" 2>&1 >/dev/null | tail -1; }
with=$(DORVELA_CONTENT_DIR="$work/content" one alone-upload)
without=$(one alone-local)
echo "one client's wall time: ${with}s uploading, ${without}s with the local file only"
