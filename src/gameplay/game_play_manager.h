#pragma once

#include <cstdint>
#include <memory>

#include "gameplay/map.h"
#include "gameplay/run_end.h"
#include "gameplay/run_ledger.h"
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
    /// The run in play, or the last one until the next starts. The run and its pickups write
    /// it (through Pay, TakeCoins, TakeFuelCan, CountTrick); everything else reads it.
    const RunLedger& ledger() const { return m_ledger; }
    RunLedger& ledger() { return m_ledger; }

    /// Pays `coins` of a run into the wallet, reported as coming from `source`, and books what
    /// arrived in the running manager's ledger; returns the coins that arrived.
    static int Pay(RunCoins source, int coins);
    /// Coins picked up on the course: paid, and told to whoever counts pickups.
    static void TakeCoins(int amount);
    /// A fuel can picked up: booked and told.
    static void TakeFuelCan();
    /// A landing that paid.
    static void CountTrick();

    /// false: behind the loading screen (the map list); true: at once (a retry).
    void StartLevel(bool withoutLoading);
    void StartLevelFirst();
    void StartLevelSecond();
    void GameOver() { GameOver(RunEnd::Unknown); }
    /// The same end of a run, remembering why it ended for the game-over screen.
    void GameOver(RunEnd reason);
    void ClearLevel();
    void GoToMenu();
    void Retry();

    /// True once, when a run that was driving went out of sight (a hidden tab, a locked phone)
    /// and its pause screen should come up as soon as the pause button could be pressed.
    bool TakeAwayPause();

    void Awake() override;
    /// Keeps the ledger's distance while a run is in play.
    void Update() override;
    void OnApplicationPause(bool paused) override;

  private:
    bool m_awayPause = false;
    bool m_runUnderWay = false;  // from the map choice (or a retry) to the run's end
    bool m_isPlaying = false;
    RunLedger m_ledger;
};
