#!/usr/bin/env bash
# Starts a ClickHouse server for development on 127.0.0.1 with everything it writes under DIR,
# creates the dorvela database and its tables, and prints the HTTP address. The server runs in
# the background; its process id is in DIR/clickhouse.pid (stop it with: kill "$(cat DIR/clickhouse.pid)").
#
#   tools/analytics/start-clickhouse.sh DIR [HTTP_PORT]
#
# Without HTTP_PORT a free port is chosen. The endpoint for content/services.json is printed
# last; the native port for clickhouse-client is in DIR/tcp_port. With DORVELA_CLICKHOUSE_OWNER set
# to a process id, the server is stopped once that process has gone (a test that crashed).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
dir="${1:?usage: start-clickhouse.sh DIR [HTTP_PORT]}"
mkdir -p "$dir"
dir="$(cd "$dir" && pwd)"
mkdir -p "$dir/data" "$dir/tmp" "$dir/user_files" "$dir/log"
RANDOM=$(( $$ ^ $(date +%N | sed 's/^0*//;s/^$/0/') ))

# A port nothing on 127.0.0.1 answers on, below the kernel's range for outgoing connections
# (32768 and up), so a busy machine's clients do not take it in the meantime.
free_port() {
    local port
    while :; do
        port=$((10000 + RANDOM % 22000))
        (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || { echo "$port"; return; }
    done
}

write_config() {
    cat >"$dir/config.xml" <<XML
<?xml version="1.0"?>
<yandex>
    <logger><level>warning</level><log>$dir/log/server.log</log><errorlog>$dir/log/error.log</errorlog></logger>
    <listen_host>127.0.0.1</listen_host>
    <http_port>$1</http_port>
    <tcp_port>$2</tcp_port>
    <path>$dir/data/</path>
    <tmp_path>$dir/tmp/</tmp_path>
    <user_files_path>$dir/user_files/</user_files_path>
    <users_config>$dir/users.xml</users_config>
    <default_profile>default</default_profile>
    <default_database>default</default_database>
    <timezone>UTC</timezone>
    <mark_cache_size>268435456</mark_cache_size>
    <max_concurrent_queries>200</max_concurrent_queries>
</yandex>
XML
    cat >"$dir/users.xml" <<XML
<?xml version="1.0"?>
<yandex>
    <profiles><default><max_memory_usage>2000000000</max_memory_usage></default></profiles>
    <users><default><password></password><networks><ip>127.0.0.1</ip></networks>
        <profile>default</profile><quota>default</quota></default></users>
    <quotas><default><interval><duration>3600</duration><queries>0</queries><errors>0</errors>
        <result_rows>0</result_rows><read_rows>0</read_rows><execution_time>0</execution_time></interval></default></quotas>
</yandex>
XML
}

# Starts the server and waits for it to answer; false when it stopped at start.
start_server() {
    clickhouse-server --config-file="$dir/config.xml" >"$dir/log/stdout.log" 2>&1 &
    echo $! >"$dir/clickhouse.pid"
    for _ in $(seq 1 150); do
        clickhouse-client --port "$1" --query "SELECT 1" >/dev/null 2>&1 && return 0
        kill -0 "$(cat "$dir/clickhouse.pid")" 2>/dev/null || return 1
        sleep 0.2
    done
    echo "clickhouse-server did not answer on 127.0.0.1:$1; see $dir/log/" >&2
    exit 1
}

# A port found free can be taken before the server binds it: try again with others.
for attempt in 1 2 3 4 5; do
    http_port="${2:-$(free_port)}"
    tcp_port="$(free_port)"
    write_config "$http_port" "$tcp_port"
    start_server "$tcp_port" && break
    if [ "$attempt" = 5 ] || ! grep -q "Address already in use" "$dir/log/error.log" 2>/dev/null; then
        echo "clickhouse-server stopped at start; see $dir/log/" >&2
        tail -5 "$dir/log/error.log" >&2 2>/dev/null || true
        exit 1
    fi
    : >"$dir/log/error.log"
done

if [ -n "${DORVELA_CLICKHOUSE_OWNER:-}" ]; then
    server=$(cat "$dir/clickhouse.pid")
    owner=$DORVELA_CLICKHOUSE_OWNER
    nohup bash -c "while kill -0 $owner 2>/dev/null && kill -0 $server 2>/dev/null; do sleep 1; done; kill $server 2>/dev/null" \
        >/dev/null 2>&1 &
fi
clickhouse-client --port "$tcp_port" --multiquery <"$here/schema.sql"
echo "$tcp_port" >"$dir/tcp_port"
echo "http://127.0.0.1:$http_port/?query=INSERT%20INTO%20dorvela.events%20FORMAT%20JSONEachRow"
