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
    static void LogGameOver(const std::string& map, const std::string& car, int distance,
                            int earnedCoin);
    static void LogGameComplete(const std::string& map, const std::string& car, int distance);
    static void LogScreen(const std::string& screen);
    static void LogAchivementStep(const std::string& achievement, int level);
    static void LogAchivementComplete(const std::string& achievement);
    static void LogRewardedAdOffer();
    static void LogRewardedAdStart();
    static void LogRewardedAdComplete();

    static void CoinAcquired(AcquisitionType currencyType, const std::string& transaction,
                             int amount);
    static void CoinSpent(const std::string& transaction, int amount);

    static void LogPurchaseSuspension(int price);
    static void LogPurchaseRim(int price);
    static void LogPurchaseRimPaint(int price);
    static void LogPurchaseTire(int price);
    static void LogPurchasePaint(int price);
    static void LogPurchaseCaliperPaint(int price);
    static void LogPurchaseRearBumper(int price);
    static void LogPurchaseFrontBumper(int price);
    static void LogPurchaseSpoiler(int price);
    static void LogPurchaseGlassFilm(int price);
    static void LogPurchaseNeon(int price);
    static void LogUpgradeEngine(int price);
    static void LogUpgradeHandling(int price);
    static void LogUpgradeAirControl(int price);
    static void LogPurchaseMap(const std::string& map, int price);
    static void LogPurchaseCar(const std::string& car, int price);

    /// The value sent as "currency_type".
    static const char* CurrencyName(AcquisitionType type);
};
