#pragma once

#include <vector>

/// The daily reward: a calendar of seven days of growing prizes, one claimed a calendar day.
/// Claiming on the day after the last claim moves one day on (after the seventh, back to the
/// first); a day missed starts the calendar again. The day of the last claim and the calendar
/// day it paid are stored together in one number (day × 8 + calendar day), so they are written
/// at once; a clock set back never pays twice (a claim needs a later day than the last
/// claim's) and a clock set forward pays one day, as a missed day does.
class DailyReward {
  public:
    static constexpr const char* kClaimKey = "daily_claim";
    static constexpr int kDays = 7;

    struct Calendar {
        /// A prize waits to be claimed today.
        bool waiting = false;
        /// The calendar day (1..7) that pays next: today's when one waits, else the next one.
        int next = 1;
        /// Calendar days shown as taken (0..7).
        int taken = 0;
    };

    /// The calendar as it stands on `today` (a CalendarDay).
    static Calendar On(int today);
    /// Pays today's prize from `prizes` (one a calendar day) when one waits; returns the coins
    /// paid, 0 when none waited. The claim is stored before the coins, so a game killed in
    /// between never pays twice.
    static int Claim(int today, const std::vector<int>& prizes);
};
