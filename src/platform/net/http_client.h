#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/core/engine_module.h"
#include "platform/net/http_request.h"

namespace platform {

class Engine;
class TaskQueue;

/// Limits of one GET. Downloads come from outside the game, so everything is bounded.
struct HttpLimits {
    size_t maxBodyBytes = 1 << 20;  // 1 MiB for text
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    long lowSpeedBytesPerSecond = 64;  // slower than this for lowSpeedSeconds ends the transfer
    long lowSpeedSeconds = 5;
    long maxRedirects = 3;
};

/// HTTP GET over libcurl on one worker thread. Only http and https (also for redirects);
/// completions are posted to the main loop, so game code only ever sees finished requests.
class HttpClient : public EngineModule {
public:
    explicit HttpClient(Engine& engine);
    ~HttpClient() override;

    std::shared_ptr<HttpRequest> Get(const std::string& url, const HttpLimits& limits = {});
    /// Runs the transfer on the calling thread (the worker, and tests of the transfer itself).
    static HttpResult Fetch(const std::string& url, const HttpLimits& limits,
                            const std::atomic<bool>* cancel = nullptr);

private:
    struct Job {
        std::shared_ptr<HttpRequest> request;
        HttpLimits limits;
    };
    void WorkerLoop();

    std::shared_ptr<TaskQueue> m_mainQueue;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    std::atomic<bool> m_stopping{false};
    std::thread m_worker;
};

/// Static view of the running engine's HTTP client, as game code calls it.
class Http {
public:
    /// A GET of text, capped at 1 MiB.
    static std::shared_ptr<HttpRequest> Get(const std::string& url);
    /// A GET of a picture's bytes, capped at 8 MiB.
    static std::shared_ptr<HttpRequest> GetBytes(const std::string& url);
};

}  // namespace platform
