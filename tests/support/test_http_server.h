#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// A small HTTP/1.1 server on 127.0.0.1 for tests: each path answers as the test scripts it
/// (status, body, a delay before answering, a slow drip, a redirect). One request a connection.
class TestHttpServer {
public:
    struct Response {
        Response(int status_ = 200, std::string body_ = {}, std::string contentType_ = "application/json",
                 int delayMs_ = 0, int drip_ = 0, std::string location_ = {})
            : status(status_), body(std::move(body_)), contentType(std::move(contentType_)), delayMs(delayMs_),
              dripBytesPerSecond(drip_), location(std::move(location_)) {}
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        int delayMs = 0;           // wait before sending anything
        int dripBytesPerSecond = 0;  // 0: all at once
        std::string location;      // sent as Location (with a 3xx status)
    };

    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    void Serve(const std::string& path, Response response);
    /// "http://127.0.0.1:<port><path>"
    std::string Url(const std::string& path) const;
    int requestCount(const std::string& path) const;

private:
    void AcceptLoop();
    void Answer(int client);

    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_mutex;
    std::map<std::string, Response> m_routes;
    std::map<std::string, int> m_counts;
    std::thread m_thread;
    std::vector<std::thread> m_clients;
};
