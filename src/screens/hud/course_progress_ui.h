#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/core/ref.h"

class Map;
namespace platform {
class Image;
class RectTransform;
class Slider;
}  // namespace platform

/// The slim bar across the top of a run: how much of the course lies behind the car, with a
/// flag where the map's best run ended, a coin at each of the course of the day's marks (dimmed
/// once paid today) and the finish flag at its end.
class CourseProgressUI : public platform::Component {
  public:
    /// Filled from the start to the car, 0 to 1 of the course.
    platform::Ref<platform::Slider> bar;
    /// Stands over the bar where the best run ended; hidden before the map's first run.
    platform::Ref<platform::RectTransform> recordMarker;
    /// Rides at the end of the filled part: where the car is.
    platform::Ref<platform::RectTransform> carMarker;
    /// Where the course of the day's marks stand; hidden on the cities' courses.
    std::array<platform::Ref<platform::Image>, 3> markMarkers;

    /// Share of the course at `metres`, 0 to 1.
    static float Share(float metres, float courseLength);

    void Update() override;

  private:
    /// The length of the course on show and the best distance on it, from the run's map.
    bool ReadCourse(float& length, int& best) const;
    void PlaceMarks(const Map& map, float width, float length);
};
