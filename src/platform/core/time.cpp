/*
 * Forwards clock reads to the current engine's TimeState, so an engine must be current; the free
 * functions return doubles where Time narrows to float.
 */
#include "platform/core/time.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace platform {

namespace {
TimeState& State() {
    return Engine::Current().time();
}
}  // namespace

float Time::timeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale becomes 0, so game time cannot be made to run backwards here.
    State().timeScale = std::max(0.0f, scale);
}
float Time::deltaTime() {
    const TimeState& t = State();
    // The same call thus suits both updates: by default it gives 0.02 inside a fixed step.
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return State().fixedDeltaTime;
}
float Time::time() {
    return static_cast<float>(State().time);
}
float Time::unscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
int64_t Time::frameCount() {
    return State().frameCount;
}

double CurrentGameTime() {
    return State().time;
}
double CurrentRealTime() {
    return State().unscaledTime;
}
int64_t CurrentFrame() {
    return State().frameCount;
}

}  // namespace platform
