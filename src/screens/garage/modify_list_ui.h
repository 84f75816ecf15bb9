#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class GameObject;
class Sprite;
}  // namespace platform

namespace Tavrino::CarSystem2D {

class ModifyItemUI;
class ModifyManager;

/// What a list screen needs of its group, whatever the element type.
class ModifyListGroup {
  public:
    virtual ~ModifyListGroup() = default;
    virtual int Count() const = 0;
    virtual int CurrentIndex() const = 0;
    virtual void SetCurrentIndex(int index) = 0;
    virtual bool IsPurchased(int index) const = 0;
    virtual void SetPurchased(int index, bool value) = 0;
    /// Shows the stored selection; one that cannot be shown is reported once, not thrown.
    virtual void ApplyUpgrade() = 0;
    virtual void ApplyUpgrade(int index) = 0;
    virtual int Price(int index) const = 0;
    /// The tile picture; paint groups show `swatch` tinted with the colour.
    virtual std::shared_ptr<platform::Sprite> Sprite(
        int index, const std::shared_ptr<platform::Sprite>& swatch) const = 0;
    virtual platform::Color Tint(int index) const = 0;
};

/// One list of the modification area (paints, bumpers, rims, spoiler, tyres, neon): the group's
/// elements as tiles; an unbought tile previews and is offered, a bought one selects, closing
/// puts the stored selection back on the car. The screens differ only by their `Members`.
class ModifyListUI : public platform::Component {
  public:
    struct Members {
        std::string_view screen;  ///< "BodyPaintUI", ...
        const char* message;      ///< popup text when coins are short
        const char* transaction;  ///< what a purchase is reported as
        std::unique_ptr<ModifyListGroup> (*group)(ModifyManager& mods);
    };
    /// Every list screen of the game, in the hub's order.
    static std::span<const Members> Table();
    static const Members* Find(std::string_view screen);

    platform::Ref<platform::GameObject> scrollContent;
    /// The hidden template tile, first child of `scrollContent`.
    platform::Ref<ModifyItemUI> modifyItem;
    /// The swatch of the paint screens.
    std::shared_ptr<platform::Sprite> colorSprite;
    const Members* members = nullptr;

    /// Tiles afresh from the car on show: removes all but the template, then one per element.
    void Build();
    void Close();

    void Awake() override;
    void OnEnable() override { Build(); }

  private:
    void Preview(int index);
    void Select(int index);
    void Bought(int index);
    std::unique_ptr<ModifyListGroup> Group() const;
};

}  // namespace Tavrino::CarSystem2D
