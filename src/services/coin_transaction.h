#pragma once

/// Why coins came or went: the "transaction_context" of the wallet's coin reports.
struct CoinTransaction {
    // Coins in.
    static constexpr const char* kPickup = "pickup";        ///< picked up on the course
    static constexpr const char* kDistance = "distance";    ///< a distance milestone of a run
    static constexpr const char* kTrick = "trick";          ///< a flip or a long flight
    static constexpr const char* kDoubling = "extra_coin";  ///< a run's coins doubled for an ad
    static constexpr const char* kFreeCoins = "free_coin";  ///< the free coins of a watched ad
    static constexpr const char* kMissionPrize = "mission_prize";
    static constexpr const char* kRefund = "refund";  ///< the bargain's refund on a bought car
    static constexpr const char* kDailyReward = "daily_reward";  ///< the calendar's prize of a day
    /// A mark of the course of the day, passed for the first time that day.
    static constexpr const char* kDailyMark = "daily_mark";
    /// What an install held when its analytics first started.
    static constexpr const char* kStartingCoins = "starting_coins";
    /// The development aid and the soak's top-ups.
    static constexpr const char* kDeveloper = "developer";

    // Coins out (a modification list's purchase is named in its entry of the modification
    // area's table).
    static constexpr const char* kCarPurchased = "car_purchased";
    static constexpr const char* kMapPurchased = "map_purchased";
    static constexpr const char* kGlassFilmPurchased = "glass_film_purchased";
    static constexpr const char* kSuspensionPurchased = "suspension_purchased";
    static constexpr const char* kEngineUpgraded = "engine_upgraded";
    static constexpr const char* kHandlingUpgraded = "handling_upgraded";
    static constexpr const char* kAirControlUpgraded = "air_control_upgraded";
};
