/*
 * Keeps the mission counters in the settings store and fills the mission slots from content. Play
 * events arrive through PlayNotices, and each handler adds to a stored counter or passes the
 * change on. Missions read the same counters back through the static getters, so progress outlives
 * any one manager. Some setters also fire progressChanged to tell listeners that a prize may be
 * ready. Awake claims the shared instance and starts listening; OnDestroy undoes both.
 */
#include "missions/mission_manager.h"

#include <algorithm>

#include "gameplay/play_notices.h"
#include "platform/content/content_node.h"
#include "platform/core/mathf.h"
#include "platform/store/settings_store.h"

using platform::Settings;

platform::Ref<MissionManager> MissionManager::instance;

// Mission::GivePrize calls this last, after the paid mark is stored, so listeners to the
// progressChanged it fires already see the level as paid.
void CountCompletedMissionLevel() {
    MissionManager::SetCompletedMissionCount(
        platform::Mathf::AddSaturated(MissionManager::CompletedMissionCount(), 1));
}

namespace {

void StoreCounter(const char* key, int value) {
    // Negative values are stored as 0, so a counter never starts below zero for the next level.
    Settings::SetInt(key, std::max(value, 0));
}

// Counters that can make a prize ready light the menu's badge at once.
void StoreBadgeCounter(const char* key, int value) {
    // Stored before the event fires, so a listener that asks HasReadyPrizes reads the new value.
    StoreCounter(key, value);
    MissionManager::progressChanged.Fire();
}

template <class T>
void ReadCommon(Mission<T>& mission, const platform::ContentNode& node) {
    mission.log = node.Bool("log", true);
    mission.name = node["name"].String();
    mission.prefsKey = node["prefsKey"].String();
    auto levels = node["levels"];
    levels.ExpectArray();
    // Loading again replaces the levels instead of appending to them.
    mission.levels.clear();
    for (size_t i = 0; i < levels.size(); ++i) {
        T level;
        level.prize = levels[i]["prize"].Int(0);
        // Decided at compile time: FollowLevel has no `required` member, so an ordinary if would
        // not compile for it.
        if constexpr (std::is_same_v<T, RequiredValue>)
            level.required = levels[i]["required"].Int(1);
        mission.levels.push_back(level);
    }
}

platform::Ref<Map> FindMap(const platform::ContentNode& node,
                           const std::vector<platform::Ref<Map>>& maps) {
    std::string name = node["map"].String();
    // Empty refs are skipped, and the first map with a matching name wins.
    for (auto& map : maps)
        if (map && map->mapName == name) return map;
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
    // Holds a reference, so although the loop copies each slot, ReadCommon and the map assignment
    // still write to the manager's own members.
    struct MapSlot {
        const char* key;
        MapPlay& mission;
    };
    for (MapSlot slot :
         {MapSlot{"adanaPlayCount", adanaPlayCount}, MapSlot{"ankaraPlayCount", ankaraPlayCount},
          MapSlot{"istanbulPlayCount", istanbulPlayCount}}) {
        ReadCommon(slot.mission, root[slot.key]);
        slot.mission.map = FindMap(root[slot.key], maps);
    }
}

bool MissionManager::HasReadyPrizes() const {
    return instagram.PrizeIsReady() || totalGamePlay.PrizeIsReady() ||
           completeMissionCount.PrizeIsReady() || purchasedCarCount.PrizeIsReady() ||
           collectFuel.PrizeIsReady() || sessionLength.PrizeIsReady() ||
           coinCollect.PrizeIsReady() || adanaPlayCount.PrizeIsReady() ||
           ankaraPlayCount.PrizeIsReady() || istanbulPlayCount.PrizeIsReady();
}

int MissionManager::TotalPlayCount() {
    return Settings::GetInt("tpc", 0);
}
void MissionManager::SetTotalPlayCount(int value) {
    StoreBadgeCounter("tpc", value);
}
int MissionManager::TotalCoin() {
    return Settings::GetInt("tc", 0);
}
void MissionManager::SetTotalCoin(int value) {
    // Stored without firing progressChanged, as is the fuel count, so a pickup in the middle of a
    // run does not notify the listeners.
    StoreCounter("tc", value);
}
int MissionManager::CollectedFuelCount() {
    return Settings::GetInt("cfc", 0);
}
void MissionManager::SetCollectedFuelCount(int value) {
    StoreCounter("cfc", value);
}
int MissionManager::TotalSessionLength() {
    return Settings::GetInt("tsl", 0);
}
void MissionManager::SetTotalSessionLength(int value) {
    StoreBadgeCounter("tsl", value);
}
int MissionManager::PurchasedCarCount() {
    return Settings::GetInt("pcc", 0);
}
void MissionManager::SetPurchasedCarCount(int value) {
    StoreBadgeCounter("pcc", value);
}
int MissionManager::CompletedMissionCount() {
    return Settings::GetInt("cmc", 0);
}
void MissionManager::SetCompletedMissionCount(int value) {
    StoreBadgeCounter("cmc", value);
}

// The newest manager takes over as instance. From then on the handlers of an older one still run,
// but their instance check makes them do nothing.
void MissionManager::Awake() {
    instance = this;
    ListenToPlay();
    StartCoroutine(SessionLengthCounter());
}

// The counters are stored, not per manager: only the current instance counts, so a second
// manager alive for a moment (a scene load) does not count a pickup twice.
void MissionManager::ListenToPlay() {
    using platform::Mathf;
    m_coinsTaken = PlayNotices::coinsTaken.Add([this](int amount) {
        // The saturating add holds a huge total at the int limit instead of letting it overflow.
        if (instance == this) SetTotalCoin(Mathf::AddSaturated(TotalCoin(), amount));
    });
    m_fuelCanTaken = PlayNotices::fuelCanTaken.Add([this] {
        if (instance == this) SetCollectedFuelCount(Mathf::AddSaturated(CollectedFuelCount(), 1));
    });
    m_runEnded = PlayNotices::runEnded.Add([this] {
        if (instance == this) SetTotalPlayCount(Mathf::AddSaturated(TotalPlayCount(), 1));
    });
    m_mapPlayCountChanged = PlayNotices::mapPlayCountChanged.Add([this] {
        // The map stores its own play count, so there is nothing to add here, only the change to
        // announce.
        if (instance == this) progressChanged.Fire();
    });
}

void MissionManager::OnDestroy() {
    // Cleared only while it still points here; a newer manager that has taken over must stay
    // reachable.
    if (instance == this) instance.reset();
    // The handlers capture `this`, and PlayNotices is static and outlives the manager, so a
    // handler left behind would be called on a destroyed object.
    PlayNotices::coinsTaken.Remove(m_coinsTaken);
    PlayNotices::fuelCanTaken.Remove(m_fuelCanTaken);
    PlayNotices::runEnded.Remove(m_runEnded);
    PlayNotices::mapPlayCountChanged.Remove(m_mapPlayCountChanged);
}

platform::Routine MissionManager::SessionLengthCounter() {
    // Has no end of its own and counts only completed waits: 25 seconds of play add 20, and the
    // last 5 are not stored.
    for (;;) {
        co_await platform::WaitForSeconds{10.0f};
        SetTotalSessionLength(platform::Mathf::AddSaturated(TotalSessionLength(), 10));
    }
}
