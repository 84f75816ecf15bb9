#include "screens/garage/modify_item_ui.h"

#include <utility>

#include "economy/coin_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/utils.h"
#include "ui/ready_popups.h"

namespace Tavrino::CarSystem2D {

ModifyItemUI& ModifyItemUI::SetPrice(int value) {
    price = value;
    if (priceText) priceText->text = Utils::IntToString(value, 0);
    return *this;
}

ModifyItemUI& ModifyItemUI::SetPurchaseStatus(bool value) {
    isPurchased = value;
    if (priceWrapper) priceWrapper->SetActive(!value);
    return *this;
}

ModifyItemUI& ModifyItemUI::SetSprite(std::shared_ptr<platform::Sprite> sprite,
                                      platform::Color color) {
    if (image) {
        image->sprite = sprite ? std::move(sprite) : noPicture;
        image->color = color;
    }
    return *this;
}

ModifyItemUI& ModifyItemUI::SetUsed(bool isUsed) {
    if (used) used->SetActive(isUsed);
    return *this;
}

ModifyItemUI& ModifyItemUI::Transaction(const char* name) {
    transaction = name;
    return *this;
}

ModifyItemUI& ModifyItemUI::NotEnoughMoney(std::string message) {
    notEnoughMoneyMessage = std::move(message);
    return *this;
}

ModifyItemUI& ModifyItemUI::PreviewEvent(Action action) {
    _PreviewEvent = std::move(action);
    return *this;
}

ModifyItemUI& ModifyItemUI::PurchasedItemOnClick(Action action) {
    _PurchasedItemOnClick = std::move(action);
    return *this;
}

ModifyItemUI& ModifyItemUI::SuccessfullyPurchasedEvent(Action action) {
    _SuccessfulledPurchasedEvent = std::move(action);
    return *this;
}

void ModifyItemUI::OnClick() {
    if (buyBox) buyBox->SetActive(!isPurchased);
    if (buyBoxPriceText) buyBoxPriceText->text = Utils::IntToString(price, 0);
    if (isPurchased) {
        if (_PurchasedItemOnClick) _PurchasedItemOnClick();
        return;
    }
    if (buyButton) {
        buyButton->onClick.RemoveAllListeners();
        platform::Ref<ModifyItemUI> self(this);
        buyButton->onClick.AddListener([self] {
            if (self) self->Buy();
        });
    }
    if (_PreviewEvent) _PreviewEvent();
}

void ModifyItemUI::Buy() {
    // A tile without a purchase offers nothing to buy (the glass colours are bought by level
    // on their screen's own box): no charge, no change.
    if (!_SuccessfulledPurchasedEvent) return;
    if (!CoinManager::Spend(price, transaction)) {
        ReadyPopups::NotEnoughMoney(notEnoughMoneyMessage);
        return;
    }
    // The callback may rebuild the list and so destroy this tile; that lands at the end of
    // the frame, so the steps below still find it whole.
    if (_SuccessfulledPurchasedEvent) _SuccessfulledPurchasedEvent();
    SetPurchaseStatus(true);
    if (buyBox) buyBox->SetActive(false);
}

void ModifyItemUI::OnEnable() {
    if (buyBox) buyBox->SetActive(false);
}

}  // namespace Tavrino::CarSystem2D
