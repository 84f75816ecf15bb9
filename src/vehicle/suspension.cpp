#include "vehicle/suspension.h"

#include <string>

#include "platform/core/mathf.h"
#include "platform/store/settings_store.h"
#include "vehicle/wheel2d.h"

namespace Tavrino::CarSystem2D {

using platform::Mathf;
using platform::Settings;

// Stored values lie within their bounds; one edited out of them (a huge or infinite height would
// fling the wheel off the car) is read back held to the bounds.
float Suspension::Height() const {
    const std::string key = ID + "h";
    return Settings::HasKey(key)
               ? Mathf::Clamp(Settings::GetFloat(key, height), minHeight, maxHeight)
               : height;
}

void Suspension::SetHeight(float value) {
    Settings::SetFloat(ID + "h", Mathf::Clamp(value, minHeight, maxHeight));
}

float Suspension::Damping() const {
    const std::string key = ID + "d";
    return Settings::HasKey(key)
               ? Mathf::Clamp(Settings::GetFloat(key, damping), minDamping, maxDamping)
               : damping;
}

void Suspension::SetDamping(float value) {
    Settings::SetFloat(ID + "d", Mathf::Clamp(value, minDamping, maxDamping));
}

void Suspension::UpdateSuspension() {
    Wheel2D* target = wheel.get();
    if (!target) return;
    target->height = height;
    target->frequency = damping;
    target->UpdateSuspension();
}

void Suspension::Save() {
    SetHeight(height);
    SetDamping(damping);
}

void Suspension::Reset() {
    height = Height();
    damping = Damping();
}

void Suspension::Awake() {
    // The first run stores the authored values; later runs keep what the player chose.
    if (!Settings::HasKey(ID + "h")) SetHeight(height);
    if (!Settings::HasKey(ID + "d")) SetDamping(damping);
}

void Suspension::OnEnable() {
    height = Height();
    damping = Damping();
    UpdateSuspension();
}

}  // namespace Tavrino::CarSystem2D
