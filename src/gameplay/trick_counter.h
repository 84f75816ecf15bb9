#pragma once

#include <string>

#include "gameplay/map_spec.h"
#include "gameplay/run_ledger.h"
#include "platform/core/component.h"

/// Counts what the selected car does during a run on this course (time in the air, full flips
/// either way, distance milestones, read from the run's ledger) and pays for it as the run's
/// earnings, so the game-over screen and its doubling count it. Lives on the run's copy of the
/// map, so a new run starts from nothing.
class TrickCounter : public platform::Component {
  public:
    TrickPaySpec pay;

    /// Full turns (either way) and seconds of the flight in progress.
    int FlipsSoFar() const;
    float AirSeconds() const { return m_airSeconds; }
    /// Milestones paid this run.
    int MilestonesPaid() const { return m_milestonesPaid; }
    /// Full flips landed (and paid) this run.
    int FlipsPaid() const { return m_flipsPaid; }

    /// "HAVADA 2,4 sn +20": the player's words for a paid flight.
    static std::string AirText(float seconds, int coins);
    /// "TAKLA! +50", "2x TAKLA! +100".
    static std::string FlipText(int flips, int coins);

    /// One frame of the run: the car's wheels on the ground or not, its rotation (degrees), the
    /// frame's game seconds and the metres driven. Update feeds it from the selected car.
    void Step(bool grounded, float rotation, float seconds, int metres);

    void Update() override;

  private:
    void Fly(float rotation, float seconds);
    void Land();
    void PayMilestones(int metres);
    /// Pays and calls it out; false when there was nothing to pay.
    static bool Pay(RunCoins source, int coins, const std::string& text);

    bool m_airborne = false;
    float m_airSeconds = 0.0f;
    /// Degrees turned since take-off, counter-clockwise positive.
    float m_turned = 0.0f;
    float m_lastRotation = 0.0f;
    int m_milestonesPaid = 0;
    int m_flipsPaid = 0;
};
