#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Button;
class Slider;
class Text;
}  // namespace platform

namespace Tavrino::CarSystem2D {

class ModifyManager;

/// Ride height front and rear: the sliders move the wheels at once, the apply button stores
/// the heights for the setting price (every time), and closing undoes what was not applied.
class SuspensionUI : public platform::Component {
  public:
    static constexpr const char* kNotEnoughMoney =
        "Yeterli altın olmadığı için süspansiyon ayarları uygulanamadı.";

    platform::Ref<platform::Slider> frontHeight;
    platform::Ref<platform::Slider> rearHeight;
    platform::Ref<platform::Text> priceText;
    platform::Ref<platform::Button> apply;
    /// Slider changes count only once the sliders are set up.
    bool activated = false;

    void SetFrontSuspensionHeight(float height);
    void SetRearSuspensionHeight(float height);
    void SetFrontSuspensionDamping(float damping);
    void SetReadSuspensionDamping(float damping);
    void ApplySuspension();
    void Close();

    void OnEnable() override;

  private:
    ModifyManager* Mods() const;
    void ShowApply(bool visible);
};

}  // namespace Tavrino::CarSystem2D
