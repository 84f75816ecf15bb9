/*
 * Plays many runs as a player who spends what they earn, printing a row per run and a summary. For
 * each run Play picks a map, lets StartOfDay swap in the course of the day, drives, collects
 * mission prizes, shops and notes milestones; shopping comes after the prizes so that it can spend
 * them. Purchases go through the game's own screens, and gains are found by reading the balance
 * before and after. The car on show is shared state: upgrades are offered and bought for it, so
 * Offers first shows the driven car.
 */
#include "economy_player.h"

#include <climits>
#include <string_view>

#include "customisation/air_control_group.h"
#include "customisation/engine_group.h"
#include "customisation/handling_group.h"
#include "customisation/modify_manager.h"
#include "economy/coin_manager.h"
#include "gameplay/calendar_day.h"
#include "gameplay/car_manager.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/map_manager.h"
#include "missions/mission_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "scenes/daily_course_keeper.h"
#include "screens/garage/car_upgrade_ui.h"
#include "screens/menu/bargain_ui.h"
#include "screens/menu/map_item_ui.h"
#include "screens/menu/maps_ui.h"
#include "screens/menu/menu_ui.h"
#include "screens/side/daily_reward_ui.h"
#include "screens/side/mission_item_ui.h"
#include "sim_steps.h"
#include "ui/popup_ui.h"
#include "ui/ui_controller.h"

namespace {

using Tavrino::CarSystem2D::CarUpgradeUI;
using Tavrino::CarSystem2D::ModifyManager;

// A player's time in the garage, on the map list and the game-over screen per run, on top of
// the game's own clock (which already counts the loading pauses and the ads watched).
constexpr double kMenuSecondsPerRun = 20.0;
// Indexed by chain number. Offers, BuyUpgrade and NoteMilestones use the same numbers (0 is the
// engine), so the order cannot change here alone.
constexpr const char* kChainNames[] = {"engine", "handling", "air control"};
// Bounds the rounds in Shop, those spent on free coins included, so a visit comes to an end
// however many offers follow.
constexpr int kMaxPurchasesPerVisit = 100;
// A player short of coins asks for free ones a few times a visit at most.
constexpr int kFreeCoinsPerVisit = 3;
// A rewarded ad runs its countdown well within a minute.
constexpr int64_t kAdWatchFrames = 3600;

struct Chain {
    int price = 0;
    bool available = false;
};

// A null group and a chain with no next level both give a Chain that is not available, so callers
// need a single test and must not read the price without it.
template <class Group>
Chain NextOf(const Group* group) {
    const auto* next = group ? group->Next() : nullptr;
    return next ? Chain{next->price, true} : Chain{};
}

template <class Mission>
bool TakeIfReady(Mission& mission) {
    if (!mission.PrizeIsReady()) return false;
    mission.GivePrize();
    return true;
}

// Pads to `width` characters as shown, counting each UTF-8 character once.
std::string Pad(const std::string& text, size_t width) {
    // Masking with 0xC0 leaves 0x80 for UTF-8 continuation bytes, which are skipped: "İstanbul" is
    // 9 bytes long but counts as 8.
    size_t shown = 0;
    for (unsigned char c : text) shown += (c & 0xC0) != 0x80;
    return text + std::string(shown < width ? width - shown : 0, ' ');
}

Car* ShownCar() {
    return CarManager::Selected();
}

}  // namespace

EconomyPlayer::EconomyPlayer(platform::Engine& engine, const SimRun::Options& options)
    : m_engine(engine), m_options(options) {}

// A day length of 0 or less leaves daily visits off, because StartOfDay then returns at once.
// nextDay may be empty; it is called for each new day after the first.
void EconomyPlayer::ComeBackDaily(double hoursPerDay, std::function<void()> nextDay) {
    m_dayHours = hoursPerDay;
    m_nextDay = std::move(nextDay);
}

// Returns the coins claimed. map is changed only when a new day starts and there is a course of
// the day; otherwise the caller's choice stands.
int EconomyPlayer::StartOfDay(int run, Map*& map) {
    // Runs count from 1, so run - 1 of them are over. With 2-hour days the first day is due at 0
    // h, the second at 2 h and the third at 4 h. One call starts one day at most.
    if (!(m_dayHours > 0.0) || HoursPlayed(run - 1) < m_dayHours * m_days) return 0;
    if (m_days++ > 0 && m_nextDay) m_nextDay();
    platform::Scene& scene = m_engine.scene();
    // The course of the day is built again at once, not on the keeper's next check.
    if (auto* keeper = scene.FindObjectOfType<DailyCourseKeeper>(true))
        keeper->Build(CalendarDay::Today());
    const int before = CoinManager::AMOUNT();
    if (auto* reward = scene.FindObjectOfType<DailyRewardUI>(true)) reward->Claim();
    const int claimed = CoinManager::AMOUNT() - before;
    m_dailyCoins += claimed;
    if (Map* daily = MapManager::instance->dailyCourse.get()) map = daily;
    return claimed;
}

// Searches from the end of the garage list, so the owned car with the highest index is driven. Car
// 0 is the fallback and is not asked whether it was bought.
int EconomyPlayer::DrivenCar() const {
    const auto& cars = CarManager::instance->carList;
    for (int i = static_cast<int>(cars.size()) - 1; i > 0; --i)
        if (cars[static_cast<size_t>(i)]->IsPurchased()) return i;
    return 0;
}

// The order of the list is the order of wishes: the cheapest next upgrade of the driven car, then
// the first locked map, then the first locked car. Shop takes the first one it can pay for, so
// moving a block changes how the whole simulated economy unfolds.
std::vector<EconomyPlayer::Offer> EconomyPlayer::Offers() {
    const int driven = DrivenCar();
    ShowCar(driven);
    std::vector<Offer> offers;
    if (ModifyManager* groups = ShownCar() ? ShownCar()->modifyManager() : nullptr) {
        const Chain chains[] = {NextOf(groups->engineGroup.get()),
                                NextOf(groups->handlingGroup.get()),
                                NextOf(groups->airControlGroup.get())};
        int cheapest = -1;
        // The strict comparison keeps the earlier chain on equal prices: 500, 300 and 300 pick
        // index 1, handling.
        for (int i = 0; i < 3; ++i)
            if (chains[i].available && (cheapest < 0 || chains[i].price < chains[cheapest].price))
                cheapest = i;
        if (cheapest >= 0) {
            const int level = cheapest == 0   ? groups->engineGroup->CurrentIndex()
                              : cheapest == 1 ? groups->handlingGroup->CurrentIndex()
                                              : groups->airControlGroup->CurrentIndex();
            // The label names the level being bought, counted from 1, while CurrentIndex counts
            // from 0: at index 0 the offer reads "engine 2".
            offers.push_back({Kind::Upgrade, cheapest, chains[cheapest].price,
                              ShownCar()->model + " " + kChainNames[cheapest] + " " +
                                  std::to_string(level + 2)});
        }
    }
    const auto& maps = MapManager::instance->maps;
    for (size_t i = 0; i < maps.size(); ++i)
        if (!maps[i]->IsPurchased()) {
            // The index is the place in the full map list, which BuyMap uses to find the map
            // again. Just the first locked map is offered, whatever later ones cost.
            offers.push_back({Kind::Map, static_cast<int>(i), maps[i]->price, maps[i]->mapName});
            break;
        }
    const auto& cars = CarManager::instance->carList;
    for (size_t i = 0; i < cars.size(); ++i)
        if (!cars[i]->IsPurchased()) {
            offers.push_back({Kind::Car, static_cast<int>(i), cars[i]->price, cars[i]->model});
            break;
        }
    return offers;
}

// A round buys one thing at most and then asks for fresh offers, since a purchase changes both the
// balance and the next step of a chain.
std::vector<EconomyPlayer::Offer> EconomyPlayer::Shop() {
    std::vector<Offer> bought;
    // Counts the asks, not the coins received. The test below raises it after comparing, so three
    // asks go through and a fourth ends the visit without opening the popup.
    int freeCoinsAsked = 0;
    for (int round = 0; round < kMaxPurchasesPerVisit; ++round) {
        const int coins = CoinManager::AMOUNT();
        const std::vector<Offer> offers = Offers();
        const Offer* pick = nullptr;
        // The first affordable offer wins, not the cheapest: with 900 coins and offers at 1200,
        // 800 and 500, the one at 800 is bought.
        for (const Offer& offer : offers)
            if (offer.price <= coins) {
                pick = &offer;
                break;
            }
        if (!pick) {
            // Short of everything: the first thing wanted, asked for anyway, brings up the
            // not-enough-coins popup; its free coins, when an ad is there, go towards it.
            if (!m_options.doubleCoins || offers.empty() ||
                freeCoinsAsked++ >= kFreeCoinsPerVisit || !TakeFreeCoins(offers.front()))
                break;
            continue;
        }
        // A purchase the game refused (it did not take the price) ends the visit.
        if (!Buy(*pick) || CoinManager::AMOUNT() != coins - pick->price) break;
        bought.push_back(*pick);
    }
    // A refused car purchase leaves that car on show, so the driven one is put back.
    ShowCar(DrivenCar());
    return bought;
}

// wanted must cost more than the player holds, or the call to Buy below would really buy it; Shop
// calls this when no offer is affordable. True means that the balance has risen.
bool EconomyPlayer::TakeFreeCoins(const Offer& wanted) {
    Tavrino::PopupUI* popups = Tavrino::PopupUI::instance.get();
    if (!popups) return false;
    const int before = CoinManager::AMOUNT();
    Buy(wanted);
    auto* window = popups->popup ? popups->popup->GetComponent<platform::CanvasGroup>() : nullptr;
    // The buttons are pressed only after the popup is up, accepts input and has faded in
    // completely.
    if (!window || !SimSteps::RunUntil(m_engine, [&] {
            return popups->IsShowed() && window->acceptsInput && window->alpha == 1.0f;
        }))
        return false;
    auto& input = m_engine.Module<platform::UISystem>();
    // Finds a button by its visible label, so the Turkish texts below must match the popup's
    // letter for letter; a reworded label makes press return false. Each button in the list needs
    // a Text in or under it, as the lookup result is used directly.
    auto press = [&](const std::string& label) {
        for (auto& copy : popups->buttons)
            if (copy && copy->GetComponentInChildren<platform::Text>(true)->text == label)
                return input.TapControl(*copy);
        return false;
    };
    // Without a free-coins button the popup is closed and waited out, and the false return ends
    // the shopping visit.
    if (!press("ÜCRETSİZ ALTIN")) {
        press("KAPAT");
        SimSteps::RunUntil(m_engine, [&] { return !popups->IsShowed(); });
        return false;
    }
    // Counted at the tap, before the coins arrive, so an ad that pays nothing within the wait is
    // in the total too.
    ++m_freeCoinsTaken;
    return SimSteps::RunUntil(
        m_engine, [&] { return CoinManager::AMOUNT() > before; }, kAdWatchFrames);
}

// True means the purchase was asked for, not that it went through. Shop compares the balance with
// the price to learn that.
bool EconomyPlayer::Buy(const Offer& offer) {
    switch (offer.kind) {
        case Kind::Upgrade:
            return BuyUpgrade(offer.index);
        case Kind::Map:
            return BuyMap(offer.index);
        case Kind::Car:
            return BuyCar(offer.index);
    }
    return false;
}

// The upgrade screen's buy actions, on the car on show, as its rows' buttons call them.
bool EconomyPlayer::BuyUpgrade(int chain) {
    auto* screen = UIController::instance->carUpgrade->GetComponent<CarUpgradeUI>();
    Car* car = ShownCar();
    if (!screen || !car) return false;
    // Set on each call, since another car may have come on show since the last upgrade was bought.
    screen->modifyManager = car->modifyManager();
    if (chain == 0) screen->EngineUpgrade();
    if (chain == 1) screen->HandlingUpgrade();
    if (chain == 2) screen->AirControlUpgrade();
    return true;
}

// A tap on the map list's tile of a locked map buys it.
bool EconomyPlayer::BuyMap(int index) {
    auto* list = UIController::instance->maps->GetComponent<MapsUI>();
    MapItemUI* tile = list ? list->mapItemUI.get() : nullptr;
    if (!tile) return false;
    // One tile serves for any map: it is pointed at the wanted one first, then its tap handler is
    // called directly.
    tile->SetMap(*MapManager::instance->maps[static_cast<size_t>(index)]);
    tile->OnPointerTap(platform::PointerEventData{});
    return true;
}

// The garage's buy button on the car on show; the bargain offer it opens is closed untouched.
bool EconomyPlayer::BuyCar(int index) {
    // CarBuy takes no index, so the wanted car has to be on show before the call.
    ShowCar(index);
    MenuUI* menu = UIController::instance->menu->GetComponent<MenuUI>();
    if (!menu) return false;
    menu->CarBuy();
    UIController& ui = *UIController::instance;
    if (BargainUI* bargain = ui.bargainUI.get()) {
        // Waiting for the queue to empty gives the bargain window time to open before its state is
        // read. The second wait lets it close, so the next purchase does not start under it.
        SimSteps::RunUntil(m_engine, [&] { return ui.queue.empty(); });
        if (bargain->gameObject().activeSelf()) bargain->Close();
        SimSteps::RunUntil(m_engine,
                           [&] { return ui.queue.empty() && !bargain->gameObject().activeSelf(); });
    }
    return true;
}

void EconomyPlayer::ShowCar(int index) {
    SimSteps::ShowCar(m_engine, index);
}

int EconomyPlayer::CollectPrizes() {
    MissionManager* m = MissionManager::instance.get();
    if (!m) return 0;
    const int before = CoinManager::AMOUNT();
    // A payout raises the completed-missions counter, which may make that mission ready too.
    for (bool paid = true; paid;) {
        // Passes repeat until one pays nothing. A collectFuel prize in the first pass may make
        // completeMissionCount ready, whose turn has gone by; the second pass then takes it.
        paid = false;
        // The |= evaluates its right side even when paid is already true, so one payout does not
        // skip the missions after it, as || would.
        paid |= TakeIfReady(m->totalGamePlay);
        paid |= TakeIfReady(m->completeMissionCount);
        paid |= TakeIfReady(m->purchasedCarCount);
        paid |= TakeIfReady(m->collectFuel);
        paid |= TakeIfReady(m->sessionLength);
        paid |= TakeIfReady(m->coinCollect);
        paid |= TakeIfReady(m->adanaPlayCount);
        paid |= TakeIfReady(m->ankaraPlayCount);
        paid |= TakeIfReady(m->istanbulPlayCount);
        paid |= TakeIfReady(m->erzurumPlayCount);
    }
    return CoinManager::AMOUNT() - before;
}

Map& EconomyPlayer::ChooseMap() const {
    Map* best = nullptr;
    int bestScore = INT_MIN;
    for (auto& map : MapManager::instance->maps) {
        if (!map->IsPurchased()) continue;
        auto last = m_lastEarned.find(map.get());
        // A map not yet in m_lastEarned gets the highest score, so a newly bought one is tried
        // before the known ones. After that its latest earnings count, not its best, and one poor
        // run can send the player elsewhere.
        const int score = last == m_lastEarned.end() ? INT_MAX : last->second;
        // On a tie the later map in the list wins, so of two untried maps the later one is driven
        // first.
        if (score >= bestScore) {
            best = map.get();
            bestScore = score;
        }
    }
    return best ? *best : *MapManager::instance->maps.front();
}

void EconomyPlayer::NoteMilestones(int run, const std::vector<Offer>& bought) {
    const int lastCar = static_cast<int>(CarManager::instance->carList.size()) - 1;
    for (const Offer& offer : bought) {
        if (offer.kind == Kind::Upgrade && offer.index == 0 && !m_milestones.firstEngine)
            m_milestones.firstEngine = run;
        if (offer.kind == Kind::Map && !m_milestones.firstMap) m_milestones.firstMap = run;
        // Car 0 counts as owned from the start, so the first car bought is the second one owned.
        if (offer.kind == Kind::Car && !m_milestones.secondCar) m_milestones.secondCar = run;
        if (offer.kind == Kind::Car && offer.index == lastCar) {
            m_milestones.lastCar = run;
            m_milestones.lastCarHours = HoursPlayed(run);
        }
        // Prices are weighed against income that includes the run just played: a step of 3000 at
        // 1500 a run scores 2.0. Zero income is skipped, as it would divide by zero.
        const double income = RecentIncome();
        if (offer.kind == Kind::Upgrade && income > 0.0 &&
            offer.price / income > m_milestones.dearestStepRuns) {
            m_milestones.dearestStepRuns = offer.price / income;
            m_milestones.dearestStep = offer.what + " on run " + std::to_string(run);
        }
    }
}

// Averages the last three runs, or fewer at the start: after 100, 200, 600 and 700 the answer is
// (200 + 600 + 700) / 3 = 500.
double EconomyPlayer::RecentIncome() const {
    const size_t n = std::min<size_t>(m_incomes.size(), 3);
    if (n == 0) return 0.0;
    double sum = 0.0;
    for (size_t i = m_incomes.size() - n; i < m_incomes.size(); ++i) sum += m_incomes[i];
    return sum / static_cast<double>(n);
}

// Adds 20 s of menus per run to the clock: 7000 s after 10 runs makes 7200 s, or 2.0 hours. The
// clock is read at the moment of the call, so runs must be the number finished by then.
double EconomyPlayer::HoursPlayed(int runs) const {
    return (m_engine.time().unscaledTime + kMenuSecondsPerRun * runs) / 3600.0;
}

std::string EconomyPlayer::BestDistances() const {
    std::string text;
    for (auto& map : MapManager::instance->maps)
        text += (text.empty() ? "" : " ") + map->mapName + " " + std::to_string(map->MaxDistance());
    return text;
}

void EconomyPlayer::Play(int runs, std::FILE* out) {
    // The widths here repeat those of the row printed in the loop; change both together or the
    // columns drift apart.
    std::fprintf(out, "%s\n",
                 (Pad("run", 4) + Pad("map", 14) + Pad("car", 8) + Pad("dist", 6) + Pad("end", 8) +
                  Pad("earned", 7) + Pad("x2", 3) + Pad("prizes", 7) + Pad("held", 7) +
                  Pad("bought", 44) + "best per map")
                     .c_str());
    for (int run = 1; run <= runs; ++run) {
        Map* chosen = &ChooseMap();
        const int claimed = StartOfDay(run, chosen);
        Map& map = *chosen;
        nlohmann::ordered_json report = SimRun(m_engine, m_options, map, DrivenCar()).Play();
        const int earned = report["coins_earned"].get<int>();
        m_markCoins += GamePlayManager::instance->ledger().Coins(RunCoins::Mark);
        m_doubledRuns += report["doubled"].get<bool>() ? 1 : 0;
        // Earnings on the course of the day are not remembered, so they have no say in what
        // ChooseMap picks next.
        if (&map != MapManager::instance->dailyCourse.get()) m_lastEarned[&map] = earned;
        m_gameSeconds += report["game_seconds"].get<double>();
        // The daily reward was claimed before the run but is counted with its prizes, and so also
        // in the income. That income is stored before shopping because NoteMilestones averages it.
        const int prizes = claimed + CollectPrizes();
        m_incomes.push_back(earned + prizes);
        const std::vector<Offer> bought = Shop();
        NoteMilestones(run, bought);
        std::string list;
        for (const Offer& offer : bought) list += (list.empty() ? "" : ", ") + offer.what;
        std::fprintf(
            out, "%s\n",
            (Pad(std::to_string(run), 4) + Pad(report["map"].get<std::string>(), 14) +
             Pad(report["car"].get<std::string>(), 8) +
             Pad(std::to_string(report["distance"].get<int>()), 6) +
             Pad(report["end"].get<std::string>(), 8) + Pad(std::to_string(earned), 7) +
             Pad(report["doubled"].get<bool>() ? "x2" : "", 3) + Pad(std::to_string(prizes), 7) +
             Pad(std::to_string(CoinManager::AMOUNT()), 7) + Pad(list.empty() ? "-" : list, 44) +
             BestDistances())
                .c_str());
        // Flushed after each run, so the rows of a long session can be read while it goes on.
        std::fflush(out);
    }
    PrintSummary(out, runs);
}

void EconomyPlayer::PrintSummary(std::FILE* out, int runs) const {
    auto on = [](const std::optional<int>& run) {
        return run ? "run " + std::to_string(*run) : std::string("never");
    };
    // Stays empty until the last car is bought, so the summary then reads "never" with no hours
    // behind it.
    char lastCarTime[32] = "";
    if (m_milestones.lastCar)
        std::snprintf(lastCarTime, sizeof lastCarTime, " (%.1f h)", m_milestones.lastCarHours);
    std::fprintf(
        out,
        "first engine level: %s; first map: %s; second car: %s; last car: %s%s\n"
        "dearest upgrade step: %.1f runs of income (%s)\n"
        "rewarded ads watched: %d doubled runs, %d free coins\n"
        "time played: %.1f h (%.0f s driving, %.0f s on the game's clock with loading and ads, "
        "%.0f s in menus)\n",
        on(m_milestones.firstEngine).c_str(), on(m_milestones.firstMap).c_str(),
        on(m_milestones.secondCar).c_str(), on(m_milestones.lastCar).c_str(), lastCarTime,
        m_milestones.dearestStepRuns,
        m_milestones.dearestStep.empty() ? "none bought" : m_milestones.dearestStep.c_str(),
        m_doubledRuns, m_freeCoinsTaken, HoursPlayed(runs), m_gameSeconds,
        m_engine.time().unscaledTime, kMenuSecondsPerRun * runs);
    // m_days rises only in StartOfDay, so this line appears when daily visits were turned on and
    // at least one day began.
    if (m_days > 0)
        std::fprintf(out,
                     "days: %d (a new one every %.1f h of play): %d coins of daily rewards, %d of "
                     "the course of the day's marks\n",
                     m_days, m_dayHours, m_dailyCoins, m_markCoins);
}
