#!/usr/bin/env bash
# The analytics store's one-node form for development: a ZooKeeper and one ClickHouse on
# 127.0.0.1 with everything they write under DIR, the same files as the cluster
# (start-cluster.sh DIR 1 1). Prints the insert endpoint for content/services.json last; the
# native port for clickhouse-client is in DIR/tcp_port, the server's process id in
# DIR/clickhouse.pid. Stop it with tools/analytics/stop-cluster.sh DIR.
#
#   tools/analytics/start-clickhouse.sh DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
dir="${1:?usage: start-clickhouse.sh DIR}"
"$here/start-cluster.sh" "$dir" 1 1
cp "$dir/1/pid" "$dir/clickhouse.pid"
