#include "support/test_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace {

const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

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

TestHttpServer::TestHttpServer() {
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(m_listener, 16);
    socklen_t length = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { AcceptLoop(); });
}

TestHttpServer::~TestHttpServer() {
    m_stopping = true;
    m_thread.join();
    for (auto& client : m_clients) client.join();
    ::close(m_listener);
}

void TestHttpServer::Serve(const std::string& path, Response response) {
    std::lock_guard lock(m_mutex);
    m_routes[path] = std::move(response);
}

std::string TestHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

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
        m_clients.emplace_back([this, client] { Answer(client); });
    }
}

void TestHttpServer::Answer(int client) {
    std::string request;
    char buffer[2048];
    while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
    }
    std::string path = "/";
    if (auto first = request.find(' '); first != std::string::npos)
        path = request.substr(first + 1, request.find(' ', first + 1) - first - 1);

    Response response{404, "not found", "text/plain", 0, 0, ""};
    {
        std::lock_guard lock(m_mutex);
        ++m_counts[path];
        if (auto it = m_routes.find(path); it != m_routes.end()) response = it->second;
    }
    for (int waited = 0; waited < response.delayMs && !m_stopping; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));

    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) + "\r\n" +
                       "Content-Type: " + response.contentType + "\r\n" +
                       "Content-Length: " + std::to_string(response.body.size()) + "\r\n" +
                       (response.location.empty() ? "" : "Location: " + response.location + "\r\n") +
                       "Connection: close\r\n\r\n";
    bool sending = SendAll(client, head.data(), head.size());
    if (response.dripBytesPerSecond <= 0) {
        if (sending) SendAll(client, response.body.data(), response.body.size());
    } else {
        // A slow sender: a few bytes every tenth of a second, until the client gives up.
        size_t chunk = std::max<size_t>(1, static_cast<size_t>(response.dripBytesPerSecond) / 10);
        for (size_t at = 0; sending && at < response.body.size() && !m_stopping; at += chunk) {
            sending = SendAll(client, response.body.data() + at, std::min(chunk, response.body.size() - at));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    ::close(client);
}
