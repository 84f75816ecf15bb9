#pragma once

#include <vector>

#include "gameplay/map_spec.h"

namespace platform {
class ContentNode;
}

/// How the course of the day is made: the same for every player on the same build, from the
/// date and this seed, `length` metres long, with its three marks.
struct DailyCourseSpec {
    unsigned seed = 1;
    float length = 3000.0f;
    std::vector<DistanceMark> marks;
};

/// content/daily.json: the daily reward's seven prizes (coins for days 1 to 7 of the calendar)
/// and the course of the day.
struct DailySpec {
    static constexpr int kCalendarDays = 7;
    static constexpr int kMarks = 3;

    std::vector<int> prizes;
    DailyCourseSpec course;

    /// Throws platform::ContentError naming the bad field: seven prizes, never falling; three
    /// marks inside the course, further each, each paying.
    static DailySpec Read(const platform::ContentNode& root);
    static DailySpec Load();
};
