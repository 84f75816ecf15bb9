#pragma once

#include <string>
#include <vector>

#include "gameplay/map_spec.h"
#include "platform/core/component.h"

/// The marks of the course of the day on the run's copy of it: the first time a run passes a
/// mark that day, its prize is paid into the run (reported as "daily_mark") and called out. What
/// is paid is stored under the course's ID (a day's), so the next day's marks pay again.
class CourseMarks : public platform::Component {
  public:
    std::vector<DistanceMark> marks;

    /// "1. HEDEF! +150".
    static std::string CallOut(size_t mark, int prize);

    /// Reads what is paid already today, once a run.
    void Start() override;
    /// Whether mark `mark` has paid today (before this run or in it).
    bool IsPaid(size_t mark) const { return mark < 31 && (m_paid & (1 << mark)) != 0; }
    void Update() override;

  private:
    int m_paid = 0;
};
