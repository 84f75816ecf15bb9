/*
 * Maps each kind of buzz to a vibration pattern and plays it if the stored switch allows, reading
 * the switch afresh on every pulse.
 */
#include "services/haptics.h"

#include "platform/device/device_service.h"
#include "platform/store/settings_store.h"

namespace {
constexpr const char* kKey = "vibration";
}  // namespace

bool Haptics::IsOn() {
    return platform::Settings::GetInt(kKey, 1) != 0;
}

void Haptics::SetIsOn(bool on) {
    platform::Settings::SetInt(kKey, on ? 1 : 0);
}

void Haptics::Pulse(Kind kind) {
    if (IsOn()) platform::Device::Vibrate(PatternOf(kind));
}

std::vector<int> Haptics::PatternOf(Kind kind) {
    switch (kind) {
        case Kind::Coin:
            return {12};
        case Kind::HardLanding:
            return {70};
        case Kind::Purchase:
            return {30, 60, 30};
    }
    // Reached only by a value outside the enum, which gets an empty pattern.
    return {};
}
