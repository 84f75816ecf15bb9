// The parts of HttpClient that are the same whichever backend moves the bytes (libcurl on the
// desktop, the browser's fetch on the web): both only build the call and hand it to Start or Send.
#include "platform/core/engine.h"
#include "platform/net/http_client.h"

namespace platform {

HttpResult HttpClient::Fetch(const std::string& url, const HttpLimits& limits,
                             const std::atomic<bool>* cancel) {
    return Send(HttpCall{url, false, {}, {}}, limits, cancel);
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, const HttpLimits& limits) {
    return Start(HttpCall{url, false, {}, {}}, limits);
}

std::shared_ptr<HttpRequest> HttpClient::Post(const std::string& url, std::string body,
                                              std::vector<std::string> headers,
                                              const HttpLimits& limits) {
    return Start(HttpCall{url, true, std::move(body), std::move(headers)}, limits);
}

std::shared_ptr<HttpRequest> HttpClient::Call(HttpCall call, const HttpLimits& limits) {
    return Start(std::move(call), limits);
}

std::shared_ptr<HttpRequest> Http::Get(const std::string& url) {
    return Engine::Current().Module<HttpClient>().Get(url);
}

std::shared_ptr<HttpRequest> Http::GetBytes(const std::string& url) {
    HttpLimits limits;
    limits.maxBodyBytes = 8u << 20;
    return Engine::Current().Module<HttpClient>().Get(url, limits);
}

}  // namespace platform
