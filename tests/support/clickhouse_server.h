#pragma once

#include <sys/types.h>
#include <string>

#include "support/engine_fixture.h"

/// A ClickHouse server of the test's own on 127.0.0.1, started by the repo's development
/// script with its data in a temporary folder and stopped with the object.
class ClickHouseServer {
  public:
    ClickHouseServer();
    ~ClickHouseServer();
    ClickHouseServer(const ClickHouseServer&) = delete;
    ClickHouseServer& operator=(const ClickHouseServer&) = delete;

    /// Empty when the server did not start (why is in startError).
    const std::string& endpoint() const { return m_endpoint; }
    const std::string& startError() const { return m_error; }
    /// Runs one query over HTTP and returns its answer (TSV); throws on a failure.
    std::string Query(const std::string& sql) const;

  private:
    TempDir m_dir;
    std::string m_endpoint;
    std::string m_base;  // http://127.0.0.1:<port>/
    std::string m_error;
    pid_t m_pid = -1;
};
