#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/vector2.h"
#include "vehicle/car_recipe.h"

namespace Tavrino::CarSystem2D {

/// A test track with a car on it, built into the running scene.
struct DrivingScenario {
    platform::Ref<CarController2D> car;
    platform::Ref<platform::GameObject> terrain;
    /// Where the car body started.
    platform::Vector2 start;
    /// The ground line, y at x.
    std::function<float(float)> ground;
};

/// Named test tracks for tests, benchmarks and tools, each a height function and the test car:
/// "flat" (level ground), "slope20" (10 m level, then a 20° climb of 50 m, then level),
/// "drop" (level ground, car released 5 m above it), "hills2km" (2 km of rolling hills), and
/// "snowslope20" and "snowflat", those of "slope20" and "flat" under snow.
class DrivingScenarios {
  public:
    /// Builds the named track with `car` on it; throws std::out_of_range for an unknown name.
    static DrivingScenario Build(std::string_view name, const CarDef& car = CarDef::TestCar());
    static std::vector<std::string> Names();
};

}  // namespace Tavrino::CarSystem2D
