#pragma once

#include <array>
#include <cstdint>

#include "gameplay/daily_spec.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class GameObject;
class Image;
class Text;
}  // namespace platform

/// The course of the day's screen ("GÜNÜN PARKURU"): today's city and length, the best of the
/// day, the three marks with their prizes (ticked once paid today), how long until a new course,
/// and the button that drives it with the car on show.
class DailyCourseUI : public platform::Component {
  public:
    static constexpr const char* kLockedCar =
        "Günün parkurunu sürmek için bu arabayı satın almalısın ya da kendi arabanı seçmelisin!";

    struct MarkRow {
        platform::Ref<platform::Text> distance, prize;
        platform::Ref<platform::GameObject> tick, open;
    };

    platform::Ref<platform::Image> card;
    platform::Ref<platform::Text> city, length, best, left;
    std::array<MarkRow, DailySpec::kMarks> marks;
    platform::Ref<platform::GameObject> play;

    /// Drives today's course, as a tap on a map card does.
    void Play();
    void Close();
    void Refresh();

    void OnEnable() override;
    void Update() override;

  private:
    int m_shownDay = 0;
    int64_t m_shownMinutes = -1;
};
