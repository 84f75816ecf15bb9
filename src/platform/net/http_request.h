#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

/// What an HTTP GET came back with. `ok` means a 2xx answer whose body arrived whole.
struct HttpResult {
    bool ok = false;
    long status = 0;    // 0 when no answer came
    std::string body;   // the bytes of the answer (binary for pictures)
    std::string error;  // why it failed, for logs
    /// The most memory the body buffer took while receiving; never above the body cap.
    size_t bufferBytes = 0;
};

/// An HTTP GET under way; completes on the main loop. Awaitable in a routine through its
/// shared_ptr, like a scene load.
class HttpRequest {
  public:
    explicit HttpRequest(std::string url) : m_url(std::move(url)) {}
    bool isDone() const { return m_done; }
    const HttpResult& result() const { return m_result; }
    const std::string& url() const { return m_url; }

    /// Called on the main loop by the client.
    void Complete(HttpResult result) {
        m_result = std::move(result);
        m_done = true;
    }

  private:
    std::string m_url;
    HttpResult m_result;
    bool m_done = false;
};

}  // namespace platform
