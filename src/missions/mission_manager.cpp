/*
 * Fills the missions from a content tree, tells whether one of them has a prize ready, and keeps
 * the play-time total growing. LoadContent hands each mission to ReadCommon for the shared fields,
 * then sets what is particular to its kind: the url of instagram and the Map of the four map
 * missions. Awake publishes the instance and starts the coroutine, whose additions go to
 * MissionCounters rather than to the missions held here.
 */
#include "missions/mission_manager.h"

#include <algorithm>

#include "missions/mission_counters.h"
#include "platform/content/content_node.h"
#include "platform/core/mathf.h"

platform::Ref<MissionManager> MissionManager::instance;

namespace {

template <class T>
void ReadCommon(Mission<T>& mission, const platform::ContentNode& node) {
    mission.log = node.Bool("log", true);
    mission.name = node["name"].String();
    mission.prefsKey = node["prefsKey"].String();
    auto levels = node["levels"];
    levels.ExpectArray();
    // Without this, a second load would append its levels to those of the first.
    mission.levels.clear();
    for (size_t i = 0; i < levels.size(); ++i) {
        T level;
        level.prize = levels[i]["prize"].Int(0);
        // Decided at compile time, so level types other than RequiredValue need no `required`
        // member.
        if constexpr (std::is_same_v<T, RequiredValue>)
            level.required = levels[i]["required"].Int(1);
        mission.levels.push_back(level);
    }
}

platform::Ref<Map> FindMap(const platform::ContentNode& node,
                           const std::vector<platform::Ref<Map>>& maps) {
    std::string name = node["map"].String();
    for (auto& map : maps)
        if (map && map->mapName == name) return map;
    // No return follows, so this relies on Fail not coming back.
    node["map"].Fail("names no map of maps.json");
}

}  // namespace

void MissionManager::LoadContent(const platform::ContentNode& root,
                                 const std::vector<platform::Ref<Map>>& maps) {
    ReadCommon(instagram, root["instagram"]);
    instagram.url = root["instagram"]["url"].String();
    ReadCommon(totalGamePlay, root["totalGamePlay"]);
    ReadCommon(completeMissionCount, root["completeMissionCount"]);
    ReadCommon(purchasedCarCount, root["purchasedCarCount"]);
    ReadCommon(collectFuel, root["collectFuel"]);
    ReadCommon(sessionLength, root["sessionLength"]);
    ReadCommon(coinCollect, root["coinCollect"]);
    struct MapSlot {
        const char* key;
        // A reference, so the loop, which copies each slot, still fills the manager's own member.
        MapPlay& mission;
    };
    for (MapSlot slot :
         {MapSlot{"adanaPlayCount", adanaPlayCount}, MapSlot{"ankaraPlayCount", ankaraPlayCount},
          MapSlot{"istanbulPlayCount", istanbulPlayCount},
          MapSlot{"erzurumPlayCount", erzurumPlayCount}}) {
        ReadCommon(slot.mission, root[slot.key]);
        slot.mission.map = FindMap(root[slot.key], maps);
    }
}

bool MissionManager::HasReadyPrizes() const {
    return instagram.PrizeIsReady() || totalGamePlay.PrizeIsReady() ||
           completeMissionCount.PrizeIsReady() || purchasedCarCount.PrizeIsReady() ||
           collectFuel.PrizeIsReady() || sessionLength.PrizeIsReady() ||
           coinCollect.PrizeIsReady() || adanaPlayCount.PrizeIsReady() ||
           ankaraPlayCount.PrizeIsReady() || istanbulPlayCount.PrizeIsReady() ||
           erzurumPlayCount.PrizeIsReady();
}

void MissionManager::Awake() {
    instance = this;
    MissionCounters::Current();
    StartCoroutine(SessionLengthCounter());
}

platform::Routine MissionManager::SessionLengthCounter() {
    for (;;) {
        // The wait comes first, so an unfinished stretch is not counted: 25 seconds of play add
        // 20.
        co_await platform::WaitForSeconds{10.0f};
        // Saturating, so a huge total stays at its limit instead of overflowing.
        MissionCounters::SetTotalSessionLength(
            platform::Mathf::AddSaturated(MissionCounters::TotalSessionLength(), 10));
    }
}
