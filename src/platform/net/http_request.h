#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

/// What an HTTP request came back with. `ok` means a 2xx answer whose body arrived whole.
struct HttpResult {
    bool ok = false;
    long status = 0;    // 0 when no answer came
    std::string body;   // the bytes of the answer (binary for pictures), also of a refusal
    std::string error;  // why it failed, for logs
    /// The answer's header lines as (name in lower case, value), of the last answer when
    /// redirects were followed. In a browser, only those the server lets the page read.
    std::vector<std::pair<std::string, std::string>> headers;
    /// The most memory the body buffer took while receiving; never above the body cap.
    size_t bufferBytes = 0;

    /// The value of the first header called `name` (in lower case), or null.
    const std::string* Header(std::string_view lowerName) const {
        for (const auto& [key, value] : headers)
            if (key == lowerName) return &value;
        return nullptr;
    }
    /// Adds a header line as received ("Name: value"); other lines are ignored.
    void AddHeaderLine(std::string_view line) {
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0) return;
        std::string name(line.substr(0, colon));
        for (char& c : name)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && blank(value.front())) value.remove_prefix(1);
        while (!value.empty() && blank(value.back())) value.remove_suffix(1);
        headers.emplace_back(std::move(name), std::string(value));
    }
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
