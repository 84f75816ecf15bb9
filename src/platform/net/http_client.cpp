#include "platform/net/http_client.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/task_queue.h"
#include "platform/net/curl_library.h"

namespace platform {

namespace {

const CurlLibrary& Curl() {
    return CurlLibrary::Get();
}

bool IsWebLink(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

HttpResult Failure(std::string error) {
    HttpResult result;
    result.error = std::move(error);
    return result;
}

/// One transfer's easy handle with everything it needs while it runs.
class Transfer {
  public:
    Transfer(HttpCall call, const HttpLimits& limits, const std::atomic<bool>* cancel)
        : m_call(std::move(call)),
          m_cap(limits.maxBodyBytes),
          m_cancel(cancel),
          m_curl(Curl().loaded ? Curl().easyInit() : nullptr) {
        m_setUp = m_curl && IsWebLink(m_call.url) && Configure(limits);
    }
    ~Transfer() {
        if (!m_curl) return;
        Curl().easyCleanup(m_curl);
        Curl().slistFreeAll(m_headers);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    CURL* handle() const { return m_curl; }
    /// Null when the transfer may run; else why it cannot.
    std::optional<HttpResult> Refusal() const {
        if (!IsWebLink(m_call.url)) return Failure("only http and https links are fetched");
        if (!m_curl) return Failure("libcurl could not start a transfer");
        if (!m_setUp) return Failure("libcurl cannot limit the transfer to http and https");
        return std::nullopt;
    }

    HttpResult Finish(CURLcode code) const {
        HttpResult result;
        Curl().easyGetinfo(m_curl, CURLINFO_RESPONSE_CODE, &result.status);
        result.bufferBytes = m_peak;
        result.headers = m_answerHeaders.headers;
        if (m_overflow || code == CURLE_FILESIZE_EXCEEDED) {
            result.error = "the answer is larger than " + std::to_string(m_cap) + " bytes";
        } else if (code != CURLE_OK) {
            result.error = Curl().easyStrerror(code);
        } else if (result.status < 200 || result.status >= 300) {
            // The start of the server's explanation, for the log (a refusal says why).
            result.error = "HTTP status " + std::to_string(result.status);
            if (!m_body.empty())
                result.error +=
                    ": " + std::string(m_body.data(), std::min<size_t>(m_body.size(), 200));
            result.body.assign(m_body.data(), m_body.size());
        } else {
            result.ok = true;
            result.body.assign(m_body.data(), m_body.size());
        }
        return result;
    }

  private:
    bool Configure(const HttpLimits& limits) {
        // Without the scheme limits a redirect could reach file:// or worse: refuse to go on.
        if (Curl().easySetopt(m_curl, CURLOPT_URL, m_call.url.c_str()) != CURLE_OK ||
            Curl().easySetopt(m_curl, CURLOPT_PROTOCOLS_STR, "http,https") != CURLE_OK ||
            Curl().easySetopt(m_curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") != CURLE_OK)
            return false;
        Curl().easySetopt(m_curl, CURLOPT_FOLLOWLOCATION, 1L);
        Curl().easySetopt(m_curl, CURLOPT_MAXREDIRS, limits.maxRedirects);
        Curl().easySetopt(m_curl, CURLOPT_NOSIGNAL, 1L);
        Curl().easySetopt(m_curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
        Curl().easySetopt(m_curl, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
        Curl().easySetopt(m_curl, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
        Curl().easySetopt(m_curl, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
        Curl().easySetopt(m_curl, CURLOPT_MAXFILESIZE_LARGE,
                          static_cast<curl_off_t>(limits.maxBodyBytes));
        Curl().easySetopt(m_curl, CURLOPT_WRITEFUNCTION, OnBody);
        Curl().easySetopt(m_curl, CURLOPT_WRITEDATA, this);
        Curl().easySetopt(m_curl, CURLOPT_HEADERFUNCTION, OnHeader);
        Curl().easySetopt(m_curl, CURLOPT_HEADERDATA, this);
        Curl().easySetopt(m_curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
        Curl().easySetopt(m_curl, CURLOPT_XFERINFODATA, this);
        Curl().easySetopt(m_curl, CURLOPT_NOPROGRESS, 0L);
        Curl().easySetopt(m_curl, CURLOPT_USERAGENT, "DORVELA/" DORVELA_VERSION);
        ConfigureSending();
        return true;
    }

    void ConfigureSending() {
        for (const auto& line : m_call.headers)
            m_headers = Curl().slistAppend(m_headers, line.c_str());
        if (m_headers) Curl().easySetopt(m_curl, CURLOPT_HTTPHEADER, m_headers);
        if (!m_call.post) return;
        Curl().easySetopt(m_curl, CURLOPT_POST, 1L);
        Curl().easySetopt(m_curl, CURLOPT_POSTFIELDS, m_call.body.data());
        Curl().easySetopt(m_curl, CURLOPT_POSTFIELDSIZE_LARGE,
                          static_cast<curl_off_t>(m_call.body.size()));
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto& transfer = *static_cast<Transfer*>(user);
        size_t bytes = size * count;
        const size_t needed = transfer.m_body.size() + bytes;
        if (needed > transfer.m_cap) {
            transfer.m_overflow = true;
            return 0;  // makes libcurl stop with a write error
        }
        auto& body = transfer.m_body;
        // Doubles the buffer, but never past the cap. With a cap of 1048576, a capacity of 600000
        // and 610000 bytes needed, doubling gives 1200000 and the reserve asks for 1048576. Since
        // needed is at most the cap here, the reserve always suffices.
        if (needed > body.capacity())
            body.reserve(std::min(transfer.m_cap, std::max(needed, 2 * body.capacity())));
        body.insert(body.end(), data, data + bytes);
        transfer.m_peak = std::max(transfer.m_peak, body.capacity());
        return bytes;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto& headers = static_cast<Transfer*>(user)->m_answerHeaders;
        const std::string_view line(data, size * count);
        // Each answer (a redirect's, then the last) starts with its status line.
        if (line.rfind("HTTP/", 0) == 0) headers.headers.clear();
        headers.AddHeaderLine(line);
        return size * count;
    }

    static int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        auto& transfer = *static_cast<Transfer*>(user);
        // A nonzero return makes libcurl abort the transfer. With a null flag the transfer cannot
        // be cancelled.
        return transfer.m_cancel && transfer.m_cancel->load() ? 1 : 0;
    }

    HttpCall m_call;  // owns the POST body libcurl reads from
    size_t m_cap;
    const std::atomic<bool>* m_cancel;
    CURL* m_curl;
    curl_slist* m_headers = nullptr;
    bool m_setUp = false;
    // A vector, not a string: its reserve takes exactly what is asked, so the buffer can be
    // kept within the cap (a string rounds a growth up to twice its old size).
    std::vector<char> m_body;
    bool m_overflow = false;
    size_t m_peak = 0;           // the buffer's largest capacity
    HttpResult m_answerHeaders;  // only its headers are used
};

}  // namespace

HttpResult HttpClient::Send(const HttpCall& call, const HttpLimits& limits,
                            const std::atomic<bool>* cancel) {
    Transfer transfer(call, limits, cancel);
    if (auto refusal = transfer.Refusal()) return *refusal;
    return transfer.Finish(Curl().easyPerform(transfer.handle()));
}

/// One worker thread drives every transfer through libcurl's multi interface. It also loads
/// libcurl (and the thirty-odd libraries it brings), so a game that starts a download as it
/// starts does not wait for that on its first frames.
struct HttpClient::Transfers {
    struct Job {
        std::shared_ptr<HttpRequest> request;
        HttpCall call;
        HttpLimits limits;
        std::unique_ptr<Transfer> transfer;  // made on the worker
    };

    explicit Transfers(std::shared_ptr<TaskQueue> mainQueue) : mainQueue(std::move(mainQueue)) {}

    ~Transfers() {
        if (!worker.joinable()) return;
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        if (CURLM* m = multi.load()) Curl().multiWakeup(m);
        worker.join();
        for (auto& job : running) Curl().multiRemoveHandle(multi, job.transfer->handle());
        running.clear();
        if (CURLM* m = multi.load()) Curl().multiCleanup(m);
    }

    /// The first transfer starts the worker.
    void Add(Job job) {
        {
            std::lock_guard lock(mutex);
            waiting.push_back(std::move(job));
            if (unusable) {
                RefuseWaiting();
                return;
            }
            if (!worker.joinable()) worker = std::thread([this] { Loop(); });
        }
        // Before the worker has set up it looks at the waiting jobs anyway.
        if (CURLM* m = multi.load()) Curl().multiWakeup(m);
    }

    void Loop() {
        CURLM* made = Curl().loaded ? Curl().multiInit() : nullptr;
        if (!made) {
            // Without libcurl every job fails, those to come too.
            std::lock_guard lock(mutex);
            unusable = true;
            RefuseWaiting();
            return;
        }
        multi = made;
        while (!stopping) {
            StartWaiting();
            int active = 0;
            Curl().multiPerform(multi, &active);
            CollectFinished();
            Curl().multiPoll(multi, nullptr, 0, 1000, nullptr);
        }
    }

    void RefuseWaiting() {
        while (!waiting.empty()) {
            Post(waiting.front().request,
                 Failure(Curl().loaded ? "libcurl could not start its transfers"
                                       : "libcurl could not start a transfer"));
            waiting.pop_front();
        }
    }

    void StartWaiting() {
        std::lock_guard lock(mutex);
        while (!waiting.empty() && running.size() < kMaxTransfers) {
            Job job = std::move(waiting.front());
            waiting.pop_front();
            job.transfer = std::make_unique<Transfer>(std::move(job.call), job.limits, &stopping);
            if (auto refusal = job.transfer->Refusal()) {
                Post(job.request, std::move(*refusal));
                continue;
            }
            Curl().multiAddHandle(multi, job.transfer->handle());
            running.push_back(std::move(job));
        }
    }

    void CollectFinished() {
        int left = 0;
        while (CURLMsg* message = Curl().multiInfoRead(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto it = std::find_if(running.begin(), running.end(), [&](const Job& job) {
                return job.transfer->handle() == message->easy_handle;
            });
            if (it == running.end()) continue;
            const CURLcode code = message->data.result;
            Curl().multiRemoveHandle(multi, it->transfer->handle());
            Post(it->request, it->transfer->Finish(code));
            running.erase(it);
        }
    }

    /// The request is finished on the main loop; a queue that outlived its engine just drops it.
    void Post(std::shared_ptr<HttpRequest> request, HttpResult result) {
        mainQueue->Post([request = std::move(request), result = std::move(result)]() mutable {
            request->Complete(std::move(result));
        });
    }

    std::shared_ptr<TaskQueue> mainQueue;
    std::mutex mutex;
    std::deque<Job> waiting;
    std::vector<Job> running;  // the worker's own
    std::atomic<bool> stopping{false};
    std::atomic<CURLM*> multi{nullptr};
    bool unusable = false;  // libcurl would not start: jobs fail at once
    // Declared last so that the thread starts once every member Loop uses is built.
    std::thread worker;
};

HttpClient::HttpClient(Engine& engine)
    : m_transfers(std::make_unique<Transfers>(engine.mainQueue())) {}

HttpClient::~HttpClient() = default;

std::shared_ptr<HttpRequest> HttpClient::Start(HttpCall call, const HttpLimits& limits) {
    auto request = std::make_shared<HttpRequest>(call.url);
    if (!IsWebLink(call.url)) {
        m_transfers->Post(request, Failure("only http and https links are fetched"));
        return request;
    }
    m_transfers->Add({request, std::move(call), limits, nullptr});
    return request;
}

}  // namespace platform
