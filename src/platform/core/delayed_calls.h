#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ref.h"

namespace platform {

class Component;

/// Delayed calls of a named operation (Invoke), due at a point of game time.
class DelayedCalls {
  public:
    void Add(Component* owner, std::string operation, double due, std::function<void()> call);
    /// Cancels the owner's calls of `operation`, or all of them when it is empty.
    void Cancel(const Component* owner, std::string_view operation = {});
    bool IsPending(const Component* owner, std::string_view operation) const;
    /// Runs, in due order, every call due at `gameTime` whose owner still exists.
    void RunDue(double gameTime);
    size_t pendingCount() const { return m_calls.size(); }

  private:
    struct Call {
        Ref<Component> owner;
        const Component* ownerKey;
        std::string operation;
        double due;
        uint64_t order;
        std::function<void()> call;
    };
    std::vector<Call> m_calls;
    uint64_t m_nextOrder = 0;
};

}  // namespace platform
