#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace platform {

/// Work posted from worker threads (HTTP, the ad network, file writes) to run on the main loop
/// at the start of the next frame. Game code never sees another thread.
class TaskQueue {
  public:
    void Post(std::function<void()> task);
    /// Runs everything posted so far, in order; called by the main loop only.
    void Drain();
    bool empty() const;

  private:
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_tasks;
};

}  // namespace platform
