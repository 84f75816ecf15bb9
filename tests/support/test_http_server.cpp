/*
 * Serves scripted HTTP answers on the loopback interface, including slow, silent, malformed and
 * wrongly sized ones, and records what clients sent. The accept thread gives each connection its
 * own thread, where Answer reads and records the request, Respond picks the answer for its path
 * and SendBody writes the body. Routes, counts and recorded requests are shared under m_mutex,
 * which is not held while an answer is computed or sent. Each connection carries one request and
 * is then closed. Waits go through Pause or check m_stopping, so the destructor can join the
 * threads.
 */
#include "support/test_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 408:
            return "Request Timeout";
        case 413:
            return "Payload Too Large";
        case 425:
            return "Too Early";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        // The phrase is only informative, so other codes still get a well-formed status line.
        default:
            return "Status";
    }
}

// Each entry is one whole header line without its CRLF, which is added here.
std::string ExtraHeaders(const TestHttpServer::Response& response) {
    std::string lines;
    for (const auto& line : response.headers) lines += line + "\r\n";
    return lines;
}

// Returns false once the client can no longer be written to; MSG_NOSIGNAL keeps that from raising
// SIGPIPE and ending the test process.
bool SendAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

TestHttpServer::Response TestHttpServer::Response::Redirect(std::string location) {
    return Response(302, "", "text/plain", 0, 0, std::move(location));
}

// Only the size is stored and SendBody makes the bytes up. Without an announced length, the client
// learns where the body ends from the closing of the connection.
TestHttpServer::Response TestHttpServer::Response::Stream(size_t bytes, bool announceLength) {
    Response response(200, "", "application/json");
    response.streamedBytes = bytes;
    response.contentLength = announceLength ? kTrueLength : kNoLength;
    return response;
}

// The whole body is sent whatever the header claims: with a 5-byte body and a claim of 100, the
// client gets 5 bytes and then the end of the connection.
TestHttpServer::Response TestHttpServer::Response::LyingLength(std::string body,
                                                               long long claimed) {
    Response response(200, std::move(body), "application/json");
    response.contentLength = claimed;
    return response;
}

// Port 0 lets the kernel choose a free port, which getsockname then reports; the accept thread
// starts only once m_port is set.
TestHttpServer::TestHttpServer(int port) {
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    socklen_t length = sizeof address;
    // A server that could not listen would leave every test waiting for a connection.
    if (m_listener < 0 ||
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 16) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error(std::string("test server cannot listen: ") + std::strerror(errno));
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { AcceptLoop(); });
}

TestHttpServer::~TestHttpServer() {
    m_stopping = true;
    // The accept thread goes first because it appends to m_clients; after that the list can be
    // walked and joined.
    m_thread.join();
    for (auto& client : m_clients) client.join();
    ::close(m_listener);
}

void TestHttpServer::Serve(const std::string& path, Response response) {
    std::lock_guard lock(m_mutex);
    // Respond prefers an answerer over a fixed route, so an old one left here would hide the new
    // response. ServeWith needs no such step for the same reason.
    m_answerers.erase(path);
    m_routes[path] = std::move(response);
}

void TestHttpServer::ServeWith(const std::string& path,
                               std::function<Response(const std::string& body)> answer) {
    std::lock_guard lock(m_mutex);
    m_answerers[path] = std::move(answer);
}

std::string TestHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

// Requests to unknown paths, which get a 404, are counted too.
int TestHttpServer::requestCount(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    auto it = m_counts.find(path);
    return it == m_counts.end() ? 0 : it->second;
}

void TestHttpServer::AcceptLoop() {
    while (!m_stopping) {
        pollfd waiting{m_listener, POLLIN, 0};
        if (::poll(&waiting, 1, 50) <= 0) continue;
        int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0) continue;
        ++m_connections;
        // With a thread for each connection, a held or slow answer does not keep others from being
        // accepted.
        m_clients.emplace_back([this, client] { Answer(client); });
    }
}

// Counts the body bytes handed to the socket; the client may have read fewer.
size_t TestHttpServer::bodyBytesSent(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    auto it = m_sent.find(path);
    return it == m_sent.end() ? 0 : it->second;
}

// Sleeps in 10 ms steps and returns false as soon as the server is stopping, so long delays do not
// hold up the destructor.
bool TestHttpServer::Pause(int ms) const {
    for (int waited = 0; waited < ms; waited += 10) {
        if (m_stopping) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return !m_stopping;
}

namespace {

// True once the client has hung up (or the socket broke).
bool ClientGone(int client) {
    pollfd watch{client, POLLIN, 0};
    if (::poll(&watch, 1, 0) <= 0) return false;
    char byte;
    // The socket is readable both when data waits and when the peer has closed; a peek that yields
    // no byte tells them apart without consuming anything.
    return ::recv(client, &byte, 1, MSG_PEEK | MSG_DONTWAIT) <= 0;
}

}  // namespace

namespace {

size_t ContentLength(const std::string& head) {
    std::string lower = head;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const auto at = lower.find("\r\ncontent-length:");
    // 17 is the length of "\r\ncontent-length:", and strtoul skips the space after it. A head
    // without the header counts as having no body.
    return at == std::string::npos ? 0 : std::strtoul(lower.c_str() + at + 17, nullptr, 10);
}

}  // namespace

std::string TestHttpServer::lastRequestHead(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    auto it = m_requests.find(path);
    // `back()` needs no check for an empty list, because Answer creates the entry and adds its
    // first request under one lock.
    return it == m_requests.end() ? std::string() : it->second.back().first;
}

std::string TestHttpServer::lastRequestBody(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    auto it = m_requests.find(path);
    return it == m_requests.end() ? std::string() : it->second.back().second;
}

std::vector<std::string> TestHttpServer::requestBodies(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> bodies;
    if (auto it = m_requests.find(path); it != m_requests.end())
        for (const auto& request : it->second) bodies.push_back(request.second);
    return bodies;
}

void TestHttpServer::Answer(int client) {
    const int open = ++m_open;
    // Raises the peak without a lock. With 3 open and a peak of 2 it writes 3; if another thread
    // has stored 4 meanwhile, the failed exchange reloads `peak` with 4 and the loop ends.
    for (int peak = m_peakOpen; open > peak && !m_peakOpen.compare_exchange_weak(peak, open);) {
    }
    std::string request;
    char buffer[2048];
    size_t headEnd = std::string::npos;
    while ((headEnd = request.find("\r\n\r\n")) == std::string::npos) {
        ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
    }
    // If the client closed before the blank line, headEnd is npos and everything received becomes
    // the head, with an empty body.
    std::string head = request.substr(0, headEnd);
    std::string body = headEnd == std::string::npos ? std::string() : request.substr(headEnd + 4);
    for (const size_t length = ContentLength(head); body.size() < length;) {
        ssize_t n = ::recv(client, buffer, std::min(sizeof buffer, length - body.size()), 0);
        if (n <= 0) break;
        body.append(buffer, static_cast<size_t>(n));
    }
    std::string path = "/";
    // For "POST /insert?x=1 HTTP/1.1" this takes "/insert?x=1" from between the two spaces, and
    // the cut at '?' below leaves "/insert" as the key for routes and counts.
    if (auto first = head.find(' '); first != std::string::npos)
        path = head.substr(first + 1, head.find(' ', first + 1) - first - 1);
    path = path.substr(0, path.find('?'));
    {
        // Recorded before the answer goes out, so a test that has its answer also finds its
        // request here.
        std::lock_guard lock(m_mutex);
        m_requests[path].emplace_back(head, body);
    }
    Respond(client, path, body);
}

void TestHttpServer::Respond(int client, const std::string& path, const std::string& body) {
    Response response{404, "not found", "text/plain", 0, 0, ""};
    std::function<Response(const std::string&)> answerer;
    {
        std::lock_guard lock(m_mutex);
        ++m_counts[path];
        if (auto it = m_routes.find(path); it != m_routes.end()) response = it->second;
        if (auto it = m_answerers.find(path); it != m_answerers.end()) answerer = it->second;
    }
    // Called on a copy and outside the lock, so an answerer may itself use the server's methods,
    // which lock the same mutex.
    if (answerer) response = answerer(body);
    while (response.held && !m_released && Pause(10)) {
    }
    // A connection stops counting as open as its answer starts: once the client has it, it may
    // open the next one before this thread has closed its side.
    if (response.silent) {
        // Nothing is sent; the connection stays open until the client gives up or the server
        // stops.
        while (!ClientGone(client) && Pause(50)) {
        }
        --m_open;
        ::close(client);
        return;
    }
    Pause(response.delayMs);
    --m_open;
    // A raw reply goes out exactly as given, without a generated head, and is not added to
    // bodyBytesSent.
    if (!response.rawReply.empty()) {
        SendAll(client, response.rawReply.data(), response.rawReply.size());
        ::close(client);
        return;
    }

    const size_t trueLength =
        response.streamedBytes ? response.streamedBytes : response.body.size();
    // Stays empty for a negative value other than kTrueLength, and the Content-Length header is
    // then left out.
    std::string length;
    if (response.contentLength == kTrueLength)
        length = std::to_string(trueLength);
    else if (response.contentLength >= 0)
        length = std::to_string(response.contentLength);
    const std::string head =
        "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) + "\r\n" +
        "Content-Type: " + response.contentType + "\r\n" +
        (length.empty() ? "" : "Content-Length: " + length + "\r\n") +
        (response.location.empty() ? "" : "Location: " + response.location + "\r\n") +
        ExtraHeaders(response) + "Connection: close\r\n\r\n";
    bool sending = true;
    if (response.trickleHead) {
        // One byte every 100 ms, so a head of 90 bytes takes about 9 seconds.
        for (size_t at = 0; sending && at < head.size(); ++at)
            sending = SendAll(client, head.data() + at, 1) && Pause(100);
    } else {
        sending = SendAll(client, head.data(), head.size());
    }
    if (sending) SendBody(client, response, path);
    ::close(client);
}

bool TestHttpServer::SendBody(int client, const Response& response, const std::string& path) {
    // Called after each successful send, so the count grows while a long answer is still under
    // way.
    auto count = [&](size_t bytes) {
        std::lock_guard lock(m_mutex);
        m_sent[path] += bytes;
    };
    if (response.streamedBytes > 0) {
        // Generated on the fly, so a 100 MB answer costs the server one chunk of memory.
        const std::string chunk(64 * 1024, 'a');
        // 100000 bytes go out as chunks of 65536 and 34464.
        for (size_t left = response.streamedBytes; left > 0 && !m_stopping;) {
            const size_t n = std::min(left, chunk.size());
            if (!SendAll(client, chunk.data(), n)) return false;
            count(n);
            left -= n;
        }
        return true;
    }
    const std::string& body = response.body;
    if (response.dripBytesPerSecond <= 0) {
        if (!SendAll(client, body.data(), body.size())) return false;
        count(body.size());
        return true;
    }
    // A slow sender: a few bytes every tenth of a second, until the client gives up.
    size_t chunk = std::max<size_t>(1, static_cast<size_t>(response.dripBytesPerSecond) / 10);
    // At 50 bytes per second each step sends 5 bytes. Rates below 10 are raised to 1 byte a step,
    // since a step of 0 would never reach the end.
    for (size_t at = 0; at < body.size(); at += chunk) {
        const size_t n = std::min(chunk, body.size() - at);
        if (!SendAll(client, body.data() + at, n)) return false;
        count(n);
        if (!Pause(100)) return false;
    }
    return true;
}
