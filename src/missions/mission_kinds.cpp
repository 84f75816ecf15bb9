/*
 * Connects the mission kinds to the stored numbers they are measured by. The counter kinds only
 * forward Counter and SetCounter to MissionManager, or to their map, while RequiredValueMission
 * holds the shared payout. The follow mission has no counter and keeps a stored flag instead.
 */
#include "missions/mission_kinds.h"

#include "missions/mission_manager.h"
#include "platform/device/device_service.h"

using platform::Settings;

void FollowMission::GivePrize() {
    Mission<FollowLevel>::GivePrize();
    // The flag is stored under the bare prefsKey, apart from the paid marks, which add the level
    // index.
    SetFollowed(true);
}

bool FollowMission::Followed() const {
    return Settings::GetInt(prefsKey, 0) == 1;
}

void FollowMission::SetFollowed(bool value) {
    Settings::SetInt(prefsKey, value ? 1 : 0);
}

void FollowMission::Follow() {
    // Set before leaving the game, so it already holds when focus returns.
    following = true;
    platform::Device::OpenURL(url);
}

void RequiredValueMission::GivePrize() {
    // Must come before the base payout: marking the level paid moves Level() on to the next one. A
    // counter of 7 with 5 required leaves 2.
    if (ConsumesCounter()) SetCounter(Counter() - Level().required);
    Mission<RequiredValue>::GivePrize();
}

int TotalGamePlay::Counter() const {
    return MissionManager::TotalPlayCount();
}
void TotalGamePlay::SetCounter(int value) {
    MissionManager::SetTotalPlayCount(value);
}

int CompleteMission::Counter() const {
    return MissionManager::CompletedMissionCount();
}
void CompleteMission::SetCounter(int value) {
    MissionManager::SetCompletedMissionCount(value);
}

int PurchasedCar::Counter() const {
    return MissionManager::PurchasedCarCount();
}
void PurchasedCar::SetCounter(int value) {
    MissionManager::SetPurchasedCarCount(value);
}

int CollectFuel::Counter() const {
    return MissionManager::CollectedFuelCount();
}
void CollectFuel::SetCounter(int value) {
    MissionManager::SetCollectedFuelCount(value);
}

int SessionLength::Counter() const {
    return MissionManager::TotalSessionLength();
}
void SessionLength::SetCounter(int value) {
    MissionManager::SetTotalSessionLength(value);
}

int CoinCollect::Counter() const {
    return MissionManager::TotalCoin();
}
void CoinCollect::SetCounter(int value) {
    MissionManager::SetTotalCoin(value);
}

int MapPlay::Counter() const {
    // Without a map the count is 0, and SetCounter does nothing.
    return map ? map->TotalPlayCount() : 0;
}
void MapPlay::SetCounter(int value) {
    if (map) map->SetTotalPlayCount(value);
}
