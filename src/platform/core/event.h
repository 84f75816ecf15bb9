#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

/// A multicast notification: any number of handlers, added and removed by handle, fired in the
/// order they were added. Firing with no handlers does nothing.
///
/// Firing works on a snapshot: a handler added during Fire waits for the next one, a handler
/// removed during Fire (by an earlier one) is skipped. The event itself must outlive its Fire.
/// Copying an event copies its handler list (the copies fire independently).
template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;
    using Handle = uint64_t;

    /// Adds `handler`; the handle removes it again. An empty handler is not added (handle 0).
    Handle Add(Handler handler) {
        if (!handler) return 0;
        Handle handle = m_nextHandle++;
        m_entries.push_back({handle, std::make_shared<Handler>(std::move(handler))});
        return handle;
    }
    Handle operator+=(Handler handler) { return Add(std::move(handler)); }

    /// False when `handle` was not (or no longer) added.
    bool Remove(Handle handle) {
        auto it = Find(handle);
        if (it == m_entries.end()) return false;
        m_entries.erase(it);
        return true;
    }
    void Clear() { m_entries.clear(); }

    void Fire(Args... args) const {
        if (m_entries.empty()) return;
        const std::vector<Entry> snapshot = m_entries;
        for (const Entry& entry : snapshot)
            if (Find(entry.handle) != m_entries.end()) (*entry.handler)(args...);
    }

    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

  private:
    struct Entry {
        Handle handle;
        std::shared_ptr<Handler> handler;
    };
    typename std::vector<Entry>::const_iterator Find(Handle handle) const {
        return std::find_if(m_entries.begin(), m_entries.end(),
                            [handle](const Entry& e) { return e.handle == handle; });
    }

    std::vector<Entry> m_entries;
    Handle m_nextHandle = 1;
};

}  // namespace platform
