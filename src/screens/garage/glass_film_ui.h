#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Button;
class GameObject;
class Sprite;
class Text;
}  // namespace platform

namespace Tavrino::CarSystem2D {

class GlassFilmGroup;
class ModifyItemUI;

/// The glass film screen: film colours as tiles and a level box; a film is bought per colour
/// and level through the screen's own buy box, and a bought pair is chosen at once.
class GlassFilmUI : public platform::Component {
  public:
    static constexpr const char* kNotEnoughMoney = "Bu cam filmini almak için yeterli altın yok";

    platform::Ref<platform::GameObject> buyBox;
    platform::Ref<platform::Button> buyButton;
    platform::Ref<platform::Text> buyBoxPriceText;
    platform::Ref<platform::GameObject> alphaLevelBox;
    platform::Ref<platform::GameObject> scrollContent;
    platform::Ref<ModifyItemUI> modifyItem;
    std::shared_ptr<platform::Sprite> colorSprite;
    int selectedIndex = 0;

    /// The colour tiles afresh; the level box closes.
    void Build();
    /// Opens the level box for colour `index` at level 0.
    void Choose(int index);
    void SetAlphaLevel(int alphaLevel);
    void Close();

    void Awake() override;
    void OnEnable() override { Build(); }

  private:
    void BuyLevel(int alphaLevel, int price);
    /// Puts the in-use mark on the stored colour's tile, so a choice shows at once.
    void MarkUsedTile();
    GlassFilmGroup* Group() const;

    std::vector<platform::Ref<ModifyItemUI>> m_tiles;  // in colour order
};

}  // namespace Tavrino::CarSystem2D
