#pragma once

#include <array>
#include <cstddef>

#include "gameplay/run_end.h"

/// Where a run's coins came from.
enum class RunCoins {
    Pickup,    ///< coins picked up on the course
    Distance,  ///< distance milestones
    Trick,     ///< flips and long flights
    Doubling,  ///< the game-over screen's doubling for a rewarded ad
    Mark,      ///< a mark of the course of the day, passed for the first time that day
};

/// The account of one run: how far the car got, the coins it brought in by where they came
/// from, its paid tricks and fuel cans, and how it ended. GamePlayManager resets it when a run
/// is set up and keeps it after the run ends until the next one starts, so the game-over screen
/// and the reports read the run just played. Views (the HUD, the game-over screen) only read it.
class RunLedger {
  public:
    /// Metres from the start to the car along the course; negative behind the start.
    float distanceDriven = 0.0f;

    /// Whole metres driven, never below 0.
    int Distance() const;
    int Coins(RunCoins source) const { return m_coins[Index(source)]; }
    /// Everything the run brought in, doubling included.
    int Coins() const;
    /// Landings that paid (a flip or a long flight).
    int Tricks() const { return m_tricks; }
    int FuelCans() const { return m_fuelCans; }
    /// Why the run ended; Unknown while it goes on, or when it ended without a reason.
    RunEnd End() const { return m_end; }
    /// The map's best distance (metres) as it stood before this run was stored.
    int BestBefore() const { return m_bestBefore; }

    void Reset() { *this = RunLedger{}; }
    /// Books coins that reached the wallet (saturating).
    void AddCoins(RunCoins source, int coins);
    void CountTrick() { ++m_tricks; }
    void CountFuelCan() { ++m_fuelCans; }
    void Close(RunEnd end, int bestBefore) {
        m_end = end;
        m_bestBefore = bestBefore;
    }

  private:
    static constexpr size_t Index(RunCoins source) { return static_cast<size_t>(source); }

    std::array<int, 5> m_coins{};
    int m_tricks = 0;
    int m_fuelCans = 0;
    RunEnd m_end = RunEnd::Unknown;
    int m_bestBefore = 0;
};
