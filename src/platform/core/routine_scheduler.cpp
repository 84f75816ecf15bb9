/*
 * Launch takes over a coroutine frame and runs it to its first wait; ResumeDue later checks each
 * stored wait and resumes the routines whose wait is over. Stopping a routine only marks its entry
 * finished, and Compact destroys the frame afterwards. m_passDepth counts the launches and passes
 * on the stack, so that Stop, StopAll and nested launches leave the list's entries in place while
 * an outer call still uses them.
 */
#include "platform/core/routine_scheduler.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/contain.h"
#include "platform/core/engine.h"

namespace platform {

uint64_t StartChildRoutine(Component* owner, uint64_t parentId, Routine child) {
    return Engine::Current().routines().StartChild(owner, parentId, std::move(child));
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    return RoutineHandle{Launch(owner, 0, std::move(routine))};
}

uint64_t RoutineScheduler::StartChild(Component* owner, uint64_t parentId, Routine routine) {
    return Launch(owner, parentId, std::move(routine));
}

uint64_t RoutineScheduler::Launch(Component* owner, uint64_t parentId, Routine routine) {
    // A refused routine is destroyed with the parameter, and a parent awaiting it reads the 0 as
    // "finished at once" and carries on.
    if (!routine.valid() || !owner || !owner->IsAlive()) return 0;
    auto entry = std::make_unique<Entry>();
    entry->id = m_nextId++;
    entry->parent = parentId;
    entry->owner = owner;
    entry->handle = routine.Release();
    entry->handle.promise().owner = owner;
    entry->handle.promise().id = entry->id;
    // The entry lives on the heap, so this reference stays good when the routine launches others
    // and the vector grows.
    Entry& e = *entry;
    m_entries.push_back(std::move(entry));
    ++m_passDepth;
    Resume(e);
    --m_passDepth;
    // Read before Compact, which may free the entry.
    uint64_t id = e.finished ? 0 : e.id;
    if (m_passDepth == 0) Compact();
    return id;
}

// Runs the routine to its next wait, which the awaiter stores in the promise, or to its end. An
// exception was caught into the promise, so it is rethrown inside Contain to be handled there with
// the owner.
void RoutineScheduler::Resume(Entry& entry) {
    entry.running = true;
    entry.handle.resume();
    entry.running = false;
    if (entry.handle.done()) {
        if (auto error = entry.handle.promise().error) {
            Contain(entry.owner.get(), "routine", [&] { std::rethrow_exception(error); });
        }
        entry.finished = true;
    }
}

RoutineScheduler::Entry* RoutineScheduler::FindEntry(uint64_t id) const {
    for (auto& e : m_entries)
        if (e->id == id) return e.get();
    return nullptr;
}

bool RoutineScheduler::IsDue(const Entry& e, bool endOfFrame) const {
    const RoutineWait& w = e.handle.promise().wait;
    const TimeState& t = m_engine.time();
    if (endOfFrame) return w.kind == RoutineWait::Kind::EndOfFrame;
    // A wait begun on frame 10 is not due before frame 11, even WaitForSeconds of 0.
    const bool laterFrame = t.frameCount > w.frame;
    switch (w.kind) {
        case RoutineWait::Kind::Frame:
            return laterFrame;
        case RoutineWait::Kind::GameTime:
            return laterFrame && t.time >= w.until;
        case RoutineWait::Kind::RealTime:
            return laterFrame && t.unscaledTime >= w.until;
        case RoutineWait::Kind::EndOfFrame:
            return false;
        case RoutineWait::Kind::Until: {
            if (!laterFrame) return false;
            bool done = false;
            if (!Contain(e.owner.get(), "WaitUntil", [&] { done = w.predicate && w.predicate(); }))
                return true;  // a throwing predicate ends the wait rather than spinning forever
            return done;
        }
        case RoutineWait::Kind::Child: {
            // A child no longer in the list has finished and been compacted. Children are appended
            // after their parent, so the parent notices the end on a later pass.
            Entry* child = FindEntry(w.child);
            return !child || child->finished;
        }
    }
    return false;
}

void RoutineScheduler::ResumeDue(bool endOfFrame) {
    ++m_passDepth;
    // Fixed up front, so routines started during this pass are not visited until the next one.
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count && i < m_entries.size(); ++i) {
        Entry& e = *m_entries[i];
        // A running entry is already on the stack, and resuming a coroutine that is not suspended
        // is undefined.
        if (e.finished || e.running) continue;
        if (!e.owner) {
            e.finished = true;
            continue;
        }
        if (IsDue(e, endOfFrame)) Resume(e);
    }
    --m_passDepth;
    if (m_passDepth == 0) Compact();
}

// Recurses through the awaited children: stopping 5, which awaits 6, which awaits 7, ends all
// three.
void RoutineScheduler::Finish(Entry& entry) {
    entry.finished = true;
    for (auto& e : m_entries)
        if (e->parent == entry.id && !e->finished) Finish(*e);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (Entry* e = FindEntry(handle.id)) Finish(*e);
    if (m_passDepth == 0) Compact();
}

// Children are started with their parent's owner, so a flat scan catches them too; entries whose
// owner is gone are swept up as well.
void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& e : m_entries)
        if (e->owner.get() == owner || !e->owner) e->finished = true;
    if (m_passDepth == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    Entry* e = FindEntry(handle.id);
    return e && !e->finished;
}

size_t RoutineScheduler::runningCount() const {
    return static_cast<size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](auto& e) { return !e->finished; }));
}

void RoutineScheduler::Compact() {
    // A frame is destroyed only when it is not executing (a routine may stop itself).
    std::vector<Routine::Handle> dead;
    std::erase_if(m_entries, [&](const std::unique_ptr<Entry>& e) {
        if (!e->finished || e->running) return false;
        // Entry does not destroy its frame, so the handle must be saved before the entry goes.
        dead.push_back(e->handle);
        return true;
    });
    for (auto h : dead) h.destroy();  // after erasing: a frame's destructors may start routines
}

void RoutineScheduler::Clear() {
    for (auto& e : m_entries) e->finished = true;
    Compact();
}

}  // namespace platform
