#pragma once

#include <algorithm>
#include <vector>

namespace platform {

/// The pointers (mouse, fingers) holding one control down. A control that acts while held
/// stays on until the last of them lets go, so a second finger landing on it and the first
/// lifting off leaves it held.
class HeldPointers {
  public:
    /// True when `pointerId` is the first to hold the control.
    bool Add(int pointerId) {
        if (std::find(m_ids.begin(), m_ids.end(), pointerId) != m_ids.end()) return false;
        m_ids.push_back(pointerId);
        return m_ids.size() == 1;
    }
    /// True when `pointerId` held the control and was the last to.
    bool Remove(int pointerId) { return std::erase(m_ids, pointerId) > 0 && m_ids.empty(); }
    /// True when any pointer held the control.
    bool Clear() {
        const bool held = !m_ids.empty();
        m_ids.clear();
        return held;
    }
    bool empty() const { return m_ids.empty(); }

  private:
    std::vector<int> m_ids;
};

}  // namespace platform
