/*
 * Hands tasks from other threads to the thread that calls Drain, with one mutex guarding the list.
 */
#include "platform/core/task_queue.h"

#include <exception>

#include "platform/core/log.h"

namespace platform {

void TaskQueue::Post(std::function<void()> task) {
    std::lock_guard lock(m_mutex);
    m_tasks.push_back(std::move(task));
}

void TaskQueue::Drain() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(m_mutex);
        // Swapping lets tasks run unlocked, so a task may Post without deadlock; what it posts
        // waits for the next Drain.
        tasks.swap(m_tasks);
    }
    for (auto& task : tasks) {
        try {
            task();
        } catch (const std::exception& e) {
            Log::Error(std::string("posted task failed: ") + e.what());
        } catch (...) {
            Log::Error("posted task failed: unknown exception");
        }
    }
}

bool TaskQueue::empty() const {
    std::lock_guard lock(m_mutex);
    return m_tasks.empty();
}

}  // namespace platform
