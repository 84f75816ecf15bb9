#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Graphic;
class Slider;
}  // namespace platform

/// The fuel bar: 0 to the selected car's tank capacity, showing what is left. At a quarter of a
/// tank or less it blinks red, and the warning sounds once each time the level falls that low.
class FuelUI : public platform::Component {
  public:
    /// Share of the tank (0..1) at and below which the warning is on.
    static constexpr float kLowShare = 0.25f;

    platform::Ref<platform::Slider> bar;
    /// The bar's fill, tinted while the warning blinks.
    platform::Ref<platform::Graphic> fill;

    /// The warning is on: the tank holds a quarter or less.
    bool IsLow() const { return m_low; }

    void OnEnable() override;
    void Update() override;

  private:
    void ShowWarning(float share);

    bool m_low = false;
};
