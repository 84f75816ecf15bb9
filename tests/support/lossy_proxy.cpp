/*
 * Carries each HTTP request from a client to the upstream server on a thread of its own, and can
 * delay it, hold it or drop its answer on the way. The accept thread starts a Carry for each
 * connection, which reads the request, passes the two hold points around the upstream call and
 * then sends or loses the answer. The hold state is shared under m_mutex and signalled through
 * m_changed, while the plain settings and counters are atomics.
 */
#include "support/lossy_proxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace {

// A send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a peer that has closed
// into an error return instead of a SIGPIPE that would end the test process.
bool SendAll(int fd, const std::string& data) {
    for (size_t at = 0; at < data.size();) {
        const ssize_t n = ::send(fd, data.data() + at, data.size() - at, MSG_NOSIGNAL);
        if (n <= 0) return false;
        at += static_cast<size_t>(n);
    }
    return true;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The head with `name`'s lines taken out (names in lower case).
std::string Without(const std::string& head, const std::string& name) {
    std::string out;
    for (size_t at = 0; at < head.size();) {
        size_t end = head.find("\r\n", at);
        if (end == std::string::npos) end = head.size();
        const std::string line = head.substr(at, end - at);
        // The match is anchored at the start of the line, so removing "connection" leaves a
        // "Proxy-Connection:" line alone. Each kept line ends in CRLF, which lets the caller
        // append a header directly.
        if (Lower(line).rfind(name + ":", 0) != 0) out += line + "\r\n";
        at = end + 2;
    }
    return out;
}

// Reads one request (head and a Content-Length body), answering an Expect: 100-continue.
bool ReadRequest(int client, std::string& head, std::string& body) {
    std::string data;
    char buffer[8192];
    size_t headEnd;
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        data.append(buffer, static_cast<size_t>(n));
    }
    // The head keeps the CRLF of its last header line but not the blank line, so more headers can
    // follow it. Whatever was received after the blank line already belongs to the body.
    head = data.substr(0, headEnd + 2);
    body = data.substr(headEnd + 4);
    const std::string lower = Lower(head);
    const auto lengthAt = lower.find("\r\ncontent-length:");
    // 17 is the length of "\r\ncontent-length:". Lower-casing keeps the length, so the offset
    // found in `lower` also fits `head`.
    const size_t length =
        lengthAt == std::string::npos ? 0 : std::strtoul(head.c_str() + lengthAt + 17, nullptr, 10);
    // A client that sent Expect may hold its body back until it sees this reply, and the loop
    // below would then wait for it.
    if (lower.find("\r\nexpect: 100-continue") != std::string::npos && body.size() < length &&
        !SendAll(client, "HTTP/1.1 100 Continue\r\n\r\n"))
        return false;
    while (body.size() < length) {
        const ssize_t n = ::recv(client, buffer, std::min(sizeof buffer, length - body.size()), 0);
        if (n <= 0) return false;
        body.append(buffer, static_cast<size_t>(n));
    }
    return true;
}

// The store's whole answer to a request sent with Connection: close; empty when it failed.
std::string AskUpstream(int port, const std::string& head, const std::string& body) {
    // Connection: close makes the end of the stream mark the end of the answer, so no response
    // length has to be parsed. Expect is taken out because ReadRequest has dealt with it and the
    // body follows at once.
    const int upstream = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    std::string answer;
    if (upstream >= 0 &&
        ::connect(upstream, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        SendAll(upstream, Without(Without(Without(head, "connection"), "expect"), "keep-alive") +
                              "Connection: close\r\n\r\n" + body)) {
        char buffer[8192];
        for (ssize_t n; (n = ::recv(upstream, buffer, sizeof buffer, 0)) > 0;)
            answer.append(buffer, static_cast<size_t>(n));
    }
    if (upstream >= 0) ::close(upstream);
    return answer;
}

}  // namespace

LossyProxy::LossyProxy(int upstreamPort) : m_upstreamPort(upstreamPort) {
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_listener < 0 ||
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 64) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error(std::string("proxy cannot listen: ") + std::strerror(errno));
    // The address was bound with port 0, so the kernel chose a free port and getsockname reported
    // it.
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { AcceptLoop(); });
}

LossyProxy::~LossyProxy() {
    m_stopping = true;
    m_changed.notify_all();
    m_thread.join();
    // The accept thread is joined first because it appends to m_clients; after that the list can
    // no longer change.
    for (auto& client : m_clients) client.join();
    ::close(m_listener);
}

std::string LossyProxy::Through(const std::string& url) const {
    const size_t hostStart = url.find("://") + 3;
    const size_t pathStart = url.find('/', hostStart);
    return url.substr(0, hostStart) + "127.0.0.1:" + std::to_string(m_port) +
           (pathStart == std::string::npos ? "/" : url.substr(pathStart));
}

void LossyProxy::SetHold(Hold hold) {
    std::lock_guard lock(m_mutex);
    m_hold = hold;
    // With 3 requests counted so far, the hold applies from number 4 on.
    m_holdFrom = m_requests + 1;  // requests already under way go on
}

bool LossyProxy::WaitUntilHeld(std::chrono::seconds limit) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, limit, [this] { return m_held > 0 || m_stopping; }) &&
           m_held > 0;
}

void LossyProxy::Release() {
    std::lock_guard lock(m_mutex);
    m_hold = Hold::None;
    ++m_releases;
    m_changed.notify_all();
}

void LossyProxy::WaitAtHold(Hold point, int request) {
    std::unique_lock lock(m_mutex);
    if (m_hold != point || request < m_holdFrom) return;
    // Waiting for the release count to change, not for m_hold to become None, lets this request go
    // on even if the test sets a new hold right after Release().
    const uint64_t release = m_releases;
    ++m_held;
    m_changed.notify_all();
    m_changed.wait(lock, [&] { return m_releases != release || m_stopping; });
    --m_held;
}

// Sleeps in steps of 10 ms so that a stop is noticed soon; 25 ms becomes three steps, 30 ms. False
// means the proxy is stopping.
bool LossyProxy::Pause(int ms) const {
    for (int waited = 0; waited < ms; waited += 10) {
        if (m_stopping) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return !m_stopping;
}

void LossyProxy::AcceptLoop() {
    while (!m_stopping) {
        pollfd waiting{m_listener, POLLIN, 0};
        // The 50 ms limit brings the loop back to check m_stopping when nobody connects.
        if (::poll(&waiting, 1, 50) <= 0) continue;
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client >= 0) m_clients.emplace_back([this, client] { Carry(client); });
    }
}

void LossyProxy::Carry(int client) {
    std::string head, body;
    if (ReadRequest(client, head, body)) {
        const int number = ++m_requests;
        WaitAtHold(Hold::BeforeStore, number);
        std::string answer;
        if (Pause(m_delayMs)) answer = AskUpstream(m_upstreamPort, head, body);
        WaitAtHold(Hold::AfterStore, number);
        // Read once, so a change from another thread cannot make it zero between the check and the
        // modulo. With 3, the answers to requests 3, 6 and 9 are lost, counted from the proxy's
        // first request.
        const int loseEvery = m_loseEvery;
        if (loseEvery > 0 && number % loseEvery == 0)
            ++m_lost;
        else
            SendAll(client, answer);
    }
    ::close(client);
}
