#include "gameplay/daily_course.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gameplay/calendar_day.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/ghost_store.h"
#include "gameplay/map_layout.h"
#include "gameplay/map_manager.h"
#include "nlohmann/json.hpp"
#include "platform/store/settings_store.h"
#include "sim_run.h"
#include "support/game_fixture.h"
#include "support/recording_device.h"

namespace {

constexpr int kDay = 20'300;  // a day in 2025

const std::vector<MapSpec>& Cities() {
    static const std::vector<MapSpec> cities = MapSpec::LoadAll();
    return cities;
}

const DailyCourseSpec& Content() {
    static const DailyCourseSpec course = DailySpec::Load().course;
    return course;
}

template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

}  // namespace

TEST(DailyCourse, TheSameDayLaysTheSameCourseByteForByteAndTheNextDayAnother) {
    const MapSpec today = DailyCourse::For(kDay, Cities(), Content());
    const MapSpec again = DailyCourse::For(kDay, Cities(), Content());
    const MapLayout a(today), b(again);
    EXPECT_EQ(DailyCourse::EntryFor(kDay, Cities(), Content()),
              DailyCourse::EntryFor(kDay, Cities(), Content()));
    EXPECT_TRUE(SameBytes(a.ground(), b.ground()));
    EXPECT_TRUE(SameBytes(a.drawnGround(), b.drawnGround()));
    ASSERT_EQ(a.coins().size(), b.coins().size());
    for (size_t i = 0; i < a.coins().size(); ++i) {
        EXPECT_EQ(a.coins()[i].position, b.coins()[i].position);
        EXPECT_EQ(a.coins()[i].amount, b.coins()[i].amount);
    }
    EXPECT_TRUE(SameBytes(a.fuelCans(), b.fuelCans()));

    const MapSpec tomorrow = DailyCourse::For(kDay + 1, Cities(), Content());
    EXPECT_NE(tomorrow.ID, today.ID);
    EXPECT_FALSE(SameBytes(MapLayout(tomorrow).ground(), a.ground()));
    // Another build's seed, another course on the same day.
    DailyCourseSpec other = Content();
    other.seed += 1;
    EXPECT_NE(DailyCourse::EntryFor(kDay, Cities(), other),
              DailyCourse::EntryFor(kDay, Cities(), Content()));
}

TEST(DailyCourse, EveryDayOfTwoYearsPassesTheContentChecksWithABridgeAndItsMarks) {
    std::set<std::string> looks;
    for (int day = kDay; day < kDay + 730; ++day) {
        SCOPED_TRACE(day);
        MapSpec course;
        ASSERT_NO_THROW(course = DailyCourse::For(day, Cities(), Content()));
        EXPECT_EQ(course.ID, DailyCourse::IdOf(day));
        EXPECT_TRUE(DailyCourse::IsDailyId(course.ID));
        EXPECT_EQ(course.price, 0);
        EXPECT_FLOAT_EQ(course.terrain.length, Content().length);
        EXPECT_GE(course.terrain.bridges.size(), 1u);
        EXPECT_EQ(course.marks.size(), 3u);
        looks.insert(course.background);
        // The city whose look it wears lends its ground and its music too.
        const MapSpec& look = Cities()[DailyCourse::CityOf(day, Cities(), Content())];
        EXPECT_EQ(course.background, look.background);
        EXPECT_FLOAT_EQ(course.terrain.grip, look.terrain.grip);
        EXPECT_EQ(course.music, look.music);
        // The hills at each distance are some city's at that distance: harder further on.
        const HillBand& first = course.terrain.hills.front();
        const HillBand& last = course.terrain.hills.back();
        EXPECT_LE(first.amplitude, last.amplitude + 0.5f);
        // It lays out, and its finish lies the course's length from its start.
        const MapLayout layout(course);
        EXPECT_NEAR(layout.finish().x - layout.start().x, course.terrain.length, 1.0f);
    }
    EXPECT_EQ(looks.size(), Cities().size()) << "every city's look comes up";
    EXPECT_EQ(DailyCourse::IdOf(20190), "Gun0020190");
    EXPECT_EQ(DailyCourse::IdOf(-3), "Gun-000003");
}

namespace {

// The real game on a clock the test sets, from the day it starts.
class DailyCourseGame : public GameTest {
  protected:
    DailyCourseGame()
        : GameTest([this] {
              auto device = std::make_unique<RecordingDevice>();
              device->localTimeMs = kDay * CalendarDay::kMillisecondsPerDay + 9 * 3600'000LL;
              engine().SetDevice(std::move(device));
          }) {}
    RecordingDevice& Clock() { return dynamic_cast<RecordingDevice&>(engine().device()); }
    Map& Today() { return *MapManager::instance->dailyCourse; }
    nlohmann::ordered_json Drive() {
        SimRun::Options options;
        options.seconds = 900.0;
        return SimRun(engine(), options, Today(), -1).Play();
    }
};

}  // namespace

TEST_F(DailyCourseGame, TheStockCarReachesTheFirstMarkWhichPaysOnceADayAndTheCourseGoesAtMidnight) {
    ASSERT_TRUE(MapManager::instance->dailyCourse);
    const std::string id = Today().ID;
    EXPECT_EQ(id, DailyCourse::IdOf(kDay));
    const DistanceMark first = MapManager::instance->dailyCard.marks.front();

    const auto run = Drive();
    EXPECT_GE(run["distance"].get<int>(), static_cast<int>(first.metres)) << run.dump();
    EXPECT_GE(GamePlayManager::instance->ledger().Coins(RunCoins::Mark), first.prize);
    EXPECT_EQ(DailyCourse::MarksPaid(id) & 1, 1);
    EXPECT_GT(Today().MaxDistance(), 0) << "the best of the day is kept";
    const auto ghost = GhostStore::Current().Load(id);
    EXPECT_TRUE(ghost) << "and its ghost";

    Drive();  // the same day: the marks do not pay again
    EXPECT_EQ(GamePlayManager::instance->ledger().Coins(RunCoins::Mark), 0);

    // Past midnight a new course stands in its place, and yesterday's is let go.
    Clock().localTimeMs += CalendarDay::kMillisecondsPerDay;
    Seconds(1.5);
    ASSERT_TRUE(MapManager::instance->dailyCourse);
    EXPECT_EQ(Today().ID, DailyCourse::IdOf(kDay + 1));
    EXPECT_EQ(Today().MaxDistance(), 0);
    EXPECT_FALSE(platform::Settings::HasKey(id + "mk"));
    EXPECT_FALSE(platform::Settings::HasKey(id + "md"));
    EXPECT_FALSE(GhostStore::Current().Load(id));
    Drive();
    EXPECT_GE(GamePlayManager::instance->ledger().Coins(RunCoins::Mark), first.prize)
        << "a new day's marks pay again";

    // A run still on yesterday's course at midnight ends after it and keeps its best, marks and
    // ghost under yesterday's ID: the next day's course lets them go as well.
    platform::Settings::SetInt(id + "md", 900);
    platform::Settings::SetInt(id + "mk", 1);
    ASSERT_TRUE(ghost && GhostStore::Current().Save(*ghost));
    Clock().localTimeMs += CalendarDay::kMillisecondsPerDay;
    Seconds(1.5);
    EXPECT_EQ(Today().ID, DailyCourse::IdOf(kDay + 2));
    EXPECT_FALSE(platform::Settings::HasKey(id + "md"));
    EXPECT_FALSE(platform::Settings::HasKey(id + "mk"));
    EXPECT_FALSE(GhostStore::Current().Load(id));
    EXPECT_FALSE(platform::Settings::HasKey(DailyCourse::IdOf(kDay + 1) + "md"));
}
