#!/usr/bin/env bash
# Starts DORVELA's analytics store on 127.0.0.1 with everything it writes under DIR: a ZooKeeper
# (Debian's zookeeper) and SHARDS x REPLICAS ClickHouse servers, each with config/dorvela.xml and
# schema.sql, the files a studio puts on its real hosts. Prints the insert endpoint (for
# content/services.json) as its last line. The servers run in the background.
#
#   tools/analytics/start-cluster.sh DIR [SHARDS=2] [REPLICAS=2]
#   tools/analytics/stop-cluster.sh DIR
#   tools/analytics/cluster-node.sh DIR stop|start|kill NODE     (NODE counts from 1)
#
# DIR/nodes lists one node a line: "NODE SHARD REPLICA HTTP_PORT TCP_PORT"; DIR/NODE/pid holds the
# node's process id, DIR/zookeeper/pid ZooKeeper's. Node 1 takes the game's inserts. With
# DORVELA_CLICKHOUSE_OWNER set to a process id, everything stops once that process has gone (a
# test that crashed).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
dir="${1:?usage: start-cluster.sh DIR [SHARDS] [REPLICAS]}"
shards="${2:-2}"
replicas="${3:-2}"
mkdir -p "$dir"
dir="$(cd "$dir" && pwd)"
RANDOM=$(($$ ^ $(date +%N | sed 's/^0*//;s/^$/0/')))

# A port nothing on 127.0.0.1 answers on, below the kernel's range for outgoing connections
# (32768 and up), so a busy machine's clients do not take it in the meantime.
taken=" "
free_port() {
    local port
    while :; do
        port=$((10000 + RANDOM % 22000))
        case "$taken" in *" $port "*) continue ;; esac
        (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && continue
        taken="$taken$port "
        echo "$port"
        return
    done
}

answers() { clickhouse-client --port "$1" --query "SELECT 1" >/dev/null 2>&1; }

# True while the process runs (a zombie no one reaps, as in a container, has stopped).
alive() { [ -e "/proc/$1" ] && ! grep -q '^[0-9]* ([^)]*) Z' "/proc/$1/stat" 2>/dev/null; }

# A server still starting may take the connection and never answer it: each try is bounded.
zookeeper_answers() {
    local reply
    reply=$(timeout 3 bash -c 'exec 3<>"/dev/tcp/127.0.0.1/$1" && echo ruok >&3 && cat <&3' _ "$1" \
        2>/dev/null) || return 1
    [ "$reply" = imok ]
}

# Waits until `check` passes or the process has gone; false when it went.
wait_for() {
    local pid=$1 what=$2
    shift 2
    for _ in $(seq 1 300); do
        "$@" && return 0
        alive "$pid" || return 1
        sleep 0.2
    done
    echo "$what did not answer; see $dir" >&2
    exit 1
}

# Debian's zookeeper package without its init scripts: the server's jars and what they load.
zookeeper_classpath() {
    local jar path=/etc/zookeeper/conf
    for jar in zookeeper zookeeper-jute slf4j-api slf4j-log4j12 log4j-1.2 metrics-core commons-cli \
        netty-handler netty-common netty-transport netty-buffer netty-resolver netty-codec \
        netty-transport-native-epoll netty-transport-native-unix-common snappy-java; do
        path="$path:/usr/share/java/$jar.jar"
    done
    echo "$path"
}

start_zookeeper() {
    local zk="$dir/zookeeper" port
    mkdir -p "$zk/data"
    for attempt in 1 2 3 4 5; do
        port=$(free_port)
        cat >"$zk/zoo.cfg" <<CFG
tickTime=2000
dataDir=$zk/data
clientPort=$port
clientPortAddress=127.0.0.1
admin.enableServer=false
4lw.commands.whitelist=ruok
maxClientCnxns=0
CFG
        java -Xmx256m -Dzookeeper.jmx.log4j.disable=true -cp "$(zookeeper_classpath)" \
            org.apache.zookeeper.server.quorum.QuorumPeerMain "$zk/zoo.cfg" >"$zk/out.log" 2>&1 &
        echo $! >"$zk/pid"
        if wait_for "$(cat "$zk/pid")" ZooKeeper zookeeper_answers "$port"; then
            echo "$port" >"$zk/port"
            return
        fi
        [ "$attempt" = 5 ] && { echo "ZooKeeper stopped at start; see $zk/out.log" >&2; exit 1; }
    done
}

# The <shard> list of the cluster, from DIR/nodes.
shard_list() {
    local s node shard replica http tcp
    for s in $(seq 1 "$shards"); do
        printf '<shard><internal_replication>true</internal_replication>'
        while read -r node shard replica http tcp; do
            [ "$shard" = "$(printf %02d "$s")" ] &&
                printf '<replica><host>127.0.0.1</host><port>%s</port></replica>' "$tcp"
        done <"$dir/nodes"
        printf '</shard>'
    done
}

# config.xml for node $1: what differs between nodes on one machine (ports, folders), then
# DORVELA's own file with its places filled in.
write_node_config() {
    local node=$1 shard=$2 replica=$3 http=$4 tcp=$5 interserver=$6 d="$dir/$1"
    mkdir -p "$d/data" "$d/tmp" "$d/user_files" "$d/log" "$d/config.d" "$d/users.d"
    cat >"$d/config.xml" <<XML
<?xml version="1.0"?>
<yandex>
    <logger><level>warning</level><log>$d/log/server.log</log><errorlog>$d/log/error.log</errorlog></logger>
    <listen_host>127.0.0.1</listen_host>
    <http_port>$http</http_port>
    <tcp_port>$tcp</tcp_port>
    <interserver_http_port>$interserver</interserver_http_port>
    <interserver_http_host>127.0.0.1</interserver_http_host>
    <path>$d/data/</path>
    <tmp_path>$d/tmp/</tmp_path>
    <user_files_path>$d/user_files/</user_files_path>
    <users_config>$d/users.xml</users_config>
    <default_profile>default</default_profile>
    <default_database>default</default_database>
    <timezone>UTC</timezone>
    <mark_cache_size>67108864</mark_cache_size>
    <uncompressed_cache_size>67108864</uncompressed_cache_size>
    <max_concurrent_queries>300</max_concurrent_queries>
    <max_connections>1024</max_connections>
</yandex>
XML
    cat >"$d/users.xml" <<XML
<?xml version="1.0"?>
<yandex>
    <profiles><default><max_memory_usage>1000000000</max_memory_usage></default></profiles>
    <users><default><password></password><networks><ip>127.0.0.1</ip></networks>
        <profile>default</profile><quota>default</quota></default></users>
    <quotas><default><interval><duration>3600</duration><queries>0</queries><errors>0</errors>
        <result_rows>0</result_rows><read_rows>0</read_rows><execution_time>0</execution_time></interval></default></quotas>
</yandex>
XML
    cp "$here/config/users.xml" "$d/users.d/dorvela.xml"
    local zookeeper shard_xml
    zookeeper="<node><host>127.0.0.1</host><port>$(cat "$dir/zookeeper/port")</port></node>"
    shard_xml="$(shard_list)"
    sed -e "s|@ZOOKEEPER@|$zookeeper|" -e "s|@SHARDS@|$shard_xml|" \
        -e "s|@SHARD@|$shard|" -e "s|@REPLICA@|$replica|" \
        "$here/config/dorvela.xml" >"$d/config.d/dorvela.xml"
}

start_node() {
    local d="$dir/$1"
    : >"$d/log/error.log"
    clickhouse-server --config-file="$d/config.xml" >"$d/log/stdout.log" 2>&1 &
    echo $! >"$d/pid"
}

# Starts every node; false when one stopped at start because its port was taken meanwhile.
start_nodes() {
    : >"$dir/nodes.ports"
    local node=0 s r
    for s in $(seq 1 "$shards"); do
        for r in $(seq 1 "$replicas"); do
            node=$((node + 1))
            echo "$node $(printf %02d "$s") r$r $(free_port) $(free_port) $(free_port)" >>"$dir/nodes.ports"
        done
    done
    cut -d' ' -f1-5 "$dir/nodes.ports" >"$dir/nodes"
    while read -r node shard replica http tcp interserver; do
        write_node_config "$node" "$shard" "$replica" "$http" "$tcp" "$interserver"
        start_node "$node"
    done <"$dir/nodes.ports"
    while read -r node shard replica http tcp interserver; do
        wait_for "$(cat "$dir/$node/pid")" "clickhouse node $node" answers "$tcp" && continue
        grep -q "Address already in use" "$dir/$node/log/error.log" 2>/dev/null && return 1
        echo "clickhouse node $node stopped at start; see $dir/$node/log/" >&2
        tail -5 "$dir/$node/log/error.log" >&2 2>/dev/null || true
        exit 1
    done <"$dir/nodes.ports"
}

stop_nodes() {
    local pid
    for pid in "$dir"/[0-9]*/pid; do
        kill "$(cat "$pid")" 2>/dev/null || true
    done
    for pid in "$dir"/[0-9]*/pid; do
        while alive "$(cat "$pid")"; do sleep 0.1; done
    done
}

start_zookeeper
for attempt in 1 2 3 4 5; do
    start_nodes && break
    stop_nodes
    [ "$attempt" = 5 ] && { echo "no free ports for the clickhouse nodes" >&2; exit 1; }
done

if [ -n "${DORVELA_CLICKHOUSE_OWNER:-}" ]; then
    owner=$DORVELA_CLICKHOUSE_OWNER
    nohup bash -c "while kill -0 $owner 2>/dev/null; do sleep 1; done; '$here/stop-cluster.sh' '$dir'" \
        >/dev/null 2>&1 &
fi

# A node just started may not have its ZooKeeper session yet; the schema only creates what is
# missing, so it is simply tried again.
apply_schema() {
    local attempt
    for attempt in 1 2 3 4 5 6 7 8 9 10; do
        clickhouse-client --port "$1" --multiquery <"$here/schema.sql" 2>"$dir/schema.err" && return 0
        sleep 0.5
    done
    echo "schema.sql failed on the node at port $1:" >&2
    cat "$dir/schema.err" >&2
    exit 1
}
while read -r node shard replica http tcp interserver; do
    apply_schema "$tcp"
done <"$dir/nodes.ports"
read -r _ _ _ http tcp _ <"$dir/nodes.ports"
echo "$tcp" >"$dir/tcp_port"
echo "http://127.0.0.1:$http/?user=dorvela_game&query=INSERT%20INTO%20dorvela.events_in%20FORMAT%20JSONEachRow"
