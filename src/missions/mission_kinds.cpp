/*
 * Ties each mission kind to the counter it measures: Counter and SetCounter forward to
 * MissionCounters, or to the Map for MapPlay, and RequiredValueMission::GivePrize spends through
 * them. FollowMission has no counter and stores a flag instead.
 */
#include "missions/mission_kinds.h"

#include "missions/mission_counters.h"
#include "platform/device/device_service.h"

using platform::Settings;

void FollowMission::GivePrize() {
    Mission<FollowLevel>::GivePrize();
    SetFollowed(true);
}

bool FollowMission::Followed() const {
    // The flag sits under the bare prefsKey, while paid levels append their index to it, so the
    // two keys stay apart.
    return Settings::GetInt(prefsKey, 0) == 1;
}

void FollowMission::SetFollowed(bool value) {
    Settings::SetInt(prefsKey, value ? 1 : 0);
}

void FollowMission::Follow() {
    following = true;
    platform::Device::OpenURL(url);
}

void RequiredValueMission::GivePrize() {
    // Has to precede the base call, which marks the level paid and would make Level() return the
    // next one. A counter at 12 with 10 required leaves 2. For CompleteMission the base call then
    // adds 1 for this payout.
    if (ConsumesCounter()) SetCounter(Counter() - Level().required);
    Mission<RequiredValue>::GivePrize();
}

int TotalGamePlay::Counter() const {
    return MissionCounters::TotalPlayCount();
}
void TotalGamePlay::SetCounter(int value) {
    MissionCounters::SetTotalPlayCount(value);
}

int CompleteMission::Counter() const {
    return MissionCounters::CompletedMissionCount();
}
void CompleteMission::SetCounter(int value) {
    MissionCounters::SetCompletedMissionCount(value);
}

int PurchasedCar::Counter() const {
    return MissionCounters::PurchasedCarCount();
}
// Paying never gets here, since ConsumesCounter is false for this kind.
void PurchasedCar::SetCounter(int value) {
    MissionCounters::SetPurchasedCarCount(value);
}

int CollectFuel::Counter() const {
    return MissionCounters::CollectedFuelCount();
}
void CollectFuel::SetCounter(int value) {
    MissionCounters::SetCollectedFuelCount(value);
}

int SessionLength::Counter() const {
    return MissionCounters::TotalSessionLength();
}
void SessionLength::SetCounter(int value) {
    MissionCounters::SetTotalSessionLength(value);
}

int CoinCollect::Counter() const {
    return MissionCounters::TotalCoin();
}
void CoinCollect::SetCounter(int value) {
    MissionCounters::SetTotalCoin(value);
}

int MapPlay::Counter() const {
    // Without a map the count reads 0, so a level that requires at least 1 is not ready.
    return map ? map->TotalPlayCount() : 0;
}
void MapPlay::SetCounter(int value) {
    if (map) map->SetTotalPlayCount(value);
}
