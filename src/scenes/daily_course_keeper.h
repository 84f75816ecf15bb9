#pragma once

#include <vector>

#include "gameplay/daily_spec.h"
#include "gameplay/map_spec.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class GameObject;
}
class MapManager;

/// Keeps MapManager's course of the day to today's: builds its prototype from the cities, and
/// again once local midnight has passed, when yesterday's best, marks and ghost are let go (the
/// day last built is stored under "daily_course_day"). A course in play runs on; a retry after
/// midnight plays the new day's, and what that last run kept of yesterday goes with the next.
class DailyCourseKeeper : public platform::Component {
  public:
    static constexpr const char* kBuiltDayKey = "daily_course_day";

    /// The manager whose course of the day this keeps.
    platform::Ref<MapManager> maps;
    std::vector<MapSpec> cities;
    DailyCourseSpec course;
    /// Where the prototype goes (the scene's inactive templates).
    platform::Ref<platform::GameObject> templates;

    /// Builds `day`'s course now, whatever stands.
    void Build(int day);
    /// Builds today's when the calendar has moved on since the last (a check a second).
    void Update() override;

  private:
    int m_day = 0;
    bool m_built = false;
    float m_sinceCheck = 0.0f;
};
