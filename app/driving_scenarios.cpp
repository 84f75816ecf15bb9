/*
 * Builds named test tracks in the current engine's scene and puts a car on them. Build looks the
 * name up in a static table, makes the terrain by sampling the track's ground function, spawns the
 * car above that same function and returns it with the scenario, so a caller can compare the car's
 * height with the ground.
 */
#include "driving_scenarios.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/engine.h"
#include "vehicle/terrain_recipe.h"

namespace Tavrino::CarSystem2D {

namespace {

// The ground is sampled from fromX to toX every step. surface comes last so that a table row may
// leave it out and get the default TerrainDef.
struct Track {
    const char* name;
    float fromX, toX, step;
    float startX;
    float dropHeight;  // body height above the ground at the start
    std::function<float(float)> ground;
    TerrainDef surface = {};
};

// Packed snow: it holds about half as well as the stock ground and far less under a wheel
// that spins or slides on it.
TerrainDef Snow() {
    TerrainDef snow;
    snow.friction = 0.55f;
    snow.slidingFriction = 0.15f;
    return snow;
}

const float kTan20 = std::tan(20.0f * 0.017453292519943295f);

// Level up to x = 10, then climbing until x = 60, where min stops the rise at 50 * 0.364, about
// 18.2 m.
float Slope20(float x) {
    return x < 10.0f ? 0.0f : std::min(x - 10.0f, 50.0f) * kTan20;
}

const std::vector<Track>& Tracks() {
    static const std::vector<Track> tracks = {
        {"flat", -100.0f, 400.0f, 5.0f, 0.0f, 1.3f, [](float) { return 0.0f; }},
        {"slope20", -100.0f, 200.0f, 1.0f, 0.0f, 1.3f, Slope20},
        {"snowslope20", -100.0f, 200.0f, 1.0f, 0.0f, 1.3f, Slope20, Snow()},
        {"snowflat", -100.0f, 400.0f, 5.0f, 0.0f, 1.3f, [](float) { return 0.0f; }, Snow()},
        {"drop", -100.0f, 400.0f, 5.0f, 0.0f, 6.0f, [](float) { return 0.0f; }},
        {"hills2km", -20.0f, 2000.0f, 1.0f, 0.0f, 1.3f,
         [](float x) {
             if (x < 20.0f) return 0.0f;
             float u = x - 20.0f;
             // Squared sines start at 0 with no slope, so the hills join the level run-up without
             // a step or kink, and the height stays between 0 and 2.6 m.
             return 2.0f * std::sin(u / 25.0f) * std::sin(u / 25.0f) +
                    0.6f * std::sin(u / 7.0f) * std::sin(u / 7.0f);
         }},
    };
    return tracks;
}

}  // namespace

DrivingScenario DrivingScenarios::Build(std::string_view name, const CarDef& car) {
    for (const Track& track : Tracks()) {
        if (track.name != name) continue;
        platform::GameObject& terrain =
            platform::Engine::Current().scene().CreateObject(std::string(track.name));
        TerrainRecipe::FromHeights(terrain, track.ground, track.fromX, track.toX, track.step,
                                   track.surface);
        // The drop height counts from the ground under the start: "drop" starts the body at y =
        // 6.0, the other tracks at 1.3.
        platform::Vector2 start{track.startX, track.ground(track.startX) + track.dropHeight};
        CarController2D& controller = CarRecipe::Spawn(car, start);
        return DrivingScenario{&controller, &terrain, start, track.ground};
    }
    throw std::out_of_range("no driving scenario named '" + std::string(name) + "'");
}

std::vector<std::string> DrivingScenarios::Names() {
    std::vector<std::string> names;
    for (const Track& track : Tracks()) names.emplace_back(track.name);
    return names;
}

}  // namespace Tavrino::CarSystem2D
