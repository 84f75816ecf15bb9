#pragma once

#include <cstdint>
#include <memory>

#include "gameplay/map.h"
#include "gameplay/run_end.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class GameObject;
class PositionConstraint;
class ParallaxLayer;
}  // namespace platform

/// Runs one drive on a map from the map choice to its end, and takes the game back to the garage
/// or into a fresh run. The half-second pauses between the set-up steps hide behind the
/// loading screen.
class GamePlayManager : public platform::Component {
  public:
    static platform::Ref<GamePlayManager> instance;

    platform::Ref<Map> instantiatedMap;
    platform::Ref<platform::ParallaxLayer> gameBackground;
    /// The surroundings of a run and of the garage (worlds, not screens).
    platform::Ref<platform::GameObject> gameplay;
    platform::Ref<platform::GameObject> menu;
    platform::Ref<platform::PositionConstraint> cameraConstraint;
    platform::Ref<platform::GameObject> menuCarPosition;
    /// What the camera follows in the garage; the camera goes back to it when a run is left.
    platform::Ref<platform::GameObject> garageCameraTarget;
    uint32_t carRaycastMask = ~0u;

    bool isPlaying() const { return m_isPlaying; }
    int CoinAmountInGameStart() const { return m_coinAmountInGameStart; }
    /// Why the last run ended; Unknown until a run ends with a reason.
    RunEnd LastRunEnd() const { return m_lastRunEnd; }
    /// The map's best distance (metres) as it stood before the last run was stored.
    int BestBeforeRun() const { return m_bestBeforeRun; }

    /// false: behind the loading screen (the map list); true: at once (a retry).
    void StartLevel(bool withoutLoading);
    void StartLevelFirst();
    void StartLevelSecond();
    void GameOver();
    /// The same end of a run, remembering why it ended for the game-over screen.
    void GameOver(RunEnd reason);
    void ClearLevel();
    void GoToMenu();
    void Retry();

    /// True once, when a run that was driving went out of sight (a hidden tab, a locked phone)
    /// and its pause screen should come up as soon as the pause button could be pressed.
    bool TakeAwayPause();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

  private:
    bool m_awayPause = false;
    bool m_runUnderWay = false;  // from the map choice (or a retry) to the run's end
    bool m_isPlaying = false;
    int m_coinAmountInGameStart = 0;
    RunEnd m_lastRunEnd = RunEnd::Unknown;
    int m_bestBeforeRun = 0;
};
