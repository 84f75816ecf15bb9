#include "support/clickhouse_server.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "platform/net/http_client.h"
#include "test_paths.h"

namespace {

// True while the process exists and is not a zombie (nothing may reap the server's zombie in a
// container, where the script's orphan goes to a pid 1 that does not wait).
bool Alive(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pidText, name, state;
    if (!(stat >> pidText >> name >> state)) return false;
    return state != "Z";
}

}  // namespace

ClickHouseServer::ClickHouseServer() {
    const std::string command = std::string(DORVELA_SOURCE_DIR) +
                                "/tools/analytics/start-clickhouse.sh '" + m_dir.path().string() +
                                "' 2>&1";
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
        if (::pclose(pipe) != 0) {
            m_error = "start-clickhouse.sh failed: " + output;
            return;
        }
    }
    std::ifstream(m_dir.path() / "clickhouse.pid") >> m_pid;
    const auto lineEnd = output.find_last_not_of("\n");
    const auto lineStart = output.rfind('\n', lineEnd);
    m_endpoint = output.substr(lineStart == std::string::npos ? 0 : lineStart + 1, lineEnd + 1);
    m_base = m_endpoint.substr(0, m_endpoint.find('?'));
}

ClickHouseServer::~ClickHouseServer() {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGTERM);
    for (int i = 0; i < 200 && Alive(m_pid); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (Alive(m_pid)) ::kill(m_pid, SIGKILL);
}

std::string ClickHouseServer::Query(const std::string& sql) const {
    platform::HttpLimits limits;
    limits.maxBodyBytes = 64 << 20;
    limits.totalTimeoutMs = 60000;
    const platform::HttpResult result = platform::HttpClient::Send({m_base, true, sql, {}}, limits);
    if (!result.ok)
        throw std::runtime_error("ClickHouse query failed: " + result.error + "\n" + sql);
    return result.body;
}
