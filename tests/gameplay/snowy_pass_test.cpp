/*
 * Plays short runs in named cities one after another, then reads the friction of the city's ground
 * and the music clip left on the sound manager. The first city gives the plain friction that the
 * others are measured against, so the order of the drives matters. Prices are compared along the
 * map list without a run.
 */
#include <gtest/gtest.h>

#include <string>

#include "audio/sound_manager.h"
#include "gameplay/map.h"
#include "gameplay/map_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/physics_material2d.h"
#include "sim_run.h"
#include "support/game_fixture.h"

namespace {

class SnowyPassTest : public GameTest {
  protected:
    Map& City(const std::string& name) {
        for (auto& map : MapManager::instance->maps)
            if (map->mapName == name) return *map;
        // An unknown name throws, which fails the test, so callers can use the reference
        // unchecked.
        throw std::runtime_error("no city " + name);
    }
    // A few seconds on `map`, gas held.
    void Drive(Map& map) {
        SimRun::Options options;
        options.drive = "gas";
        options.seconds = 3.0;
        SimRun(engine(), options, map, -1).Play();
    }
    // The ground of `map` as its runs' copies are made of it.
    static float GroundFriction(Map& map) {
        auto* ground = map.gameObject().transform().Find("Terrain");
        auto* edge =
            ground ? ground->gameObject().GetComponent<platform::EdgeCollider2D>() : nullptr;
        // -1 stands for a missing Terrain, collider or material. It cannot pass for a real
        // friction, as the test first asks for a plain value above 0.
        return edge && edge->sharedMaterial() ? edge->sharedMaterial()->friction() : -1.0f;
    }
    std::string MusicPlaying() {
        const auto& clip = SoundManager::instance->gameMusic->clip();
        return clip ? clip->name() : std::string();
    }
};

}  // namespace

TEST_F(SnowyPassTest, TheFourthCityIsTheDearestAndRunsOnLessGripToItsOwnMusic) {
    const auto& maps = MapManager::instance->maps;
    ASSERT_EQ(maps.size(), 4u);
    // Each price must be strictly above the one before, which makes the last of the four the
    // dearest.
    for (size_t i = 1; i < maps.size(); ++i)
        EXPECT_GT(maps[i]->price, maps[i - 1]->price)
            << maps[i]->mapName << " after the one before";

    Drive(City("Adana"));
    const float plain = GroundFriction(City("Adana"));
    ASSERT_GT(plain, 0.0f);
    EXPECT_EQ(MusicPlaying(), "music_game");

    Drive(City("Erzurum"));
    EXPECT_NEAR(GroundFriction(City("Erzurum")), 0.55f * plain, 1e-4f) << "snow under the wheels";
    EXPECT_EQ(MusicPlaying(), "music_winter");

    // The next city's run goes back to the drive's own track and the stock ground.
    Drive(City("İstanbul"));
    // Driven after the snowy run, so a grip change that spilled over to this city would show here.
    EXPECT_FLOAT_EQ(GroundFriction(City("İstanbul")), plain);
    EXPECT_EQ(MusicPlaying(), "music_game");
}
