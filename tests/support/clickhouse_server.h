#pragma once

#include <string>
#include <vector>

#include "support/engine_fixture.h"

/// The analytics store of the test's own on 127.0.0.1, started by the repo's scripts with its
/// data in a temporary folder and stopped with the object: one ClickHouse node with its
/// ZooKeeper, or a cluster of shards x replicas. Inserts go to node 1.
class ClickHouseServer {
  public:
    explicit ClickHouseServer(int shards = 1, int replicas = 1);
    ~ClickHouseServer();
    ClickHouseServer(const ClickHouseServer&) = delete;
    ClickHouseServer& operator=(const ClickHouseServer&) = delete;

    /// Empty when the store did not start (why is in startError).
    const std::string& endpoint() const { return m_endpoint; }
    const std::string& startError() const { return m_error; }
    /// Runs one query over HTTP on `node` (from 1) and returns its answer (TSV); throws on a
    /// failure.
    std::string Query(const std::string& sql, int node = 1) const;
    int nodes() const { return static_cast<int>(m_httpPorts.size()); }
    /// HTTP address of `node` ("http://127.0.0.1:PORT/").
    std::string Address(int node) const;
    /// Stops (SIGTERM, waiting until it has gone), kills (SIGKILL) or starts again one node.
    void StopNode(int node) const { Node("stop", node); }
    void KillNode(int node) const { Node("kill", node); }
    void StartNode(int node) const { Node("start", node); }
    /// Waits until every replica of every shard has every part its peers have.
    void SyncReplicas() const;
    /// Starts nginx in front of the store, as a studio deploys it; its insert endpoint.
    std::string StartProxy() const;

  private:
    void Node(const char* action, int node) const;

    TempDir m_dir;
    std::string m_endpoint;
    std::string m_error;
    std::vector<int> m_httpPorts;
};
