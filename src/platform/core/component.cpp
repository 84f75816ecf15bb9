/*
 * Gives component code short paths to its object, scene and engine. Calls go through m_gameObject,
 * and the timing ones continue through its scene to the engine's routine scheduler or delayed-call
 * list, which take this component as owner. m_gameObject is still null in a component's
 * constructor, so such calls belong in Awake or later.
 */
#include "platform/core/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/core/delayed_calls.h"
#include "platform/core/engine.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/scene.h"

namespace platform {

Component::~Component() = default;

Transform& Component::transform() const {
    return m_gameObject->transform();
}
const std::string& Component::name() const {
    return m_gameObject->name();
}
const std::string& Component::tag() const {
    return m_gameObject->tag();
}
bool Component::CompareTag(std::string_view t) const {
    return m_gameObject->CompareTag(t);
}

// Setting the current value again does nothing; on a real change the scene is told after the flag
// holds the new value.
void Component::SetEnabled(bool value) {
    if (m_enabled == value) return;
    m_enabled = value;
    m_gameObject->scene().OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && m_gameObject->activeInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return m_gameObject->scene().engine().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    m_gameObject->scene().engine().routines().Stop(handle);
}

void Component::StopAllCoroutines() {
    m_gameObject->scene().engine().routines().StopAll(this);
}

// The due time is fixed here: at game time 12 a delay of 0.5 gives 12.5, whatever the game speed
// does later.
void Component::Invoke(std::string operation, std::function<void()> call, float delaySeconds) {
    Engine& engine = m_gameObject->scene().engine();
    engine.delayedCalls().Add(this, std::move(operation), engine.time().time + delaySeconds,
                              std::move(call));
}

void Component::CancelInvoke(std::string_view operation) {
    m_gameObject->scene().engine().delayedCalls().Cancel(this, operation);
}

bool Component::IsInvoking(std::string_view operation) const {
    return m_gameObject->scene().engine().delayedCalls().IsPending(this, operation);
}

// typeid on *this yields the dynamic class. The demangled buffer is malloc'ed, hence std::free; if
// demangling fails, the mangled name is returned.
std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

}  // namespace platform
