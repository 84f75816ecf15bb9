#include "ui/ready_popups.h"

#include <memory>

#include "ads/reklam_script.h"
#include "economy/coin_manager.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "services/analytics.h"
#include "services/coin_transaction.h"
#include "ui/popup_ui.h"

using Tavrino::ButtonType;
using Tavrino::PopupUI;

void ReadyPopups::NotEnoughMoney(const std::string& content) {
    if (!PopupUI::instance) {
        platform::Log::Warning("NotEnoughMoney: no popup window");
        return;
    }
    auto popup = PopupUI::instance->NewPopup(kNotEnoughMoneyTitle,
                                             content.empty() ? kNotEnoughMoneyDefault : content);
    // Readiness counts when the popup is built, not when it comes up.
    if (ReklamScript::RewardedReklamHazirMi()) {
        Analytics::LogRewardedAdOffer();
        popup->NewButton(kFreeCoinsLabel, &ReadyPopups::WatchForFreeCoins, ButtonType::Info);
    }
    // The action is empty because PopupUI closes the popup on any press. This button is added with
    // or without an ad, so the popup can always be answered.
    popup->NewButton(
        kCloseLabel, [] {}, ButtonType::Default);
    popup->Show();
}

void ReadyPopups::WatchForFreeCoins() {
    Analytics::LogRewardedAdStart();
    // One watched ad pays once: a network that reports the reward twice must not pay twice.
    auto paid = std::make_shared<bool>(false);
    // The flag is shared, so copies of this callback see the same one. Each press makes a new
    // flag, so a later ad can pay again.
    ReklamScript::RewardedReklamGoster([paid] {
        if (*paid) return;
        *paid = true;
        GrantFreeCoins();
    });
}

void ReadyPopups::GrantFreeCoins() {
    CoinManager::Earn(kFreeCoins, CoinTransaction::kFreeCoins);
    platform::Log::Info("Reklam kodu eklenecek");
    Analytics::LogRewardedAdComplete();
}
