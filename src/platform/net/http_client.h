#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine_module.h"
#include "platform/net/http_request.h"

namespace platform {

class Engine;

/// Limits of one transfer. Answers come from outside the game, so everything is bounded.
struct HttpLimits {
    size_t maxBodyBytes = 1 << 20;  // 1 MiB for text
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    long lowSpeedBytesPerSecond = 64;  // slower than this for lowSpeedSeconds ends the transfer
    long lowSpeedSeconds = 5;
    long maxRedirects = 3;
};

/// What to send: a GET, or a POST of `body` when `post` is set. `headers` are whole header
/// lines ("Content-Encoding: gzip").
struct HttpCall {
    std::string url;
    bool post = false;
    std::string body;
    std::vector<std::string> headers;
    /// In a browser: the transfer goes on when the page is closed (fetch's keepalive, bodies up
    /// to 64 KiB). Elsewhere a transfer is not tied to a page anyway.
    bool keepalive = false;
};

/// HTTP over libcurl. Only http and https (also for redirects). Transfers run side by side, at
/// most kMaxTransfers at once (later ones wait their turn), so a slow host holds back nothing
/// but its own answer; completions are posted to the main loop, so game code only ever sees
/// finished requests.
class HttpClient : public EngineModule {
  public:
    static constexpr size_t kMaxTransfers = 6;

    explicit HttpClient(Engine& engine);
    ~HttpClient() override;

    std::shared_ptr<HttpRequest> Get(const std::string& url, const HttpLimits& limits = {});
    std::shared_ptr<HttpRequest> Post(const std::string& url, std::string body,
                                      std::vector<std::string> headers,
                                      const HttpLimits& limits = {});
    /// Any call, completed on the main loop like Get.
    std::shared_ptr<HttpRequest> Call(HttpCall call, const HttpLimits& limits = {});

    /// Runs one transfer on the calling thread (background workers, and tests of the transfer).
    static HttpResult Send(const HttpCall& call, const HttpLimits& limits,
                           const std::atomic<bool>* cancel = nullptr);
    /// A GET run on the calling thread.
    static HttpResult Fetch(const std::string& url, const HttpLimits& limits,
                            const std::atomic<bool>* cancel = nullptr);

  private:
    std::shared_ptr<HttpRequest> Start(HttpCall call, const HttpLimits& limits);

    struct Transfers;  // the backend's own state
    std::unique_ptr<Transfers> m_transfers;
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
