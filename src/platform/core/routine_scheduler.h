#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace platform {

class Component;
class Engine;

/// Runs the engine's routines. A routine belongs to a component and never outlives it; one that
/// throws is logged and ended.
class RoutineScheduler {
  public:
    explicit RoutineScheduler(Engine& engine) : m_engine(engine) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs the routine at once up to its first wait; the handle is empty if it finished there.
    RoutineHandle Start(Component* owner, Routine routine);
    /// Starts a routine awaited by `parentId`; returns its id, or 0 when it finished at once.
    uint64_t StartChild(Component* owner, uint64_t parentId, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t runningCount() const;

    /// Resumes every routine whose wait is over; `endOfFrame` resumes WaitForEndOfFrame waits only.
    void ResumeDue(bool endOfFrame);
    void Clear();

  private:
    struct Entry {
        uint64_t id = 0;
        uint64_t parent = 0;
        Ref<Component> owner;
        Routine::Handle handle;
        bool finished = false;
        bool running = false;
    };
    uint64_t Launch(Component* owner, uint64_t parentId, Routine routine);
    void Resume(Entry& entry);
    bool IsDue(const Entry& entry, bool endOfFrame) const;
    Entry* FindEntry(uint64_t id) const;
    void Finish(Entry& entry);
    void Compact();

    Engine& m_engine;
    std::vector<std::unique_ptr<Entry>> m_entries;
    uint64_t m_nextId = 1;
    int m_passDepth = 0;
};

}  // namespace platform
