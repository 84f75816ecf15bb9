/*
 * Runs the garage menu: it switches cars, sells the locked ones and leads to the other screens.
 * The buy and play buttons are worked out afresh in UpdateButtons, which is called after each
 * change of car, after a purchase, when the menu is shown and when the coin balance changes. Most
 * doors go through Swap, which hides the menu and shows the target; Modify instead hands the
 * garage over to a second car spot and shows its screen after a delay.
 */
#include "screens/menu/menu_ui.h"

#include "economy/coin_manager.h"
#include "gameplay/calendar_day.h"
#include "gameplay/car_manager.h"
#include "gameplay/daily_reward.h"
#include "missions/mission_counters.h"
#include "missions/mission_manager.h"
#include "platform/core/mathf.h"
#include "platform/device/device_service.h"
#include "platform/physics/relative_joint2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/menu/bargain_ui.h"
#include "services/analytics.h"
#include "services/coin_transaction.h"
#include "services/our_other_games.h"
#include "services/utils.h"
#include "ui/popup.h"
#include "ui/popup_ui.h"
#include "ui/purchase_burst.h"
#include "ui/ready_popups.h"
#include "ui/ui_controller.h"

namespace {
// Modify uses this both as the delay before the old car is destroyed and as the delay before the
// modify screen appears, so the two stay in step.
constexpr float kModifyHandOver = 1.0f;  // seconds the old car stays while the garage view opens
constexpr platform::Color kUnaffordableTint = platform::Color(0.5f, 0.5f, 0.55f, 1.0f);
}  // namespace

void MenuUI::Awake() {
    MissionCounters::Current().progressChanged.Add(*this,
                                                   [this] { UpdateMissionNotificationStatus(); });
    // Coins can arrive while the garage is up (the free coins of an ad, a refund): the price
    // button and its "eksik" line follow at once.
    WalletNotices::Current().changed.Add(*this, [this](const BalanceChange& change) {
        // Prices here are in coins, so a change in another currency leaves the buttons alone.
        if (change.currency == Currency::Coin) UpdateButtons();
    });
    if (CarManager* cars = CarManager::instance.get(); cars && respawnPoint)
        cars->InstantiateCar(respawnPoint->transform());
    UpdateButtons();
}

void MenuUI::OnEnable() {
    if (quitButton) quitButton->SetActive(platform::Device::CanQuit());
    UpdateMissionNotificationStatus();
    UpdateDailyNotificationStatus();
    UpdateButtons();  // the balance may have changed since the garage was last shown
}

// No selected car counts as not locked, so callers that go on must still cope with a missing car.
bool MenuUI::SelectedCarLocked() const {
    Car* car = CarManager::Selected();
    return car && !car->IsPurchased();
}

// Buy and Play exclude each other: a locked car shows Buy, while an owned car, or no car at all,
// shows Play.
void MenuUI::UpdateButtons() {
    Car* car = CarManager::Selected();
    const bool locked = car && !car->IsPurchased();
    if (platform::Button* b = buy.get()) {
        b->gameObject().SetActive(locked);
        if (auto* label = b->GetComponentInChildren<platform::Text>(true); label && car)
            label->text = Tavrino::Utils::IntToString(car->price, 0);
        // Short of coins: the price button dims (it still says why when pressed).
        const std::string missing = locked ? CoinManager::MissingText(car->price) : std::string();
        // The missing text is empty for an owned or affordable car, which also brings the button
        // back to white and clears the line below it after coins arrive.
        if (auto* face = b->GetComponent<platform::Image>())
            face->color = missing.empty() ? platform::Color::white() : kUnaffordableTint;
        if (missingCoins) missingCoins->text = missing;
    }
    if (platform::Button* p = play.get()) p->gameObject().SetActive(!locked);
}

void MenuUI::UpdateMissionNotificationStatus() {
    if (platform::GameObject* badge = missionNotification.get())
        badge->SetActive(MissionManager::instance && MissionManager::instance->HasReadyPrizes());
}

void MenuUI::UpdateDailyNotificationStatus() {
    // The day is stored first and the reward is asked about that same day, so the badge and the
    // day Update compares against cannot disagree.
    m_dailyBadgeDay = CalendarDay::Today();
    if (platform::GameObject* badge = dailyNotification.get())
        badge->SetActive(DailyReward::On(m_dailyBadgeDay).waiting);
}

void MenuUI::Update() {
    // Catches midnight passing while the garage stays open; on other frames the badge is left as
    // it is.
    if (CalendarDay::Today() != m_dailyBadgeDay) UpdateDailyNotificationStatus();
}

void MenuUI::NextCar() {
    if (CarManager::instance && respawnPoint)
        CarManager::instance->NextCar(respawnPoint->transform());
    UpdateButtons();
}

void MenuUI::PreviousCar() {
    if (CarManager::instance && respawnPoint)
        CarManager::instance->PreviousCar(respawnPoint->transform());
    UpdateButtons();
}

void MenuUI::CarBuy() {
    Car* car = CarManager::Selected();
    // A second press after the purchase ends here, so the car is not charged twice.
    if (!car || car->IsPurchased()) return;
    if (CoinManager::AMOUNT() < car->price) {
        ReadyPopups::NotEnoughMoney("Bu arabayı satın almak için yeterli altın yok.");
        return;
    }
    Analytics::LogPurchaseCar(car->model, car->price);
    CoinManager::Spend(car->price, CoinTransaction::kCarPurchased);
    car->SetIsPurchased(true);
    PurchaseBurst::Celebrate();
    MissionCounters::SetPurchasedCarCount(
        platform::Mathf::AddSaturated(MissionCounters::PurchasedCarCount(), 1));
    // The offer starts at 5 percent, can reach 10 and lasts 5 seconds: on a car of 20000 coins the
    // refund is at most 2000.
    if (BargainUI* bargain = UIController::instance->bargainUI.get())
        bargain->Show(car->price, 10, 5, 5.0f);
    // Has to follow SetIsPurchased, since it reads the purchase state to put Play in the place of
    // Buy.
    UpdateButtons();
}

void MenuUI::Swap(platform::Ref<platform::GameObject>& screen) {
    UIController& ui = *UIController::instance;
    ui.HideUI(ui.menu);
    ui.ShowUI(screen);
}

void MenuUI::Play() {
    Swap(UIController::instance->maps);
}
void MenuUI::Mission() {
    Swap(UIController::instance->mission);
}
void MenuUI::Daily() {
    Swap(UIController::instance->daily);
}
void MenuUI::DailyCourse() {
    Swap(UIController::instance->dailyCourse);
}
void MenuUI::Settings() {
    Swap(UIController::instance->settings);
}

// Returns true for a locked car even when there is no popup to show, so the caller stops either
// way.
bool MenuUI::RefuseLockedCar(const char* body) const {
    if (!SelectedCarLocked()) return false;
    if (Tavrino::PopupUI* popups = Tavrino::PopupUI::instance.get())
        popups->NewPopup("ARABAYI ALMADIN!", body)
            ->NewButton(
                "KAPAT", [] {}, Tavrino::ButtonType::Default)
            .Show();
    return true;
}

void MenuUI::CarUpgrade() {
    if (RefuseLockedCar("Bu arabaya geliştirme yapabilmek için satın almalısın!")) return;
    Swap(UIController::instance->carUpgrade);
}

// Moves the garage to the modification view in steps: the old car is switched off and left to be
// destroyed later, a new copy is put at the garage spot, the camera's joint is tied to the body
// there, and the menu is hidden. The modify screen follows one second later through ShowModifyUI,
// which leaves the camera time to travel.
void MenuUI::Modify() {
    if (RefuseLockedCar("Bu arabaya modifiye yapabilmek için satın almalısın!")) return;
    CarManager& cars = *CarManager::instance;
    if (Car* shown = cars.SelectedCar()) {
        // The new copy stands on the same turntable: the old one leaves the world at once.
        shown->gameObject().SetActive(false);
        Destroy(shown->gameObject(), kModifyHandOver);
    }
    if (garageRespawnPoint) cars.InstantiateCar(garageRespawnPoint->transform());
    if (camJoint && garageCameraPositionRB)
        camJoint->SetConnectedBody(garageCameraPositionRB.get());
    UIController& ui = *UIController::instance;
    ui.HideUI(ui.menu);
    Invoke("ShowModifyUI", &MenuUI::ShowModifyUI, kModifyHandOver);
}

void MenuUI::ShowModifyUI() {
    UIController::instance->ShowUI(UIController::instance->modify);
}

void MenuUI::Share() {
    Swap(UIController::instance->share);
}

void MenuUI::Quit() {
    // OnEnable hides the quit button by this same test; repeating it here makes Quit do nothing on
    // such a device however it is called.
    if (!platform::Device::CanQuit()) return;
    // The quit screen lists the maker's other games; with none to show the game quits at once.
    if (Tavrino::OurOtherGames::GetInstance().lastResponse.games.empty()) {
        platform::Device::Quit();
        return;
    }
    Swap(UIController::instance->quit);
}
