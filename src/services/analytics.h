#pragma once

#include <string>

#include "platform/core/component.h"

/// Kinds of currency in coin reports; the game only ever moves the soft one (coins).
enum class AcquisitionType { Soft, Premium };

/// The game's reports to the analytics service, each turned into one or more events with fixed
/// names and keys. Class-level only; placing the component does nothing. Reports are fire and
/// forget: they never throw and return nothing, whether or not collection is on.
class Analytics : public platform::Component {
  public:
    static void LogGameStart(const std::string& map);
    /// "game_over" and "level_fail". The run's coins were reported by the wallet as they came
    /// in, so they are not reported again here.
    static void LogGameOver(const std::string& map, const std::string& car, int distance,
                            int earnedCoin);
    static void LogGameComplete(const std::string& map, const std::string& car, int distance);
    static void LogScreen(const std::string& screen);
    static void LogAchivementStep(const std::string& achievement, int level);
    static void LogAchivementComplete(const std::string& achievement);
    static void LogRewardedAdOffer();
    static void LogRewardedAdStart();
    static void LogRewardedAdComplete();

    /// "item_acquired" and "item_spent": sent by the wallet, the one place coins are reported,
    /// with a transaction name of CoinTransaction.
    static void CoinAcquired(AcquisitionType currencyType, const std::string& transaction,
                             int amount);
    static void CoinSpent(const std::string& transaction, int amount);

    /// The custom "map_purchase" and "car_purchase" events that come before the wallet's
    /// "item_spent" of the purchase.
    static void LogPurchaseMap(const std::string& map, int price);
    static void LogPurchaseCar(const std::string& car, int price);

    /// The value sent as "currency_type".
    static const char* CurrencyName(AcquisitionType type);
};
