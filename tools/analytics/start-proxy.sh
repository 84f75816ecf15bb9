#!/usr/bin/env bash
# Starts nginx (Debian's) on 127.0.0.1 in front of the analytics store that start-cluster.sh or
# start-clickhouse.sh started under DIR, with config/nginx.conf: what a browser needs of it
# (preflight, CORS headers) and a fixed insert query. Its files go under DIR/nginx; it is stopped
# with the store (stop-cluster.sh DIR). Prints the endpoint for content/services.json last.
#
#   tools/analytics/start-proxy.sh DIR [ALLOW_ORIGIN=*]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
dir="${1:?usage: start-proxy.sh DIR [ALLOW_ORIGIN]}"
dir="$(cd "$dir" && pwd)"
origin="${2:-*}"
root="$dir/nginx"
mkdir -p "$root/tmp"
RANDOM=$(($$ ^ $(date +%N | sed 's/^0*//;s/^$/0/')))
nodes=""
while read -r _ _ _ http _; do nodes="${nodes}server 127.0.0.1:$http; "; done <"$dir/nodes"
answers() { curl -s -o /dev/null -X OPTIONS "http://127.0.0.1:$1/insert"; }
for attempt in 1 2 3 4 5; do
    port=$((10000 + RANDOM % 22000))
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && continue
    sed -e "s|@ROOT@|$root|g" -e "s|@LISTEN@|127.0.0.1:$port|" -e "s|@STORE_NODES@|$nodes|" \
        -e "s|@ALLOW_ORIGIN@|$origin|g" "$here/config/nginx.conf" >"$root/nginx.conf"
    rm -f "$root/nginx.pid"
    if nginx -p "$root" -c "$root/nginx.conf" 2>"$root/start.log"; then
        for _ in $(seq 1 100); do
            answers "$port" && { echo "$port" >"$root/port"; echo "http://127.0.0.1:$port/insert"; exit 0; }
            sleep 0.1
        done
    fi
    grep -q "Address already in use" "$root/start.log" "$root/error.log" 2>/dev/null || break
done
echo "nginx did not start; see $root" >&2
cat "$root/start.log" >&2
exit 1
