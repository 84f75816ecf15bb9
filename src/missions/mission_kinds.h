#pragma once

#include <string>

#include "gameplay/map.h"
#include "missions/mission.h"
#include "platform/core/ref.h"

// The mission kinds of MissionManager's slots. They differ only in the counter they measure and
// in whether paying consumes it, so they share RequiredValueMission.

/// Follow the game's page: ready until its prize has been taken.
class FollowMission : public Mission<FollowLevel> {
  public:
    std::string url;
    /// The follow has been started since the game started; not stored.
    bool following = false;

    bool PrizeIsReady() const override { return !CompletedAll(); }
    void GivePrize() override;
    bool Followed() const;
    void SetFollowed(bool value);
    /// Opens the page outside the game; the prize is paid when the game regains focus.
    void Follow();
};

/// A mission measured against a counter: ready once the counter reaches the level's `required`.
class RequiredValueMission : public Mission<RequiredValue> {
  public:
    bool PrizeIsReady() const override { return !CompletedAll() && Counter() >= Level().required; }
    /// Subtracts the level's requirement from the counter first (unless the kind keeps its
    /// counter), so the next level counts afresh from what is left.
    void GivePrize() override;
    virtual int Counter() const = 0;

  protected:
    virtual void SetCounter(int value) = 0;
    virtual bool ConsumesCounter() const { return true; }
};

class TotalGamePlay : public RequiredValueMission {
  public:
    int Counter() const override;

  protected:
    void SetCounter(int value) override;
};

class CompleteMission : public RequiredValueMission {
  public:
    int Counter() const override;

  protected:
    void SetCounter(int value) override;
};

/// Cars owned: the counter is a total and is never reduced by paying.
class PurchasedCar : public RequiredValueMission {
  public:
    int Counter() const override;

  protected:
    void SetCounter(int value) override;
    bool ConsumesCounter() const override { return false; }
};

class CollectFuel : public RequiredValueMission {
  public:
    int Counter() const override;

  protected:
    void SetCounter(int value) override;
};

/// Seconds played, counted in tens.
class SessionLength : public RequiredValueMission {
  public:
    int Counter() const override;

  protected:
    void SetCounter(int value) override;
};

class CoinCollect : public RequiredValueMission {
  public:
    int Counter() const override;

  protected:
    void SetCounter(int value) override;
};

/// Runs on one map, counted by the map itself.
class MapPlay : public RequiredValueMission {
  public:
    platform::Ref<Map> map;
    int Counter() const override;

  protected:
    void SetCounter(int value) override;
};
