#pragma once

#include <cstdint>

/// The player's calendar: days counted from 1 January 1970 in the device's local time, so a
/// new day starts at local midnight.
class CalendarDay {
  public:
    static constexpr int64_t kMillisecondsPerDay = 86'400'000;
    /// The furthest day either side of 1970 a clock is taken to show (some 270,000 years).
    static constexpr int64_t kFarthestDay = 100'000'000;

    /// The day `localMilliseconds` (local time since the epoch) falls on.
    static int Of(int64_t localMilliseconds);
    /// Today on the device's clock.
    static int Today();
    /// Milliseconds from the device's clock to the next local midnight.
    static int64_t MillisecondsToMidnight();
};
