#pragma once

#include <memory>
#include <type_traits>

#include "customisation/modify_manager.h"

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class GameObject;
class Sprite;
}  // namespace platform

namespace Tavrino::CarSystem2D {

class ModifyItemUI;
class NeonGroup;
class PaintGroup;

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
        const char* message = "";      ///< popup text when coins are short
        const char* transaction = "";  ///< what a purchase is reported as
        std::unique_ptr<ModifyListGroup> (*group)(ModifyManager& mods) = nullptr;
    };
    /// The group `field` of a car's ModifyManager as a list: what Members::group holds.
    template <class G, platform::Ref<G> ModifyManager::*field>
    static std::unique_ptr<ModifyListGroup> Access(ModifyManager& mods);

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

/// A list over a group of element type `G`: paints are priced per colour and shown as tinted
/// swatches, lights as swatches in their colour; the others show their element's picture.
template <class G>
class GroupAccess : public ModifyListGroup {
  public:
    explicit GroupAccess(G& group) : m_group(group) {}
    int Count() const override { return static_cast<int>(m_group.elements.size()); }
    int CurrentIndex() const override { return m_group.CurrentIndex(); }
    void SetCurrentIndex(int index) override { m_group.SetCurrentIndex(index); }
    bool IsPurchased(int index) const override { return m_group.IsPurchased(index); }
    void SetPurchased(int index, bool value) override { m_group.SetPurchased(index, value); }
    void ApplyUpgrade() override { m_group.ApplyStoredSelection(); }
    void ApplyUpgrade(int index) override { m_group.ApplyUpgrade(index); }

    int Price(int index) const override {
        if constexpr (std::is_same_v<G, PaintGroup>)
            return m_group.pricePerColor;
        else
            return Element(index)->price;
    }
    // A neon tile is the swatch in its light's colour; the "no light" tile has no picture, so
    // it shows the tile's cross.
    std::shared_ptr<platform::Sprite> Sprite(
        int index, const std::shared_ptr<platform::Sprite>& swatch) const override {
        if constexpr (std::is_same_v<G, PaintGroup>)
            return swatch;
        else if constexpr (std::is_same_v<G, NeonGroup>)
            return Element(index)->color ? swatch : nullptr;
        else
            return Element(index)->sprite;
    }
    platform::Color Tint(int index) const override {
        if constexpr (std::is_same_v<G, PaintGroup>)
            return Element(index);
        else if constexpr (std::is_same_v<G, NeonGroup>)
            return Element(index)->color.value_or(platform::Color::white());
        else
            return platform::Color::white();
    }

  private:
    const typename G::Element& Element(int index) const {
        return m_group.elements.at(static_cast<size_t>(index));
    }
    G& m_group;
};

template <class G, platform::Ref<G> ModifyManager::*field>
std::unique_ptr<ModifyListGroup> ModifyListUI::Access(ModifyManager& mods) {
    G* group = (mods.*field).get();
    if (!group) return nullptr;
    return std::make_unique<GroupAccess<G>>(*group);
}

}  // namespace Tavrino::CarSystem2D
