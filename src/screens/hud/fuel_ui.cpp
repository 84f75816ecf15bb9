/*
 * Shows the selected car's fuel on a slider and warns when it runs low. Enabling clears the
 * warning and fits the bar to the tank; each update then moves the bar and hands the share left to
 * the warning, which picks the fill's tint.
 */
#include "screens/hud/fuel_ui.h"

#include <cmath>

#include "audio/sound_manager.h"
#include "gameplay/car_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"
#include "vehicle/car_controller2d.h"

namespace {
constexpr float kBlinksPerSecond = 2.5f;
constexpr platform::Color kWarningTint = platform::Color(1.0f, 0.25f, 0.2f, 1.0f);

Tavrino::CarSystem2D::CarController2D* SelectedDrive() {
    Car* car = CarManager::Selected();
    return car ? car->controller() : nullptr;
}
}  // namespace

void FuelUI::OnEnable() {
    m_low = false;
    if (fill) fill->color = platform::Color::white();
    auto* drive = SelectedDrive();
    if (!drive || !bar) return;
    bar->SetMinValue(0.0f);
    bar->SetMaxValue(drive->fuel.tankCapacity);
}

void FuelUI::Update() {
    auto* drive = SelectedDrive();
    if (!drive) return;
    if (bar) bar->SetValue(drive->fuel.amount);
    const float capacity = drive->fuel.tankCapacity;
    // A tank without capacity counts as empty, so the warning comes on.
    ShowWarning(capacity > 0.0f ? drive->fuel.amount / capacity : 0.0f);
}

void FuelUI::ShowWarning(float share) {
    const bool low = share <= kLowShare;
    // Only the change from not low to low plays the sound; staying low keeps it quiet.
    if (low && !m_low) {
        SoundManager* sound = SoundManager::instance.get();
        if (sound && sound->lowFuel) sound->lowFuel->Play();
    }
    m_low = low;
    // One blink lasts 0.4 seconds: red for the first 0.2, white for the rest.
    if (!fill) return;
    // Game time: the blink stands still with the game on the pause screen.
    const bool lit = low && std::fmod(platform::Time::time() * kBlinksPerSecond, 1.0f) < 0.5f;
    fill->color = lit ? kWarningTint : platform::Color::white();
}
