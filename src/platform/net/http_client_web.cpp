// The browser's form of HttpClient: the page's fetch does the transfer, the main thread hears
// back through the engine's queue as on the desktop. Same rules as the libcurl client: http and
// https only, the body cap enforced while the body arrives, the same time limits, and any
// refusal (no network, CORS, a cap or a limit) is a failed request, never a hang.
#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <unordered_map>

#include "platform/core/engine.h"
#include "platform/core/task_queue.h"
#include "platform/net/http_client.h"

namespace platform {

namespace {

// One transfer the page has under way, kept under its id from Start until dorvela_http_done or the
// client's destructor erases it.
struct Pending {
    // Shared, so the request lives until its answer arrives even if the game has let go of it.
    std::shared_ptr<HttpRequest> request;
    std::shared_ptr<TaskQueue> queue;
    // Compared with `this` in the destructor, never followed.
    const HttpClient* owner = nullptr;
};

// The page calls back through a plain C function that knows just an id, so the map is static and
// shared by all clients.
std::unordered_map<int, Pending>& PendingRequests() {
    static std::unordered_map<int, Pending> pending;
    return pending;
}

int s_nextId = 1;

}  // namespace

// Starts a transfer; the page calls dorvela_http_done exactly once for it, unless it is aborted.
// The JavaScript keeps its own layout.
// clang-format off
EM_JS(void, dorvela_http_start, (int id, const char* urlText, const char* bodyBytes, int bodyLength,
                                 const char* headerLines, int keepalive, double cap, double connectMs,
                                 double totalMs, double lowBytesPerSecond, double lowSeconds), {
    const url = UTF8ToString(urlText);
    const headers = {};
    for (const line of UTF8ToString(headerLines).split("\n")) {
        const colon = line.indexOf(":");
        // Splits at the first colon, so a value may hold colons itself. The empty piece after the
        // last newline has none and is skipped.
        if (colon > 0) headers[line.slice(0, colon).trim()] = line.slice(colon + 1).trim();
    }
    const init = {redirect: "follow", credentials: "omit", headers: headers};
    if (bodyBytes) { init.method = "POST"; init.body = HEAPU8.slice(bodyBytes, bodyBytes + bodyLength); }
    if (keepalive) init.keepalive = true;
    const controller = new AbortController();
    Module.dorvelaHttp = Module.dorvelaHttp || {};
    let why = "";
    let finished = false;
    let answerHeaders = "";
    const finish = (status, bytes, error) => {
        if (finished) return;
        finished = true;
        clearTimeout(total);
        clearTimeout(connect);
        clearInterval(speed);
        delete Module.dorvelaHttp[id];
        const length = bytes ? bytes.length : 0;
        const body = _malloc(Math.max(length, 1));
        if (length) HEAPU8.set(bytes, body);
        const errorText = error ? allocateUTF8(error) : 0;
        _dorvela_http_done(id, status, body, length, errorText, allocateUTF8(answerHeaders));
    };
    const stop = (reason) => { why = reason; controller.abort(); };
    const total = setTimeout(() => stop("the transfer took longer than " + totalMs + " ms"), totalMs);
    const connect = setTimeout(() => stop("no answer within " + connectMs + " ms"), connectMs);
    let windowBytes = 0;
    const speed = setInterval(() => {
        if (windowBytes < lowBytesPerSecond * lowSeconds) stop("the transfer stalled");
        windowBytes = 0;
    }, lowSeconds * 1000);
    Module.dorvelaHttp[id] = () => { finished = true; clearTimeout(total); clearTimeout(connect);
                                     clearInterval(speed); controller.abort(); };
    (async () => {
        init.signal = controller.signal;
        const response = await fetch(url, init);
        clearTimeout(connect);
        response.headers.forEach((value, name) => { answerHeaders += name + ": " + value + "\n"; });
        const declared = Number(response.headers.get("Content-Length"));
        if (declared > cap) { stop(""); return finish(response.status, null, "the answer is larger than " + cap + " bytes"); }
        const reader = response.body.getReader();
        const parts = [];
        let received = 0;
        for (;;) {
            const {done, value} = await reader.read();
            // Must come before the length is read: the final read has no value.
            if (done) break;
            received += value.length;
            // The speed timer empties this count after each window. With the default limits, fewer
            // than 64 * 5 = 320 bytes in 5 seconds ends the transfer.
            windowBytes += value.length;
            // Content-Length may be absent, which reads as 0 and passes the check above, or may
            // count compressed bytes, so the bytes that really arrive are counted too. A body of
            // exactly `cap` bytes is accepted.
            if (received > cap) { stop(""); return finish(response.status, null, "the answer is larger than " + cap + " bytes"); }
            parts.push(value);
        }
        const body = new Uint8Array(received);
        let at = 0;
        for (const part of parts) { body.set(part, at); at += part.length; }
        finish(response.status, body, response.ok ? "" : "HTTP status " + response.status);
    })().catch((e) => finish(0, null, why || ("the browser refused the download: " + (e && e.message || e))));
});

// The stored function marks the transfer finished before aborting the fetch, so the rejection that
// follows cannot reach dorvela_http_done. An id that has already finished has no entry, and
// nothing happens.
EM_JS(void, dorvela_http_abort, (int id), {
    const abort = Module.dorvelaHttp && Module.dorvelaHttp[id];
    if (abort) { abort(); delete Module.dorvelaHttp[id]; }
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void dorvela_http_done(int id, int status, char* body, int length,
                                                       char* error, char* headerLines) {
    auto& pending = PendingRequests();
    auto it = pending.find(id);
    // An unknown id delivers nothing, but its buffers are still freed below.
    if (it != pending.end()) {
        HttpResult result;
        result.status = status;
        result.error = error ? error : "";
        // A 404 fails here yet keeps its status and body. A transfer that broke off has status 0
        // and an error text.
        result.ok = result.error.empty() && status >= 200 && status < 300;
        result.body.assign(body, static_cast<size_t>(length));
        const std::string_view lines(headerLines);
        for (size_t at = 0; at < lines.size();) {
            // The last line may lack a newline, hence the min. For "a: 1" and "b: 2", each ended
            // by a newline, the ends are 4 and 9; `at` goes 0, 5, 10 and stops at the size.
            const size_t end = std::min(lines.find('\n', at), lines.size());
            result.AddHeaderLine(lines.substr(at, end - at));
            at = end + 1;
        }
        result.bufferBytes = static_cast<size_t>(length);
        // Posted rather than completed here, so the request changes on the main loop. The lambda
        // shares ownership, so the request survives the erase below.
        it->second.queue->Post(
            [request = it->second.request, result = std::move(result)]() mutable {
                request->Complete(std::move(result));
            });
        pending.erase(it);
    }
    // The page allocated all three with malloc and hands them over. `error` is null on success,
    // which free accepts.
    std::free(body);
    std::free(error);
    std::free(headerLines);
}

// Fetch's answer comes through the browser's event loop, which cannot run while the caller blocks,
// so this fails at once; Fetch, built on it, does too.
HttpResult HttpClient::Send(const HttpCall&, const HttpLimits&, const std::atomic<bool>*) {
    HttpResult result;
    result.error = "the browser cannot wait for a download on the game's thread";
    return result;
}

/// The browser runs the transfers side by side itself; this only remembers the queue to post to.
struct HttpClient::Transfers {
    std::shared_ptr<TaskQueue> mainQueue;
};

HttpClient::HttpClient(Engine& engine)
    : m_transfers(std::make_unique<Transfers>(Transfers{engine.mainQueue()})) {}

// Drops this client's transfers and leaves those of others in the shared map. A request aborted
// here is never completed: its isDone stays false.
HttpClient::~HttpClient() {
    auto& pending = PendingRequests();
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->second.owner != this) {
            ++it;
            continue;
        }
        dorvela_http_abort(it->first);
        it = pending.erase(it);
    }
}

// Returns an unfinished request in every case; a refused link also completes through the queue, so
// callers handle both alike. The scheme test is case-sensitive.
std::shared_ptr<HttpRequest> HttpClient::Start(HttpCall call, const HttpLimits& limits) {
    auto request = std::make_shared<HttpRequest>(call.url);
    if (call.url.rfind("http://", 0) != 0 && call.url.rfind("https://", 0) != 0) {
        HttpResult refused;
        refused.error = "only http and https links are fetched";
        m_transfers->mainQueue->Post(
            [request, refused]() mutable { request->Complete(std::move(refused)); });
        return request;
    }
    // The headers cross to JavaScript as one string, which dorvela_http_start splits again at the
    // newlines.
    std::string headerLines;
    for (const std::string& line : call.headers) headerLines += line + "\n";
    const int id = s_nextId++;
    // Without this entry dorvela_http_done would discard the answer.
    PendingRequests()[id] = {request, m_transfers->mainQueue, this};
    // The script copies the address, headers and body before it returns, so these pointers need
    // not outlive the call. A null body means GET; an empty POST still passes a non-null pointer
    // with length 0.
    dorvela_http_start(id, call.url.c_str(), call.post ? call.body.data() : nullptr,
                       static_cast<int>(call.body.size()), headerLines.c_str(),
                       call.keepalive ? 1 : 0, static_cast<double>(limits.maxBodyBytes),
                       static_cast<double>(limits.connectTimeoutMs),
                       static_cast<double>(limits.totalTimeoutMs),
                       static_cast<double>(limits.lowSpeedBytesPerSecond),
                       static_cast<double>(limits.lowSpeedSeconds));
    return request;
}

}  // namespace platform
