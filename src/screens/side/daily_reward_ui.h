#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/daily_reward.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

/// The daily reward's screen ("GÜNLÜK ÖDÜL"): the seven days of the calendar with their prizes,
/// the days taken ticked, today's lit while it waits, and the button that takes it; once taken,
/// how long until the next.
class DailyRewardUI : public platform::Component {
  public:
    /// One day of the calendar: its face as it waits, as today's, and as taken.
    struct Tile {
        platform::Ref<platform::GameObject> plain, today, taken, tick;
        platform::Ref<platform::Text> amount;
    };

    std::vector<int> prizes;
    std::array<Tile, DailyReward::kDays> tiles;
    platform::Ref<platform::GameObject> claim;
    /// Under the calendar once today's prize is taken: when the next one comes.
    platform::Ref<platform::Text> wait;

    /// Takes today's prize (nothing when none waits).
    void Claim();
    /// Back to the main menu.
    void Close();
    /// Shows the calendar as it stands now.
    void Refresh();

    /// "5 sa 12 dk" (hours and minutes, rounded up) for `milliseconds`; "1 dk" under a minute.
    static std::string TimeLeftText(int64_t milliseconds);

    void OnEnable() override;
    void Update() override;

  private:
    int m_shownDay = 0;
    int64_t m_shownMinutes = -1;
};
