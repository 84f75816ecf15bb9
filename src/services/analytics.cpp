/*
 * Turns the game's reports into named events and hands them to the engine's AnalyticsService. The
 * public methods build a standard or custom event, either directly or through SendLevel,
 * SendRewarded and SendCoins, and every event leaves through Send, which logs a thrown
 * std::exception as a warning. The two reports that end a run also ask for an upload, after their
 * events have been logged. Nothing is kept between calls.
 */
#include "services/analytics.h"

#include <cstdint>

#include "platform/analytics/analytics_service.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace {

using platform::AnalyticsEvent;

void Send(const AnalyticsEvent& event) {
    // Reports never fail towards the caller, not even without a running engine.
    try {
        // The module lookup sits inside the try as well, so a throw from Current() or Module is
        // caught just like one from LogEvent.
        platform::Engine::Current().Module<platform::AnalyticsService>().LogEvent(event);
    } catch (const std::exception& e) {
        platform::Log::Warning("analytics event '" + event.name + "' not sent: " + e.what());
    }
}

// A run has ended: what it reported leaves now rather than at the next batch.
void SendRunEnd() {
    // Stays silent, unlike Send: both callers log their events first, so a missing engine has
    // already left its warnings.
    try {
        platform::Engine::Current().Module<platform::AnalyticsService>().FlushUpload();
    } catch (const std::exception&) {
        // no engine: nothing to send
    }
}

void SendLevel(const char* name, const std::string& map) {
    Send(AnalyticsEvent::Standard(name).Add("level_name", map));
}

void SendRewarded(const char* name) {
    Send(AnalyticsEvent::Standard(name).Add("rewarded", true));
}

// The amount goes out as given; the event name, not a sign, tells coins gained from coins spent.
// Every int fits a double exactly, so the conversion loses nothing.
void SendCoins(const char* name, AcquisitionType type, const std::string& transaction, int amount) {
    Send(AnalyticsEvent::Standard(name)
             .Add("currency_type", Analytics::CurrencyName(type))
             .Add("transaction_context", transaction)
             .Add("amount", static_cast<double>(amount))
             .Add("item_id", "coin"));
}

}  // namespace

const char* Analytics::CurrencyName(AcquisitionType type) {
    // Anything other than Premium counts as soft.
    return type == AcquisitionType::Premium ? "premium" : "soft";
}

void Analytics::LogGameStart(const std::string& map) {
    SendLevel("level_start", map);
}

void Analytics::LogGameOver(const std::string& map, const std::string& car, int distance,
                            int earnedCoin) {
    // The custom event carries the details of the run, while the standard one below names only the
    // course.
    Send(AnalyticsEvent::Custom("game_over")
             .Add("map", map)
             .Add("car", car)
             .Add("distance", static_cast<int32_t>(distance))
             .Add("earned_coin", static_cast<int32_t>(earnedCoin)));
    SendLevel("level_fail", map);
    // Must stay last: an event logged after the flush would wait for the next batch.
    SendRunEnd();
}

void Analytics::LogGameComplete(const std::string& map, const std::string& car, int distance) {
    Send(AnalyticsEvent::Custom("game_complete")
             .Add("map", map)
             .Add("car", car)
             .Add("distance", static_cast<int32_t>(distance)));
    SendLevel("level_complete", map);
    SendRunEnd();
}

void Analytics::LogScreen(const std::string& screen) {
    Send(AnalyticsEvent::Standard("screen_visit").Add("screen_name", screen));
}

void Analytics::LogAchivementStep(const std::string& achievement, int level) {
    Send(AnalyticsEvent::Standard("achievement_step")
             .Add("step_index", static_cast<int32_t>(level))
             .Add("achievement_id", achievement));
}

void Analytics::LogAchivementComplete(const std::string& achievement) {
    Send(AnalyticsEvent::Standard("achievement_unlocked").Add("achievement_id", achievement));
}

void Analytics::LogRewardedAdOffer() {
    SendRewarded("ad_offer");
}
void Analytics::LogRewardedAdStart() {
    SendRewarded("ad_start");
}
void Analytics::LogRewardedAdComplete() {
    SendRewarded("ad_complete");
}

void Analytics::CoinAcquired(AcquisitionType currencyType, const std::string& transaction,
                             int amount) {
    SendCoins("item_acquired", currencyType, transaction, amount);
}

void Analytics::CoinSpent(const std::string& transaction, int amount) {
    // Spending takes no currency from the caller and is always reported as soft.
    SendCoins("item_spent", AcquisitionType::Soft, transaction, amount);
}

void Analytics::LogPurchaseMap(const std::string& map, int price) {
    Send(AnalyticsEvent::Custom("map_purchase")
             .Add("map", map)
             .Add("price", static_cast<int32_t>(price)));
}

void Analytics::LogPurchaseCar(const std::string& car, int price) {
    Send(AnalyticsEvent::Custom("car_purchase")
             .Add("car", car)
             .Add("price", static_cast<int32_t>(price)));
}
