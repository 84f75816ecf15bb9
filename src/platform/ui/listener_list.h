#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace platform {

/// The listeners of a control's event (a click, a value change), run in the order they were
/// added. A listener may add or remove listeners while it runs; those changes take effect from
/// the next Invoke.
template <class... Args>
class ListenerList {
  public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) {
        if (listener) m_listeners.push_back(std::move(listener));
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    size_t listenerCount() const { return m_listeners.size(); }

    void Invoke(Args... args) const {
        const auto snapshot = m_listeners;
        for (const auto& listener : snapshot) listener(args...);
    }

  private:
    std::vector<Listener> m_listeners;
};

}  // namespace platform
