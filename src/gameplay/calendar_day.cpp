#include "gameplay/calendar_day.h"

#include <algorithm>

#include "platform/device/device_service.h"

int CalendarDay::Of(int64_t localMilliseconds) {
    // Floor division: a clock set before 1970 still falls on a day of its own.
    int64_t day = localMilliseconds / kMillisecondsPerDay;
    if (localMilliseconds % kMillisecondsPerDay < 0) --day;
    // A clock set absurdly far either way stays a day that stored figures can hold.
    return static_cast<int>(std::clamp<int64_t>(day, -kFarthestDay, kFarthestDay));
}

int CalendarDay::Today() {
    return Of(platform::Device::LocalTimeMilliseconds());
}

int64_t CalendarDay::MillisecondsToMidnight() {
    const int64_t now = platform::Device::LocalTimeMilliseconds();
    return (static_cast<int64_t>(Of(now)) + 1) * kMillisecondsPerDay - now;
}
