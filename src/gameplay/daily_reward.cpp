#include "gameplay/daily_reward.h"

#include <algorithm>
#include <cstdint>

#include "economy/coin_manager.h"
#include "platform/store/settings_store.h"
#include "services/coin_transaction.h"

using platform::Settings;

DailyReward::Calendar DailyReward::On(int today) {
    if (!Settings::HasKey(kClaimKey)) return {true, 1, 0};
    // Wide enough for whatever a damaged store holds.
    const int64_t claim = Settings::GetInt(kClaimKey, 0);
    // Floor division, as for days before 1970.
    const int64_t last = claim >= 0 ? claim / 8 : -((-claim + 7) / 8);
    const int streak = static_cast<int>(std::clamp<int64_t>(claim - last * 8, 0, kDays));
    // Today already claimed, or a clock that went back: nothing until a later day.
    if (today <= last) return {false, streak % kDays + 1, streak};
    // The day after: the calendar goes on (a new week after the seventh day).
    if (today == last + 1 && streak < kDays) return {true, streak + 1, streak};
    return {true, 1, 0};
}

int DailyReward::Claim(int today, const std::vector<int>& prizes) {
    const Calendar calendar = On(today);
    if (!calendar.waiting || prizes.empty()) return 0;
    Settings::SetInt(kClaimKey, today * 8 + calendar.next);
    const size_t index = static_cast<size_t>(calendar.next - 1);
    return CoinManager::Earn(prizes[index < prizes.size() ? index : prizes.size() - 1],
                             CoinTransaction::kDailyReward);
}
