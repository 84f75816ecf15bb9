#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace platform

namespace Tavrino::CarSystem2D {

/// One tile of a modification list: picture, price badge, in-use mark, and the buy box it
/// offers itself in. Several tiles may share one buy box; a click binds its button to the
/// clicked tile alone.
class ModifyItemUI : public platform::Component {
  public:
    using Action = std::function<void()>;

    platform::Ref<platform::Image> image;
    /// What the tile shows for an item without a picture of its own (the stock "none" choice).
    std::shared_ptr<platform::Sprite> noPicture;
    platform::Ref<platform::GameObject> priceWrapper;
    platform::Ref<platform::GameObject> used;
    platform::Ref<platform::GameObject> buyBox;
    platform::Ref<platform::Text> priceText;
    platform::Ref<platform::Text> buyBoxPriceText;
    platform::Ref<platform::Button> buyButton;
    bool isPurchased = false;
    int price = 0;
    Action _SuccessfulledPurchasedEvent;
    Action _PurchasedItemOnClick;
    Action _PreviewEvent;
    std::string notEnoughMoneyMessage;
    /// What the wallet reports a purchase of this tile as ("rim_purchased").
    const char* transaction = "";

    ModifyItemUI& SetPrice(int value);
    ModifyItemUI& SetPurchaseStatus(bool value);
    ModifyItemUI& SetSprite(std::shared_ptr<platform::Sprite> sprite, platform::Color color);
    ModifyItemUI& SetUsed(bool isUsed);
    ModifyItemUI& NotEnoughMoney(std::string message);
    ModifyItemUI& Transaction(const char* name);
    ModifyItemUI& PreviewEvent(Action action);
    ModifyItemUI& PurchasedItemOnClick(Action action);
    ModifyItemUI& SuccessfullyPurchasedEvent(Action action);

    /// A bought tile selects; any other previews and takes over the buy button.
    void OnClick();
    /// Pays and runs the purchase callback; short of coins, the popup and nothing else.
    void Buy();

    /// A tile coming into view closes the buy box.
    void OnEnable() override;
};

}  // namespace Tavrino::CarSystem2D
