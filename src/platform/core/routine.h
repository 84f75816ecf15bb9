#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace platform {

/// Awaited in a routine: resume on the next frame.
struct NextFrame {};
/// Awaited in a routine: resume once this many seconds of game time have passed (frozen at
/// game speed 0).
struct WaitForSeconds {
    float seconds = 0.0f;
};
/// Awaited in a routine: resume once this many seconds of real time have passed.
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
};
/// Awaited in a routine: resume after this frame has been drawn (screen capture).
struct WaitForEndOfFrame {};
/// Awaited in a routine: resume on the first frame on which the predicate holds.
struct WaitUntil {
    std::function<bool()> predicate;
};

/// What a suspended routine waits for; read by the RoutineScheduler.
struct RoutineWait {
    enum class Kind { Frame, GameTime, RealTime, EndOfFrame, Until, Child };
    explicit RoutineWait(Kind k = Kind::Frame) : kind(k) {}
    Kind kind;
    double until = 0.0;  // GameTime / RealTime deadline, seconds
    int64_t frame = 0;   // frame on which it suspended
    std::function<bool()> predicate;
    uint64_t child = 0;  // Child: the routine id awaited
};

class Component;
class Routine;
uint64_t StartChildRoutine(Component* owner, uint64_t parentId, Routine child);
double CurrentGameTime();
double CurrentRealTime();
int64_t CurrentFrame();

/// A timed routine: a C++20 coroutine started on a component with StartCoroutine (or on
/// RoutineManager) that may co_await NextFrame, WaitForSeconds, WaitForSecondsRealtime,
/// WaitForEndOfFrame, WaitUntil, another Routine (runs it to its end) or any shared async
/// operation with isDone() (a scene load, an HTTP request).
class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        Component* owner = nullptr;
        uint64_t id = 0;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        auto await_transform(NextFrame) { return Suspend(RoutineWait(RoutineWait::Kind::Frame)); }
        auto await_transform(WaitForSeconds w) {
            RoutineWait rw(RoutineWait::Kind::GameTime);
            rw.until = CurrentGameTime() + w.seconds;
            return Suspend(std::move(rw));
        }
        auto await_transform(WaitForSecondsRealtime w) {
            RoutineWait rw(RoutineWait::Kind::RealTime);
            rw.until = CurrentRealTime() + w.seconds;
            return Suspend(std::move(rw));
        }
        auto await_transform(WaitForEndOfFrame) {
            return Suspend(RoutineWait(RoutineWait::Kind::EndOfFrame));
        }
        auto await_transform(WaitUntil w) {
            RoutineWait rw(RoutineWait::Kind::Until);
            rw.predicate = std::move(w.predicate);
            return Suspend(std::move(rw));
        }
        template <class Op>
        requires requires(const Op& op) {
            { op.isDone() } -> std::convertible_to<bool>;
        }
        auto await_transform(std::shared_ptr<Op> op) {
            RoutineWait rw(RoutineWait::Kind::Until);
            rw.predicate = [op] { return op->isDone(); };
            return Suspend(std::move(rw));
        }
        struct ChildAwaiter;
        /// Awaiting a routine runs it as a child and resumes when it has finished.
        ChildAwaiter await_transform(Routine child);

      private:
        struct SuspendAwaiter {
            promise_type* promise;
            RoutineWait wait;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) {
                wait.frame = CurrentFrame();
                promise->wait = std::move(wait);
            }
            void await_resume() const noexcept {}
        };
        SuspendAwaiter Suspend(RoutineWait w) { return {this, std::move(w)}; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (m_handle) m_handle.destroy();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (m_handle) m_handle.destroy();
    }

    /// Hands the coroutine frame to the scheduler.
    Handle Release() { return std::exchange(m_handle, {}); }
    bool valid() const { return static_cast<bool>(m_handle); }

  private:
    explicit Routine(Handle h) : m_handle(h) {}
    Handle m_handle;
};

struct Routine::promise_type::ChildAwaiter {
    promise_type* parent;
    Routine child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<>) {
        uint64_t childId = StartChildRoutine(parent->owner, parent->id, std::move(child));
        if (childId == 0) return false;  // finished at once: carry on
        parent->wait = RoutineWait(RoutineWait::Kind::Child);
        parent->wait.child = childId;
        return true;
    }
    void await_resume() const noexcept {}
};

inline Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine child) {
    return ChildAwaiter{this, std::move(child)};
}

/// Identifies a started routine for StopCoroutine; 0 is "none".
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace platform
