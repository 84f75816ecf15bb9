#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "economy/coin_manager.h"
#include "missions/mission_counters.h"
#include "platform/core/mathf.h"
#include "platform/store/settings_store.h"
#include "services/analytics.h"
#include "services/coin_transaction.h"

/// One step of a mission: what it pays.
struct Level {
    int prize = 0;
};

/// A level reached when a counter reaches `required`.
struct RequiredValue : Level {
    int required = 0;
};

/// The follow mission's one level.
struct FollowLevel : Level {};

/// A mission: ordered levels, each paid once by hand. Whether a level has been paid lives in
/// the settings store under `prefsKey` + level index.
template <class T>
class Mission {
  public:
    bool log = true;
    std::string name;
    std::string prefsKey;
    std::vector<T> levels;

    virtual ~Mission() = default;

    virtual bool PrizeIsReady() const = 0;

    /// Pays the current level. Callers check PrizeIsReady first; this checks nothing.
    virtual void GivePrize() {
        const int index = LevelIndex();
        if (log) {
            Analytics::LogAchivementStep(name, index + 1);
            if (index == static_cast<int>(levels.size()) - 1)
                Analytics::LogAchivementComplete(name);
        }
        CoinManager::Earn(Level().prize, CoinTransaction::kMissionPrize);
        platform::Settings::SetInt(LevelKey(index), 1);
        MissionCounters::CountCompletedMissionLevel();
    }

    bool PrizeIsGiven(int index) const {
        return platform::Settings::GetInt(LevelKey(index), 0) == 1;
    }

    /// The first level not yet paid; levels.size() + 1 once every level has been paid.
    int LevelIndex() const {
        const int count = static_cast<int>(levels.size());
        for (int i = 0; i < count; ++i)
            if (!PrizeIsGiven(i)) return i;
        return count + 1;
    }

    /// The current level; the last one after completion.
    const T& Level() const {
        const int last = static_cast<int>(levels.size()) - 1;
        return levels.at(static_cast<size_t>(std::clamp(LevelIndex(), 0, std::max(last, 0))));
    }

    bool CompletedAll() const { return LevelIndex() >= static_cast<int>(levels.size()); }

  private:
    std::string LevelKey(int index) const { return prefsKey + std::to_string(index); }
};
