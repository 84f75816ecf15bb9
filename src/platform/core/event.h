#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/object.h"

namespace platform {

/// A multicast notification: any number of handlers, fired in the order they were added.
/// Firing with no handlers does nothing.
///
/// A handler added with its owner (an object or component) lasts as long as the owner: once the
/// owner is destroyed it is never called again and its entry goes, so a listener keeps no
/// handle and removes nothing by hand. A handler added without one stays until it is removed
/// by its handle.
///
/// Firing works on a snapshot: a handler added during Fire waits for the next one, a handler
/// removed during Fire (by an earlier one, or with its owner) is skipped. The event itself must
/// outlive its Fire. Copying an event copies its handler list (the copies fire independently).
template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;
    using Handle = uint64_t;

    /// Adds `handler`; the handle removes it again. An empty handler is not added (handle 0).
    Handle Add(Handler handler) { return Insert(std::move(handler), nullptr); }
    /// Adds `handler` for the life of `owner`; the handle may still remove it earlier.
    Handle Add(const Object& owner, Handler handler) {
        return Insert(std::move(handler), owner.LifeToken());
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
        DropOrphans();
        if (m_entries.empty()) return;
        const std::vector<Entry> snapshot = m_entries;
        for (const Entry& entry : snapshot)
            if (!entry.Orphaned() && Find(entry.handle) != m_entries.end())
                (*entry.handler)(args...);
    }

    /// The handlers that can still be called (those of destroyed owners do not count).
    size_t size() const {
        DropOrphans();
        return m_entries.size();
    }
    bool empty() const { return size() == 0; }

  private:
    struct Entry {
        Handle handle;
        std::shared_ptr<Handler> handler;
        bool owned = false;
        std::weak_ptr<detail::LifeToken> owner;

        bool Orphaned() const {
            if (!owned) return false;
            const auto life = owner.lock();
            return !life || !life->alive;
        }
    };

    Handle Insert(Handler handler, const std::shared_ptr<detail::LifeToken>& owner) {
        if (!handler) return 0;
        DropOrphans();
        Handle handle = m_nextHandle++;
        m_entries.push_back(
            {handle, std::make_shared<Handler>(std::move(handler)), owner != nullptr, owner});
        return handle;
    }
    // Entries are dropped here rather than when their owner dies: the owner does not know the
    // events it listens to, and a handler list only needs to be right when it is read.
    void DropOrphans() const {
        std::erase_if(m_entries, [](const Entry& e) { return e.Orphaned(); });
    }
    typename std::vector<Entry>::const_iterator Find(Handle handle) const {
        return std::find_if(m_entries.begin(), m_entries.end(),
                            [handle](const Entry& e) { return e.handle == handle; });
    }

    mutable std::vector<Entry> m_entries;
    Handle m_nextHandle = 1;
};

}  // namespace platform
