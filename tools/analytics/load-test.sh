#!/usr/bin/env bash
# A load figure for the analytics store: CLIENTS headless monkeys (`dorvela sim --monkey HOURS`)
# upload to one ClickHouse on 127.0.0.1 at once. Prints events accepted per second, bytes per
# event on the wire (gzip bodies) and the clients' wall time against one client without upload.
#
#   tools/analytics/load-test.sh [CLIENTS=50] [HOURS=0.5] [dorvela binary=build/dorvela]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
clients="${1:-50}"
hours="${2:-0.5}"
game="$(realpath "${3:-$here/../../build/dorvela}")"
work="$(mktemp -d /tmp/dorvela-load.XXXXXX)"
trap 'kill "$(cat "$work/ch/clickhouse.pid")" 2>/dev/null || true' EXIT

endpoint="$("$here/start-clickhouse.sh" "$work/ch" | tail -1)"
base="${endpoint%%\?*}"
cp -r "$here/../../content" "$work/content"
sed -i "s|\"endpoint\": \"\"|\"endpoint\": \"$endpoint\"|" "$work/content/services.json"
query() { clickhouse-client --port "$(cat "$work/ch/tcp_port")" --query "$1"; }

start=$(date +%s.%N)
for i in $(seq 1 "$clients"); do
    DORVELA_CONTENT_DIR="$work/content" MONKEY_INFO=1 "$game" sim --monkey "$hours" --seed "$i" \
        --data-dir "$work/client$i" >"$work/client$i.out" 2>"$work/client$i.err" &
done
wait
end=$(date +%s.%N)

events=$(query "SELECT count() FROM dorvela.events FINAL")
sent_events=$(cat "$work"/client*.err | sed -n 's/.*analytics upload: \([0-9]*\) events in \([0-9]*\) batches, \([0-9]*\) bytes.*/\1/p' | paste -sd+ | bc)
sent_bytes=$(cat "$work"/client*.err | sed -n 's/.*analytics upload: \([0-9]*\) events in \([0-9]*\) batches, \([0-9]*\) bytes.*/\3/p' | paste -sd+ | bc)
batches=$(cat "$work"/client*.err | sed -n 's/.*analytics upload: \([0-9]*\) events in \([0-9]*\) batches.*/\2/p' | paste -sd+ | bc)
seconds=$(echo "$end - $start" | bc)
echo "clients: $clients, monkey hours each: $hours, wall: ${seconds}s"
echo "rows in the store: $events (uploads confirmed $sent_events events in $batches batches)"
echo "events accepted per second: $(echo "scale=0; $events / $seconds" | bc)"
echo "bytes per event on the wire: $(echo "scale=1; $sent_bytes / $sent_events" | bc)"

# The same monkey alone, with and without the upload: its wall time is its frames' cost.
one() { /usr/bin/time -f %e "$game" sim --monkey "$hours" --seed 1 --data-dir "$work/$1" 2>&1 >/dev/null | tail -1; }
with=$(DORVELA_CONTENT_DIR="$work/content" one alone-upload)
without=$(one alone-local)
echo "one client's wall time: ${with}s uploading, ${without}s with the local file only"
