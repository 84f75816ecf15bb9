#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

#include "missions/mission_kinds.h"

namespace platform {
class ContentNode;
}

/// The game's missions, each measured against one of the MissionCounters.
class MissionManager : public platform::Component {
  public:
    static platform::Ref<MissionManager> instance;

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
    MapPlay erzurumPlayCount;

    /// Fills every slot from missions.json; map missions name their map by `mapName`.
    void LoadContent(const platform::ContentNode& root,
                     const std::vector<platform::Ref<Map>>& maps);

    /// True when any mission's prize is ready (the menu's badge).
    bool HasReadyPrizes() const;

    /// Starts the counting of play (MissionCounters) and the play-time counter.
    void Awake() override;
    /// Adds ten seconds to the play time for every ten seconds of game time.
    platform::Routine SessionLengthCounter();
};
