/*
 * Keeps pending calls in one unsorted list and, on RunDue, takes out those whose time has come,
 * sorts them and runs each under Contain.
 */
#include "platform/core/delayed_calls.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/contain.h"

namespace platform {

void DelayedCalls::Add(Component* owner, std::string operation, double due,
                       std::function<void()> call) {
    m_calls.push_back(
        {Ref<Component>(owner), owner, std::move(operation), due, m_nextOrder++, std::move(call)});
}

void DelayedCalls::Cancel(const Component* owner, std::string_view operation) {
    std::erase_if(m_calls, [&](const Call& c) {
        return c.ownerKey == owner && (operation.empty() || c.operation == operation);
    });
}

bool DelayedCalls::IsPending(const Component* owner, std::string_view operation) const {
    return std::any_of(m_calls.begin(), m_calls.end(), [&](const Call& c) {
        return c.ownerKey == owner && c.operation == operation;
    });
}

// Due calls leave m_calls before the first one runs, so a call may Add another without disturbing
// this loop; even with zero delay the new one waits for the next RunDue.
void DelayedCalls::RunDue(double gameTime) {
    std::vector<Call> due;
    std::erase_if(m_calls, [&](Call& c) {
        if (c.due > gameTime) return false;
        due.push_back(std::move(c));
        return true;
    });
    // std::sort is not stable, so calls with equal due times fall back on the order they were
    // added.
    std::sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Call& c : due) {
        // Looked up just before the call, because an earlier call in this batch may have destroyed
        // the owner.
        Component* owner = c.owner.get();
        if (!owner) continue;
        Contain(owner, "Invoke " + c.operation, c.call);
    }
}

}  // namespace platform
