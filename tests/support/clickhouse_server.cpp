/*
 * Runs a ClickHouse cluster for tests through shell scripts, in a directory owned by the object.
 * The constructor starts the cluster and collects the HTTP port of each node, the other methods
 * query or control nodes by number, and the destructor stops it all.
 */
#include "support/clickhouse_server.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "platform/net/http_client.h"
#include "test_paths.h"

namespace {

std::string Script(const char* name) {
    return std::string(DORVELA_SOURCE_DIR) + "/tools/analytics/" + name;
}

// Runs a shell command; its output, or throws with it when the command fails.
std::string Run(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run " + command);
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    // The output is read to its end first; pclose then waits for the command and returns its
    // status.
    if (::pclose(pipe) != 0) throw std::runtime_error(command + " failed: " + output);
    return output;
}

}  // namespace

ClickHouseServer::ClickHouseServer(int shards, int replicas) {
    // A test that crashes takes its store with it.
    const std::string command = "DORVELA_CLICKHOUSE_OWNER=" + std::to_string(::getpid()) + " " +
                                Script("start-cluster.sh") + " '" + m_dir.path().string() + "' " +
                                std::to_string(shards) + " " + std::to_string(replicas);
    std::string output;
    // A failed start is kept in m_error instead of thrown. The object then counts as constructed,
    // so its destructor still runs the stop script.
    try {
        output = Run(command);
    } catch (const std::exception& e) {
        m_error = e.what();
        return;
    }
    const auto lineEnd = output.find_last_not_of("\n");
    const auto lineStart = output.rfind('\n', lineEnd);
    m_endpoint = output.substr(lineStart == std::string::npos ? 0 : lineStart + 1, lineEnd + 1);
    std::ifstream nodes(m_dir.path() / "nodes");
    // Each entry has five fields, of which only the HTTP port is kept. Address looks ports up by
    // position, so entries must come in node order from 1.
    for (int node, http, tcp; nodes >> node;) {
        std::string shard, replica;
        nodes >> shard >> replica >> http >> tcp;
        m_httpPorts.push_back(http);
    }
}

ClickHouseServer::~ClickHouseServer() {
    // Run is not used here because it throws on failure, which a destructor must not do.
    std::system(
        (Script("stop-cluster.sh") + " '" + m_dir.path().string() + "' >/dev/null 2>&1").c_str());
}

std::string ClickHouseServer::Address(int node) const {
    // Nodes count from 1, so node 1 uses entry 0. For node 0 the cast turns -1 into a huge index
    // and at() throws.
    return "http://127.0.0.1:" + std::to_string(m_httpPorts.at(static_cast<size_t>(node - 1))) +
           "/";
}

std::string ClickHouseServer::Query(const std::string& sql, int node) const {
    platform::HttpLimits limits;
    // Allows 64 << 20 = 67,108,864 bytes and two minutes, enough for large results and slow
    // statements.
    limits.maxBodyBytes = 64 << 20;
    limits.totalTimeoutMs = 120000;
    const platform::HttpResult result =
        platform::HttpClient::Send({Address(node), true, sql, {}}, limits);
    if (!result.ok)
        throw std::runtime_error("ClickHouse query failed: " + result.error + "\n" + sql);
    return result.body;
}

void ClickHouseServer::Node(const char* action, int node) const {
    Run(Script("cluster-node.sh") + " '" + m_dir.path().string() + "' " + action + " " +
        std::to_string(node));
}

std::string ClickHouseServer::StartProxy() const {
    const std::string output = Run(Script("start-proxy.sh") + " '" + m_dir.path().string() + "'");
    const auto lineEnd = output.find_last_not_of("\n");
    const auto lineStart = output.rfind('\n', lineEnd);
    return output.substr(lineStart == std::string::npos ? 0 : lineStart + 1, lineEnd + 1);
}

void ClickHouseServer::SyncReplicas() const {
    // SYSTEM SYNC REPLICA waits until a replica has caught up, so it runs on every node before
    // tests compare them.
    for (int node = 1; node <= nodes(); ++node)
        for (const char* table : {"events_in_local", "events_local"})
            Query(std::string("SYSTEM SYNC REPLICA dorvela.") + table, node);
}
