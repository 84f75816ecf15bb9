#!/usr/bin/env bash
# Stops what start-cluster.sh (or start-clickhouse.sh) started under DIR: the ClickHouse nodes,
# then ZooKeeper. Waits until each has gone.
#
#   tools/analytics/stop-cluster.sh DIR
set -uo pipefail
dir="${1:?usage: stop-cluster.sh DIR}"
stop() {
    local pid
    pid=$(cat "$1" 2>/dev/null) || return 0
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null
}
for pid in "$dir"/*/pid; do
    case "$pid" in */zookeeper/pid) ;; *) stop "$pid" ;; esac
done
stop "$dir/zookeeper/pid"
