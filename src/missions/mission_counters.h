#pragma once

#include "platform/core/engine_module.h"
#include "platform/core/event.h"

namespace platform {
class Engine;
}

/// The progress counters the missions are measured against. They live in the settings store
/// (never cached) and are raised where things happen: runs, pickups, purchases, payouts, play
/// time. Every setter stores at least 0. One per engine, made by the game's MissionManager:
/// from then on it counts the engine's play notices, once however many listeners there are.
class MissionCounters : public platform::EngineModule {
  public:
    explicit MissionCounters(platform::Engine& engine);

    /// The running engine's counters (made, and listening, on first use).
    static MissionCounters& Current();

    /// A counter that can make a prize ready has changed (the menu's badge listens).
    platform::Event<> progressChanged;

    /// Runs ended with their game-over screen ("tpc").
    static int TotalPlayCount();
    static void SetTotalPlayCount(int value);
    /// Coins picked up on the course ("tc").
    static int TotalCoin();
    static void SetTotalCoin(int value);
    /// Fuel cans picked up ("cfc").
    static int CollectedFuelCount();
    static void SetCollectedFuelCount(int value);
    /// Seconds of play, in tens ("tsl").
    static int TotalSessionLength();
    static void SetTotalSessionLength(int value);
    /// Cars bought ("pcc").
    static int PurchasedCarCount();
    static void SetPurchasedCarCount(int value);
    /// Mission levels paid ("cmc").
    static int CompletedMissionCount();
    static void SetCompletedMissionCount(int value);

    /// The paid-levels counter raised by one (every payout counts).
    static void CountCompletedMissionLevel();
};
