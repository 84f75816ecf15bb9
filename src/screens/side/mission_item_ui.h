#pragma once

#include <functional>
#include <string>

#include "missions/mission.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace platform {
class Slider;
class Text;
}  // namespace platform

/// One row of the missions screen: the goal sentence, an animated progress bar, the prize of
/// the current level, a star per level (filled once paid) and the take control, its greyed
/// twin or the completed mark.
class MissionItemUI : public platform::Component {
  public:
    /// What the take control does; bound by SetMission.
    std::function<void()> takeEvent;
    platform::Ref<platform::GameObject> take;
    platform::Ref<platform::GameObject> takeDisabled;
    platform::Ref<platform::GameObject> completed;
    platform::Ref<platform::Text> title;
    platform::Ref<platform::Text> prize;
    platform::Ref<platform::Slider> progress;
    /// Templates of a filled and an empty star, kept inactive as the first two children of
    /// `starLayout`.
    platform::Ref<platform::GameObject> star;
    platform::Ref<platform::GameObject> starEmpty;
    platform::Ref<platform::GameObject> starLayout;
    /// Where the bar is heading.
    float ProgressValue = 0.0f;

    template <class T>
    void SetMission(Mission<T>& mission);
    void SetTitle(const std::string& text);
    /// Restarts the bar at 0 towards `value` of `maxValue`.
    void SetProgress(float value, float maxValue);
    void SetPrize(int value);
    /// `max` stars, the first `active` filled.
    void SetStar(int active, int max);
    void Take();

    void Awake() override;
    void Update() override;

  private:
    void SetControls(bool completedAll, bool ready);
};

template <class T>
void MissionItemUI::SetMission(Mission<T>& mission) {
    takeEvent = [&mission] {
        if (!mission.PrizeIsReady()) return;
        mission.GivePrize();  // the screen hears of it and fills its rows again
    };
    SetPrize(mission.Level().prize);
    SetStar(mission.LevelIndex(), static_cast<int>(mission.levels.size()));
    SetControls(mission.CompletedAll(), mission.PrizeIsReady());
}
