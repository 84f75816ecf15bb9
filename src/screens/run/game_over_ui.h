#pragma once

#include "gameplay/run_end.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"

namespace platform {
class GameObject;
class PositionConstraint;
class Text;
}  // namespace platform

/// The screen at the end of a run: the distance and the coins earned, the offer to double those
/// coins for a rewarded ad, an interstitial at every game over, and the ways on (the same map
/// again or the garage). It works while the game is frozen.
class FinishCelebration;

class GameOverUI : public platform::Component {
  public:
    /// The dialog's title: "OYUN BİTTİ", or the finish's own words.
    platform::Ref<platform::Text> title;
    platform::Ref<platform::Text> distance;
    /// The map's best distance, this run included.
    platform::Ref<platform::Text> bestDistance;
    platform::Ref<platform::Text> coin;
    /// Says why the run ended ("BENZİN BİTTİ"); empty when no reason was given.
    platform::Ref<platform::Text> endReason;
    /// The "YENİ REKOR!" badge, shown when the run went further than the map's earlier best.
    platform::Ref<platform::GameObject> newRecord;
    /// Confetti and a chime for a run that reached the finish.
    platform::Ref<FinishCelebration> celebration;
    /// The double-coins button; shown only while a rewarded ad is ready.
    platform::Ref<platform::GameObject> x2CoinBtn;
    /// The camera's follow constraint, pushed aside while this screen is up.
    platform::Ref<platform::PositionConstraint> positionConstraint;
    /// Horizontal camera follow offset (metres) while this screen is up.
    float constraintOffsetX = 0.0f;
    /// The follow offset found when the screen came up; put back when it goes.
    platform::Vector3 _constraintOffset;

    /// The coins the run brought in, as its ledger has them (doubling included once done).
    static int EarnedCoins();
    /// True when the run beat a best that stood before it (a map's first run sets one, it
    /// does not beat one).
    static bool IsNewRecord(int metres);
    /// The player's words for an end of run.
    static const char* EndReasonText(RunEnd reason);
    /// The dialog's title for an end of run: the finish has its own.
    static const char* TitleText(RunEnd reason);

    /// Offers the rewarded ad; its reward doubles the run's coins, once per game over.
    void ExtraCoin();
    /// Back to the garage behind the loading screen.
    void Menu();
    void Retry();

    void OnEnable() override;
    void OnDisable() override;

  private:
    void DoubleCoins(int gameOver);
    void ShowEarnedCoins();
    void ShowRunEnd(int metres);

    /// Counts the times the screen came up, so a reward meant for an earlier game over (or a
    /// second reward for this one) books nothing.
    int m_gameOver = 0;
    bool m_doubled = false;
};
