#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace Tavrino::CarSystem2D {

class ModifyManager;

/// The performance screen: the level reached and the next level's price of engine (shown as top
/// speed), handling and air control on the car on show, and a buy action per row.
class CarUpgradeUI : public platform::Component {
  public:
    /// The texts of one row, and its buy button's face.
    struct UpgradeItem {
        platform::Ref<platform::Text> price;
        platform::Ref<platform::Text> progress;
        /// What the next level does, after the level shown: "→ 3/5: +8 % hız"; empty at the
        /// last level.
        platform::Ref<platform::Text> delta;
        /// "1.250 altın eksik" while the balance is short of the next price, on its badge,
        /// which shows only then.
        platform::Ref<platform::Text> missing;
        platform::Ref<platform::GameObject> missingBadge;
        /// Dimmed while the next level is out of reach.
        platform::Ref<platform::Image> buyFace;
    };

    /// "→ 3/5: +8 % hız": the next level of `levels` (it follows the row's "2/5") and the gain
    /// from `now` to `next` in whole percent of `what`.
    static std::string StepText(int nextLevel, int levels, float now, float next, const char* what);

    static constexpr const char* kCompleted = "TAMAMLANDI";
    static constexpr const char* kEngineMessage =
        "Maksimum hızı yükseltmek için yeterli altına sahip değilsin.";
    static constexpr const char* kAirControlMessage =
        "Hakimiyeti yükseltmek için yeterli altına sahip değilsin.";
    static constexpr const char* kHandlingMessage =
        "Yol tutuşunu yükseltmek için yeterli altına sahip değilsin.";

    UpgradeItem engine;
    UpgradeItem handling;
    UpgradeItem airControl;
    /// The groups of the car on show, taken when the screen is enabled.
    platform::Ref<ModifyManager> modifyManager;

    /// Rows read "level/levels" and the next price, or "TAMAMLANDI" at the last level.
    void UpdateView();
    /// Buy the next level: silent at the last level, the not-enough-coins popup when short.
    void EngineUpgrade();
    void AirControlUpgrade();
    void HandlingUpgrade();
    /// Back to the garage menu.
    void Garage();

    void Awake() override;
    void OnEnable() override;

  private:
    template <class Group>
    void Buy(Group* group, const char* message, const char* transaction);
};

}  // namespace Tavrino::CarSystem2D
