#pragma once

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sim_run.h"

namespace platform {
class Engine;
}
class Map;

/// `dorvela sim --economy RUNS`: a new player who plays reasonably. Each run drives the best car
/// it owns with the autopilot on the bought map that paid best last time (a map not yet tried
/// first), then it takes the mission prizes that are ready, as the missions screen's take
/// control does, and spends: the cheapest next upgrade of that car, else the next map, else the
/// next car, again and again while it can pay. Everything goes through the game's own screens'
/// actions, so what it buys is stored as a player's purchase.
class EconomyPlayer {
  public:
    /// The things on sale, in the order the player considers them.
    enum class Kind { Upgrade, Map, Car };
    struct Offer {
        Kind kind = Kind::Upgrade;
        int index = 0;  // the upgrade chain (engine, handling, air control), map or car index
        int price = 0;
        std::string what;  // "Serçe engine 2", "Ankara", "Boğa"
    };

    EconomyPlayer(platform::Engine& engine, const SimRun::Options& options);

    /// The garage's index of the best car owned: the last bought one in garage order.
    int DrivenCar() const;
    /// What the player would consider buying now, in order; only the cheapest upgrade is listed.
    /// The garage is turned to the best car owned first, since upgrades act on the car on show.
    std::vector<Offer> Offers();
    /// Buys, while the coins cover one, the first affordable offer; returns what was bought.
    std::vector<Offer> Shop();
    /// Takes every ready mission prize except the follow mission's (it needs leaving the game);
    /// returns the coins paid.
    int CollectPrizes();
    /// The bought map to play next.
    Map& ChooseMap() const;
    /// Turns the garage to car `index` (tests set a car up before a run).
    void ShowCarForTest(int index) { ShowCar(index); }
    /// Makes the player come back every day: once `hoursPerDay` of play have passed since the
    /// last day began, `nextDay` moves the clock on a day; each day, the first one included,
    /// it claims the daily reward and its first run drives the course of the day.
    void ComeBackDaily(double hoursPerDay, std::function<void()> nextDay);
    /// Plays `runs` runs, printing a row per run and a summary to `out`.
    void Play(int runs, std::FILE* out);

  private:
    struct Milestones {
        std::optional<int> firstEngine, firstMap, secondCar, lastCar;
        /// Hours played when the last car was bought.
        double lastCarHours = 0.0;
        /// The dearest upgrade step against what the last three runs brought in (earnings and
        /// prizes), in runs, and what it was.
        double dearestStepRuns = 0.0;
        std::string dearestStep;
    };

    bool Buy(const Offer& offer);
    /// Asks for `wanted` though short of it and takes the free coins its popup offers, when an
    /// ad is there; true when they were paid.
    bool TakeFreeCoins(const Offer& wanted);
    bool BuyUpgrade(int chain);
    bool BuyMap(int index);
    bool BuyCar(int index);
    void ShowCar(int index);
    void NoteMilestones(int run, const std::vector<Offer>& bought);
    std::string BestDistances() const;
    /// What a run brings in now: the mean of the last three runs' earnings and prizes.
    double RecentIncome() const;
    double HoursPlayed(int runs) const;
    void PrintSummary(std::FILE* out, int runs) const;
    /// Before run `run`: when a new day has come, claims its reward (returned) and picks the
    /// course of the day for the run.
    int StartOfDay(int run, Map*& map);

    platform::Engine& m_engine;
    SimRun::Options m_options;
    std::map<const Map*, int> m_lastEarned;
    Milestones m_milestones;
    std::vector<int> m_incomes;
    double m_gameSeconds = 0.0;
    int m_freeCoinsTaken = 0;
    int m_doubledRuns = 0;
    double m_dayHours = 0.0;
    std::function<void()> m_nextDay;
    int m_days = 0;
    int m_dailyCoins = 0;
    int m_markCoins = 0;
};
