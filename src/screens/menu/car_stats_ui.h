#pragma once

#include <array>
#include <string>

#include "gameplay/car_sheet.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

class Car;

namespace platform {
class GameObject;
class Slider;
class Text;
}  // namespace platform
class UiBuilder;

/// The card of the car on show: its name and four bars (speed, grip, air control, fuel tank)
/// with its upgrades as they stand, each against the best any car reaches fully upgraded, so a
/// full bar is the best there is. It follows the car on show and every upgrade bought at once.
class CarStatsUI : public platform::Component {
  public:
    platform::Ref<platform::Text> nameText;
    std::array<platform::Ref<platform::Slider>, CarSheet::kStats> bars;

    /// The figures of `car` with its upgrades at their stored levels, or all at their last.
    static std::array<float, CarSheet::kStats> FiguresOf(const Car& car, bool fullyUpgraded);
    /// The car on show's figures as shares (0..1) of the best figure any car reaches.
    static std::array<float, CarSheet::kStats> Shares();

    /// Builds the card under `parent`, its top left corner at `position` from `anchor`.
    static CarStatsUI& Build(UiBuilder& ui, platform::GameObject& parent, const char* name,
                             platform::Vector2 anchor, platform::Vector2 position);

    void Update() override;

  private:
    std::string m_shownName;
    std::array<float, CarSheet::kStats> m_shownFigures{};
    bool m_filled = false;
};
