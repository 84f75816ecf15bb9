#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "platform/core/object.h"

namespace platform {

/// Thrown when game code goes through a Ref whose target is gone; the dispatcher contains it.
class MissingReferenceError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

/// A weak handle to an object or component that reads as null once its target is destroyed.
/// Components hold these instead of raw pointers to anything they do not own.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_target(target), m_life(target ? target->LifeToken() : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    /// The target, or null once it has been destroyed.
    T* get() const { return m_life && m_life->alive ? m_target : nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return get() != nullptr; }

    void reset() {
        m_target = nullptr;
        m_life.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    T& Checked() const {
        T* p = get();
        if (!p)
            throw MissingReferenceError(
                "the referenced object has been destroyed or was never set");
        return *p;
    }

    T* m_target = nullptr;
    std::shared_ptr<detail::LifeToken> m_life;
};

}  // namespace platform
