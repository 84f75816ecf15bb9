#!/usr/bin/env bash
# Stops what start-cluster.sh (or start-clickhouse.sh, start-proxy.sh) started under DIR: the
# proxy, the ClickHouse nodes, then ZooKeeper. Waits until each has gone.
#
#   tools/analytics/stop-cluster.sh DIR
set -uo pipefail
dir="${1:?usage: stop-cluster.sh DIR}"
# True while the process runs (a zombie no one reaps, as in a container, has stopped).
alive() { [ -e "/proc/$1" ] && ! grep -q '^[0-9]* ([^)]*) Z' "/proc/$1/stat" 2>/dev/null; }
stop() {
    local pid
    pid=$(cat "$1" 2>/dev/null) || return 0
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 1 150); do
        alive "$pid" || return 0
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null
}
stop "$dir/nginx/nginx.pid"
for pid in "$dir"/[0-9]*/pid; do
    [ -e "$pid" ] && stop "$pid" &
done
wait
stop "$dir/zookeeper/pid"
