/*
 * Keeps the mission counters as integers in the settings store, read afresh on every call. The
 * constructor subscribes to the play notices, and the coin, fuel and run handlers read their
 * counter, add to it and write it back through its setter. Play count, session length, purchased
 * cars and paid levels also fire progressChanged when written; coins and fuel cans are stored
 * without it.
 */
#include "missions/mission_counters.h"

#include <algorithm>

#include "gameplay/play_notices.h"
#include "platform/core/engine.h"
#include "platform/core/mathf.h"
#include "platform/store/settings_store.h"

using platform::Mathf;
using platform::Settings;

namespace {

void StoreCounter(const char* key, int value) {
    Settings::SetInt(key, std::max(value, 0));
}

// Counters that can make a prize ready light the menu's badge at once.
void StoreBadgeCounter(const char* key, int value) {
    // Stored before firing, so a listener that reads the counter again sees the new value.
    StoreCounter(key, value);
    MissionCounters::Current().progressChanged.Fire();
}

}  // namespace

MissionCounters::MissionCounters(platform::Engine& engine) {
    // The handlers keep nothing of this object: they write the store, which outlives neither.
    PlayNotices& play = engine.Module<PlayNotices>();
    // Saturation protects the total: a sum wrapped below zero would be stored as 0.
    play.coinsTaken.Add([](int amount) { SetTotalCoin(Mathf::AddSaturated(TotalCoin(), amount)); });
    play.fuelCanTaken.Add(
        [] { SetCollectedFuelCount(Mathf::AddSaturated(CollectedFuelCount(), 1)); });
    play.runEnded.Add([] { SetTotalPlayCount(Mathf::AddSaturated(TotalPlayCount(), 1)); });
    // The map keeps this count itself, so there is nothing to store and the notice is only passed
    // on.
    play.mapPlayCountChanged.Add([] { Current().progressChanged.Fire(); });
}

MissionCounters& MissionCounters::Current() {
    return platform::Engine::Current().Module<MissionCounters>();
}

int MissionCounters::TotalPlayCount() {
    return Settings::GetInt("tpc", 0);
}
void MissionCounters::SetTotalPlayCount(int value) {
    StoreBadgeCounter("tpc", value);
}
int MissionCounters::TotalCoin() {
    return Settings::GetInt("tc", 0);
}
void MissionCounters::SetTotalCoin(int value) {
    StoreCounter("tc", value);
}
int MissionCounters::CollectedFuelCount() {
    return Settings::GetInt("cfc", 0);
}
void MissionCounters::SetCollectedFuelCount(int value) {
    StoreCounter("cfc", value);
}
int MissionCounters::TotalSessionLength() {
    return Settings::GetInt("tsl", 0);
}
void MissionCounters::SetTotalSessionLength(int value) {
    StoreBadgeCounter("tsl", value);
}
int MissionCounters::PurchasedCarCount() {
    return Settings::GetInt("pcc", 0);
}
void MissionCounters::SetPurchasedCarCount(int value) {
    StoreBadgeCounter("pcc", value);
}
int MissionCounters::CompletedMissionCount() {
    return Settings::GetInt("cmc", 0);
}
void MissionCounters::SetCompletedMissionCount(int value) {
    StoreBadgeCounter("cmc", value);
}

// Mission::GivePrize calls this after marking its level paid, so listeners of the progressChanged
// fired here already find the mission on its next level.
void MissionCounters::CountCompletedMissionLevel() {
    SetCompletedMissionCount(Mathf::AddSaturated(CompletedMissionCount(), 1));
}
