/*
 * Fills a map tile from its map and acts on taps. SetMap stores the map that OnPointerTap later
 * reads back: a locked one is paid for and the tile filled again, an open one becomes the selected
 * map and its run starts.
 */
#include "screens/menu/map_item_ui.h"

#include "economy/coin_manager.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/map_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/analytics.h"
#include "services/coin_transaction.h"
#include "services/utils.h"
#include "ui/purchase_burst.h"
#include "ui/ready_popups.h"
#include "ui/ui_controller.h"

// Parts that are not set are skipped, and the tile returns itself so that calls can be chained.
MapItemUI& MapItemUI::SetMap(Map& target) {
    map = &target;
    if (image) image->sprite = target.sprite;
    if (nameText) nameText->text = target.mapName;
    if (lockObj) lockObj->SetActive(!target.IsPurchased());
    if (priceText) priceText->text = Tavrino::Utils::IntToString(target.price, 0);
    if (bestText) bestText->text = BestDistanceText(target.MaxDistance());
    return *this;
}

std::string MapItemUI::BestDistanceText(int metres) {
    return metres > 0 ? "EN İYİ " + Tavrino::Utils::IntToString(metres, 0) + " m" : std::string();
}

void MapItemUI::OnPointerTap(const platform::PointerEventData&) {
    Map* target = map.get();
    if (!target) return;
    if (!target->IsPurchased()) {
        // A balance equal to the price is enough. This return comes before the spending, so a
        // refused tap leaves coins and lock as they were.
        if (CoinManager::AMOUNT() < target->price) {
            ReadyPopups::NotEnoughMoney("Bu haritayı açmak için yeterli altın yok.");
            return;
        }
        Analytics::LogPurchaseMap(target->mapName, target->price);
        CoinManager::Spend(target->price, CoinTransaction::kMapPurchased);
        target->SetIsPurchased(true);
        PurchaseBurst::Celebrate();
        SetMap(*target);  // the lock goes; a second tap starts the run
        return;
    }
    MapManager::instance->selectedMap = target;
    UIController& ui = *UIController::instance;
    ui.HideUI(ui.maps);
    GamePlayManager::instance->StartLevel(false);
}
