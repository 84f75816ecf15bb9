/*
 * Holds incoming links in a short first-in, first-out queue; when a fifth arrives before any is
 * taken, the oldest is dropped.
 */
#include "platform/device/incoming_links.h"

#include <deque>

namespace platform {

namespace {

constexpr size_t kKept = 4;

std::deque<std::string>& Queue() {
    // Built on first use, so a Push before main has run finds it ready.
    static std::deque<std::string> links;
    return links;
}

}  // namespace

void IncomingLinks::Push(std::string link) {
    auto& links = Queue();
    links.push_back(std::move(link));
    while (links.size() > kKept) links.pop_front();
}

std::optional<std::string> IncomingLinks::Take() {
    auto& links = Queue();
    if (links.empty()) return std::nullopt;
    std::string link = std::move(links.front());
    links.pop_front();
    return link;
}

bool IncomingLinks::Waiting() {
    return !Queue().empty();
}

}  // namespace platform
