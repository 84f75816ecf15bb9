#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gameplay/daily_spec.h"
#include "gameplay/map_spec.h"

/// The course of the day ("GÜNÜN PARKURU"): one a calendar day, the same for every player of a
/// build, made from the day and the content's seed out of the cities' own courses. One city
/// lends its look (sky, skyline, ground, props, bridge), its coins, fuel cans and trick pay;
/// every band of hills is the band some city has at that distance, so the course asks more the
/// further it goes, as theirs do; jumps and bridges are the cities' own, shuffled along it. It
/// is written as an entry of maps.json and read back through the same checks as an authored
/// course, and MapLayout lays it out like any other.
class DailyCourse {
  public:
    static constexpr const char* kName = "Günün Parkuru";

    /// The course's ID on `day`: "Gun" and the day, ten characters ("Gun0020190"); its best,
    /// plays, marks and ghost are kept under it, so they last the day.
    static std::string IdOf(int day);
    static bool IsDailyId(std::string_view id);

    /// The course of `day` as an entry of maps.json would hold it (JSON text).
    static std::string EntryFor(int day, const std::vector<MapSpec>& cities,
                                const DailyCourseSpec& spec);
    /// The same, read as the game reads an authored course, with the marks set. Throws
    /// platform::ContentError should the entry break a rule (a fault here, never the player's).
    static MapSpec For(int day, const std::vector<MapSpec>& cities, const DailyCourseSpec& spec);
    /// The city whose look the course of `day` wears (its index in `cities`).
    static size_t CityOf(int day, const std::vector<MapSpec>& cities, const DailyCourseSpec& spec);

    /// The marks of `mapID` paid so far (bit i: mark i), stored under the ID + "mk".
    static int MarksPaid(const std::string& mapID);
    static void SetMarksPaid(const std::string& mapID, int marks);
    /// Forgets what was stored of the course `mapID` (best, plays, marks; not its ghost).
    static void Forget(const std::string& mapID);
};
