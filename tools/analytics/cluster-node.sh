#!/usr/bin/env bash
# Stops, kills or starts again one ClickHouse node of a store that start-cluster.sh started under
# DIR (a replica going down and coming back). `start` returns once the node answers.
#
#   tools/analytics/cluster-node.sh DIR stop|kill|start NODE
set -euo pipefail
dir="${1:?usage: cluster-node.sh DIR stop|kill|start NODE}"
action="${2:?}"
node="${3:?}"
d="$dir/$node"
alive() { [ -e "/proc/$1" ] && ! grep -q '^[0-9]* ([^)]*) Z' "/proc/$1/stat" 2>/dev/null; }
pid=$(cat "$d/pid")
case "$action" in
stop | kill)
    [ "$action" = kill ] && kill -9 "$pid" 2>/dev/null || kill "$pid" 2>/dev/null || true
    while alive "$pid"; do sleep 0.1; done
    ;;
start)
    alive "$pid" && exit 0
    clickhouse-server --config-file="$d/config.xml" >>"$d/log/stdout.log" 2>&1 &
    echo $! >"$d/pid"
    tcp=$(awk -v n="$node" '$1 == n { print $5 }' "$dir/nodes")
    for _ in $(seq 1 300); do
        clickhouse-client --port "$tcp" --query "SELECT 1" >/dev/null 2>&1 && exit 0
        alive "$(cat "$d/pid")" || break
        sleep 0.2
    done
    echo "clickhouse node $node did not come back; see $d/log/" >&2
    exit 1
    ;;
*)
    echo "unknown action $action" >&2
    exit 2
    ;;
esac
