#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

#include "missions/mission_kinds.h"

namespace platform {
class ContentNode;
}

/// The game's missions and the progress counters they are measured against. The counters live
/// in the settings store and are raised where things happen (runs, pickups, purchases, payouts,
/// play time); every setter stores at least 0.
class MissionManager : public platform::Component {
  public:
    static platform::Ref<MissionManager> instance;
    /// A counter that can make a prize ready has changed (the menu's badge listens).
    static inline platform::Event<> progressChanged;

    FollowMission instagram;
    TotalGamePlay totalGamePlay;
    CompleteMission completeMissionCount;
    PurchasedCar purchasedCarCount;
    CollectFuel collectFuel;
    SessionLength sessionLength;
    CoinCollect coinCollect;
    MapPlay adanaPlayCount;
    MapPlay ankaraPlayCount;
    MapPlay istanbulPlayCount;

    /// Fills every slot from missions.json; map missions name their map by `mapName`.
    void LoadContent(const platform::ContentNode& root,
                     const std::vector<platform::Ref<Map>>& maps);

    /// True when any mission's prize is ready (the menu's badge).
    bool HasReadyPrizes() const;

    static int TotalPlayCount();
    static void SetTotalPlayCount(int value);
    static int TotalCoin();
    static void SetTotalCoin(int value);
    static int CollectedFuelCount();
    static void SetCollectedFuelCount(int value);
    /// Seconds of play, in tens.
    static int TotalSessionLength();
    static void SetTotalSessionLength(int value);
    static int PurchasedCarCount();
    static void SetPurchasedCarCount(int value);
    static int CompletedMissionCount();
    static void SetCompletedMissionCount(int value);

    void Awake() override;
    void OnDestroy() override;
    /// Adds ten seconds to the play time for every ten seconds of game time.
    platform::Routine SessionLengthCounter();

  private:
    void ListenToPlay();

    // Handlers on PlayNotices, removed in OnDestroy.
    platform::Event<int>::Handle m_coinsTaken = 0;
    platform::Event<>::Handle m_fuelCanTaken = 0;
    platform::Event<>::Handle m_runEnded = 0;
    platform::Event<>::Handle m_mapPlayCountChanged = 0;
};
