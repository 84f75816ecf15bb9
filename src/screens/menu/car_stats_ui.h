#pragma once

#include <array>

#include "gameplay/car_sheet.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

class Car;

namespace platform {
class Slider;
class Text;
}  // namespace platform

/// The garage's card of the car on display: its name and four bars (power, grip, air control,
/// fuel tank), each against the best of all cars on sale, so a full bar is the best there is.
class CarStatsUI : public platform::Component {
  public:
    platform::Ref<platform::Text> nameText;
    std::array<platform::Ref<platform::Slider>, CarSheet::kStats> bars;

    /// The selected car's figures as shares (0..1) of the best figure among every car.
    static std::array<float, CarSheet::kStats> Shares();

    void Update() override;

  private:
    const Car* m_shown = nullptr;  // the prototype the card shows; prototypes live with the scene
    bool m_filled = false;
};
