#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

/// An analogue clock of the device's local time; the hands sweep smoothly.
class ClockUI : public platform::Component {
  public:
    static constexpr float MsPerDay = 86400000.0f;
    static constexpr float MsPerHour = 3600000.0f;
    static constexpr float MsPerMinute = 60000.0f;

    platform::Ref<platform::GameObject> minuteHand;
    platform::Ref<platform::GameObject> hourHand;
    platform::Ref<platform::GameObject> secondHand;
    double minute = 0.0;
    double hour = 0.0;
    double second = 0.0;

    void Update() override;
};
