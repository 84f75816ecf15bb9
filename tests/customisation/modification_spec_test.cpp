/*
 * Checks how the modification data of the cars is loaded, against the shipped content and against
 * copies spoilt on purpose. The shipped files must load and agree with each car's own parts and
 * physics. For the faults, Load writes a changed modifications.json next to a copy of cars.json,
 * runs the loader on that pair and hands back the error text, in which the test looks for the
 * file, the field and sometimes the value.
 */
#include "customisation/modification_spec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/content/assets.h"
#include "platform/content/content_error.h"
#include "scenes/car_builder.h"
#include "support/engine_fixture.h"

namespace {

using nlohmann::json;

/// The game's own car content copied to a temp dir, with one fault put into modifications.json.
class ModificationContentTest : public EngineTest {
  protected:
    // Returns the loader's message, or an empty string if the content loaded. A fault that slips
    // through therefore fails the caller's search for the field name.
    std::string Load(const std::function<void(json&)>& fault) {
        const auto dir = m_dataDir.path() / "content";
        std::filesystem::create_directories(dir);
        // Load runs many times within one test on the same directory, so the copy from the call
        // before has to be overwritten; without the option copy_file would fail on the second
        // call.
        std::filesystem::copy_file(platform::Assets::ContentPath("cars.json"), dir / "cars.json",
                                   std::filesystem::copy_options::overwrite_existing);
        // Parsed afresh from the shipped file on each call, so faults never add up from one case
        // to the next.
        json mods = json::parse(std::ifstream(platform::Assets::ContentPath("modifications.json")));
        fault(mods);
        // The stream is a temporary that is closed at the end of this statement, so the file is
        // complete before LoadAll reads it.
        std::ofstream(dir / "modifications.json") << mods.dump();
        try {
            CarSpec::LoadAll((dir / "cars.json").string(),
                             platform::Assets::AssetPath("cars.json"));
        } catch (const platform::ContentError& e) {
            return e.what();
        }
        return {};
    }
};

TEST_F(ModificationContentTest, TheShippedContentLoadsEveryGroup) {
    auto specs = CarSpec::LoadAll(platform::Assets::ContentPath("cars.json"),
                                  platform::Assets::AssetPath("cars.json"));
    ASSERT_FALSE(specs.empty());
    for (const CarSpec& car : specs) {
        const ModificationSpec& m = car.modifications;
        EXPECT_EQ(m.rims.prices.size(), car.rims.size()) << car.model;
        EXPECT_EQ(m.spoilers.prices.size(), car.spoilers.size()) << car.model;
        EXPECT_TRUE(car.spoilers.front().file.empty()) << car.model;  // "no spoiler" comes first
        // Level 0 of an upgrade is the car as built, so its value has to match the physics.
        // Otherwise a car without upgrades would be described in two different ways.
        EXPECT_EQ(m.engine.levels.front().torque, car.physics.torque) << car.model;
        EXPECT_EQ(m.handling.levels.front().value, car.physics.wheels.front().friction)
            << car.model;
        EXPECT_EQ(m.airControl.levels.front().rotationTorque, car.physics.rotationTorque)
            << car.model;
        // Starts at 1 because each level is compared with the one below it: both torque and price
        // must rise strictly, so two equal levels fail as well.
        for (size_t i = 1; i < m.engine.levels.size(); ++i) {
            EXPECT_GT(m.engine.levels[i].torque, m.engine.levels[i - 1].torque) << car.model;
            EXPECT_GT(m.engine.levels[i].price, m.engine.levels[i - 1].price) << car.model;
        }
    }
}

TEST_F(ModificationContentTest, FaultsNameTheirField) {
    struct Case {
        const char* what;
        std::function<void(json&)> fault;
        const char* message;
        // Left empty where the quoted value doesn't matter: an empty string is found at position 0
        // of any text, so that check then passes by itself.
        const char* value = "";  // how the message quotes the faulty value
    };
    const std::vector<Case> cases = {
        {"short ID", [](json& m) { m["cars"][0]["rims"]["ID"] = "abc"; }, "rims.ID"},
        {"letter outside the alphabet",
         [](json& m) { m["cars"][0]["engine"]["ID"] = "yyyyyyyyyy"; }, "engine.ID"},
        {"ID shared by two cars",
         [](json& m) { m["cars"][1]["tyres"]["ID"] = m["cars"][0]["tyres"]["ID"]; },
         "repeats the group ID"},
        {"price per picture", [](json& m) { m["cars"][0]["frontBumpers"]["prices"].erase(0); },
         "frontBumpers.prices"},
        {"default outside the list", [](json& m) { m["cars"][0]["bodyPaint"]["default"] = 99; },
         "bodyPaint.default"},
        {"film level without a price",
         [](json& m) { m["cars"][0]["glassFilm"]["levelPrices"].erase(0); },
         "glassFilm.levelPrices"},
        {"car without an entry", [](json& m) { m["cars"].erase(0); }, "has no entry for car"},
        {"neon left out", [](json& m) { m["cars"][0].erase("neon"); }, "neon", "got nothing"},
        {"no light to choose",
         [](json& m) {
             // The braces make an array of one object that holds just a price, which the message
             // quotes as [{"price":0}].
             m["cars"][0]["neon"]["lights"] = json::array({{{"price", 0}}});
         },
         "neon.lights", "got [{\"price\":0}]"},
        {"a light sold for nothing",
         [](json& m) { m["cars"][0]["neon"]["lights"][1]["price"] = 0; }, "neon.lights[1].price",
         "got 0"},
        {"a light without a colour code",
         [](json& m) { m["cars"][0]["neon"]["lights"][2]["color"] = "pembe"; },
         "neon.lights[2].color", "got \"pembe\""},
        {"the default lit", [](json& m) { m["cars"][0]["neon"]["lights"][0]["color"] = "#ffffff"; },
         "neon.lights[0].color", "got \"#ffffff\""},
    };
    // The case's description goes into each failure text, since the cases share these three
    // checks.
    for (const Case& c : cases) {
        const std::string error = Load(c.fault);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.value), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find("modifications.json"), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace
