#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Button;
class Slider;
class Sprite;
class Text;
}  // namespace platform

/// The settings screen: music, effects and vehicle volume sliders over 0..1, and the way to
/// the missions screen.
class SettingsUI : public platform::Component {
  public:
    platform::Ref<platform::Slider> music;
    platform::Ref<platform::Slider> sound;
    platform::Ref<platform::Slider> vehicle;
    /// What the switches read: "AÇIK" or "KAPALI".
    static constexpr const char* kOn = "AÇIK";
    static constexpr const char* kOff = "KAPALI";
    /// The vibration switch's label.
    platform::Ref<platform::Text> vibrationLabel;
    /// The ghost switch's label (the best run's ghost on the courses).
    platform::Ref<platform::Text> ghostLabel;
    /// The switches themselves and their faces: green while on, slate while off, each with its
    /// pressed-in picture.
    platform::Ref<platform::Button> vibrationSwitch, ghostSwitch;
    struct Face {
        std::shared_ptr<platform::Sprite> rest, pressed;
    };
    Face switchOn, switchOff;

    void SetMusicVolume(float value);
    void SetSoundVolume(float value);
    void SetVehicleSoundVolume(float value);
    /// Flips the stored vibration switch; turned on, the phone buzzes once to show it works.
    void ToggleVibration();
    /// Flips the stored ghost switch; it shows from the next run.
    void ToggleGhost();
    /// Back to the main menu.
    void Close();
    /// On to the missions screen.
    void Mission();

    /// Shows the stored volumes without running the sliders' actions (that would write them back).
    void Awake() override;
    /// Puts each switch's face right once it is let go (a held button shows its pressed face).
    void LateUpdate() override;

  private:
    void ShowSwitches();
    void ShowFace(platform::Button* button, bool on) const;
};
