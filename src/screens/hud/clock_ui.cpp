/*
 * Splits the local time of day into fractional hours, minutes and seconds every frame and turns
 * the hands to match.
 */
#include "screens/hud/clock_ui.h"

#include <cstdint>

#include "platform/device/device_service.h"

void ClockUI::Update() {
    int64_t ms = platform::Device::LocalTimeMilliseconds() % 86400000;
    if (ms < 0) ms += 86400000;  // local times before the epoch
    // At 15:30 the remainder is 12600000 ms, so hour is 3.5 and the hour hand turns to -105
    // degrees.
    hour = static_cast<double>(ms % 43200000) / 3600000.0;
    minute = static_cast<double>(ms % 3600000) / 60000.0;
    second = static_cast<double>(ms % 60000) / 1000.0;
    auto turn = [](platform::GameObject* hand, double degrees) {
        if (hand) hand->transform().SetLocalRotation(static_cast<float>(degrees));
    };
    turn(secondHand.get(), -6.0 * second);
    turn(minuteHand.get(), -6.0 * minute);
    turn(hourHand.get(), -30.0 * hour);
}
