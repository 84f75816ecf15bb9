/*
 * Lets the player try window films on the selected car and buy them by darkness level. Build makes
 * a tile for each film; pressing one goes through Choose to SetAlphaLevel, which selects an owned
 * level or previews one still for sale and prepares its buy button. BuyLevel records the purchase
 * and calls SetAlphaLevel again, which then takes the owned path. selectedIndex carries the chosen
 * film between these calls, and Close returns the car to its stored selection.
 */
#include "screens/garage/glass_film_ui.h"

#include "customisation/glass_film_group.h"
#include "customisation/modify_manager.h"
#include "economy/coin_manager.h"
#include "gameplay/car.h"
#include "gameplay/car_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "screens/garage/modify_item_ui.h"
#include "screens/garage/modify_ui.h"
#include "services/analytics.h"
#include "services/coin_transaction.h"
#include "services/utils.h"
#include "ui/ready_popups.h"

namespace Tavrino::CarSystem2D {

void GlassFilmUI::Awake() {
    if (modifyItem) modifyItem->gameObject().SetActive(false);
}

GlassFilmGroup* GlassFilmUI::Group() const {
    Car* car = CarManager::Selected();
    ModifyManager* mods = car ? car->modifyManager() : nullptr;
    return mods ? mods->glassFilmGroup.get() : nullptr;
}

void GlassFilmUI::Build() {
    if (alphaLevelBox) alphaLevelBox->SetActive(false);
    if (!scrollContent || !modifyItem) return;
    const auto children = scrollContent->transform().children();
    // The first child survives a rebuild; whatever follows it is destroyed, so nothing permanent
    // may be placed after it.
    for (size_t i = 1; i < children.size(); ++i) Destroy(children[i]->gameObject());
    m_tiles.clear();
    GlassFilmGroup* group = Group();
    if (!group) return;
    for (size_t i = 0; i < group->elements.size(); ++i) {
        const int index = static_cast<int>(i);
        platform::GameObject& copy =
            gameObject().scene().Instantiate(modifyItem->gameObject(), scrollContent.get());
        auto* tile = copy.GetComponent<ModifyItemUI>();
        if (!tile) continue;
        // The price depends on the darkness level, not the film, so the tile gets none and its
        // price wrapper is hidden.
        tile->SetPrice(0)
            .SetPurchaseStatus(false)
            .SetSprite(colorSprite, group->elements[i])
            .SetUsed(group->CurrentIndex() == index)
            .PreviewEvent([this, index] { Choose(index); });
        if (tile->priceWrapper) tile->priceWrapper->SetActive(false);
        copy.SetActive(true);
        // MarkUsedTile takes a tile's position here as its film index, so tiles must be added in
        // element order.
        m_tiles.emplace_back(tile);
    }
}

void GlassFilmUI::MarkUsedTile() {
    GlassFilmGroup* group = Group();
    if (!group) return;
    for (size_t i = 0; i < m_tiles.size(); ++i)
        if (ModifyItemUI* tile = m_tiles[i].get())
            tile->SetUsed(group->CurrentIndex() == static_cast<int>(i));
}

void GlassFilmUI::Choose(int index) {
    // Set before SetAlphaLevel, which reads it to look up ownership.
    selectedIndex = index;
    if (alphaLevelBox) alphaLevelBox->SetActive(true);
    SetAlphaLevel(0);
}

void GlassFilmUI::SetAlphaLevel(int alphaLevel) {
    GlassFilmGroup* group = Group();
    if (!group || alphaLevel < 0 || alphaLevel >= static_cast<int>(group->levelPrices.size()))
        return;
    const bool bought = group->IsPurchased(selectedIndex, alphaLevel);
    if (buyBox) buyBox->SetActive(!bought);
    if (bought) {
        group->SetCurrentIndex(selectedIndex);
        group->SetCurrentAlphaLevel(alphaLevel);
        group->ApplyUpgrade();
        MarkUsedTile();
        return;
    }
    // Passing the indices shows the film without calling the setters for the current selection,
    // unlike the owned branch above.
    group->ApplyUpgrade(selectedIndex, alphaLevel);
    const int price = group->levelPrices[static_cast<size_t>(alphaLevel)];
    if (buyBoxPriceText) buyBoxPriceText->text = Utils::IntToString(price, 0);
    if (buyButton) {
        // Without this, looking at level 0 and then level 2 would leave both handlers attached,
        // and one press would try to buy both.
        buyButton->onClick.RemoveAllListeners();
        buyButton->onClick.AddListener([this, alphaLevel, price] { BuyLevel(alphaLevel, price); });
    }
}

void GlassFilmUI::BuyLevel(int alphaLevel, int price) {
    if (!CoinManager::Spend(price, CoinTransaction::kGlassFilmPurchased)) {
        ReadyPopups::NotEnoughMoney(kNotEnoughMoney);
        return;
    }
    if (GlassFilmGroup* group = Group()) group->SetPurchased(selectedIndex, alphaLevel, true);
    // The purchase has to be recorded first, or this call would fall into the preview branch
    // again.
    SetAlphaLevel(alphaLevel);
    if (buyBox) buyBox->SetActive(false);
    Build();
    // Build hides the level box, so it is reopened to keep the player on the film just bought.
    if (alphaLevelBox) alphaLevelBox->SetActive(true);
}

void GlassFilmUI::Close() {
    // Takes an unbought preview off the car before the player leaves for the hub.
    if (GlassFilmGroup* group = Group()) group->ApplyStoredSelection();
    ModifyUI::BackToHub(gameObject());
}

}  // namespace Tavrino::CarSystem2D
