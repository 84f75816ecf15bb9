#include "platform/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/task_queue.h"

namespace platform {

namespace {

struct Transfer {
    // A vector, not a string: its reserve takes exactly what is asked, so the buffer can be
    // kept within the cap (a string rounds a growth up to twice its old size).
    std::vector<char> body;
    size_t cap = 0;
    bool overflow = false;
    size_t peak = 0;  // the buffer's largest capacity
    const std::atomic<bool>* cancel = nullptr;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    size_t bytes = size * count;
    const size_t needed = transfer.body.size() + bytes;
    if (needed > transfer.cap) {
        transfer.overflow = true;
        return 0;  // makes libcurl stop with a write error
    }
    if (needed > transfer.body.capacity())
        transfer.body.reserve(std::min(transfer.cap, std::max(needed, 2 * transfer.body.capacity())));
    transfer.body.insert(transfer.body.end(), data, data + bytes);
    transfer.peak = std::max(transfer.peak, transfer.body.capacity());
    return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto& transfer = *static_cast<Transfer*>(user);
    return transfer.cancel && transfer.cancel->load() ? 1 : 0;
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpResult HttpClient::Fetch(const std::string& url, const HttpLimits& limits, const std::atomic<bool>* cancel) {
    InitCurlOnce();
    HttpResult result;
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        result.error = "only http and https links are fetched";
        return result;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "libcurl could not start a transfer";
        return result;
    }
    Transfer transfer;
    transfer.cap = limits.maxBodyBytes;
    transfer.cancel = cancel;
    // Without the scheme limits a redirect could reach file:// or worse: refuse to go on.
    if (curl_easy_setopt(curl, CURLOPT_URL, url.c_str()) != CURLE_OK ||
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https") != CURLE_OK ||
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") != CURLE_OK) {
        curl_easy_cleanup(curl);
        result.error = "libcurl cannot limit the transfer to http and https";
        return result;
    }
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, limits.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "DORVELA/" DORVELA_VERSION);

    CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    curl_easy_cleanup(curl);
    result.bufferBytes = transfer.peak;

    if (transfer.overflow || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = "the answer is larger than " + std::to_string(limits.maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        result.error = curl_easy_strerror(code);
    } else if (result.status < 200 || result.status >= 300) {
        result.error = "HTTP status " + std::to_string(result.status);
    } else {
        result.ok = true;
        result.body.assign(transfer.body.data(), transfer.body.size());
    }
    return result;
}

HttpClient::HttpClient(Engine& engine) : m_mainQueue(engine.mainQueue()), m_worker([this] { WorkerLoop(); }) {}

HttpClient::~HttpClient() {
    m_stopping = true;
    m_wake.notify_all();
    m_worker.join();
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, const HttpLimits& limits) {
    auto request = std::make_shared<HttpRequest>(url);
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back({request, limits});
    }
    m_wake.notify_one();
    return request;
}

void HttpClient::WorkerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        HttpResult result = Fetch(job.request->url(), job.limits, &m_stopping);
        // The request is finished on the main loop; a queue that outlived its engine just drops it.
        m_mainQueue->Post([request = job.request, result = std::move(result)]() mutable {
            request->Complete(std::move(result));
        });
    }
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
