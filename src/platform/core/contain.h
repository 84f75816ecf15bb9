#pragma once

#include <exception>
#include <string_view>

namespace platform {

class Component;

/// Logs an exception that escaped `what` ("Update", "Invoke StartLevelFirst") of `component`.
void LogContained(const Component* component, std::string_view what, std::string_view message);

/// Runs `f`, logging anything it throws, so one faulty component never stops the frame.
/// Returns false when it threw.
template <class F>
bool Contain(const Component* component, std::string_view what, F&& f) noexcept {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        LogContained(component, what, e.what());
    } catch (...) {
        LogContained(component, what, "unknown exception");
    }
    return false;
}

}  // namespace platform
