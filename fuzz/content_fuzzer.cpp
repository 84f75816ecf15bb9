// The content loader on arbitrary bytes. The first byte picks the file the rest stands in for
// (see kKinds); the other files a reader joins with come from the shipped content; what a reader
// accepts is built into the scene. A reader may refuse the bytes with its ContentError; anything
// else that escapes (another exception, a crash, a sanitizer report, a hang) is a fault.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ads_content.h"
#include "gameplay/daily_spec.h"
#include "gameplay/map.h"
#include "gameplay/map_spec.h"
#include "missions/mission_manager.h"
#include "platform/ads/ads_config.h"
#include "platform/content/assets.h"
#include "platform/content/content_node.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "scenes/car_builder.h"
#include "scenes/map_builder.h"
#include "services/services_content.h"

using platform::ContentFile;
using platform::ContentNode;

namespace {

ContentNode Shipped(const char* file) {
    return ContentFile::Load(platform::Assets::ContentPath(file));
}

/// What the game reads at start-up, made once: the shipped files the readers join with, and a
/// headless engine holding the maps that missions name.
struct World {
    platform::Engine engine;
    ContentNode cars = Shipped("cars.json");
    ContentNode modifications = Shipped("modifications.json");
    ContentNode art = ContentFile::Load(platform::Assets::AssetPath("cars.json"));
    std::vector<platform::Ref<Map>> maps;
    MissionManager* missions = nullptr;

    World() {
        auto entries = Shipped("maps.json")["maps"];
        for (size_t i = 0; i < entries.size(); ++i) {
            auto& map = engine.scene().CreateObject("Map").AddComponent<Map>();
            map.mapName = MapSpec::Read(entries[i]).mapName;
            maps.push_back(&map);
        }
        missions = &engine.scene().CreateObject("Missions").AddComponent<MissionManager>();
    }
};

World& TheWorld() {
    static World world;
    return world;
}

// What a reader accepts is also built, as the game builds it: a car or a course its reader took
// must not bring the scene down. One frame runs it (physics included), the next removes it.
void Build(const platform::TemplatePtr& recipe) {
    auto& engine = TheWorld().engine;
    auto& object = engine.scene().Instantiate(recipe);
    engine.RunFrame();
    engine.scene().Destroy(object);
    engine.RunFrame();
}

void ReadCars(const ContentNode& carsRoot, const ContentNode& modificationsRoot) {
    for (const CarSpec& car : CarSpec::ReadAll(carsRoot, modificationsRoot, TheWorld().art))
        Build(CarBuilder::Recipe(car));
}

void ReadMaps(const ContentNode& root) {
    auto entries = root["maps"];
    entries.ExpectArray();
    for (size_t i = 0; i < entries.size(); ++i)
        Build(MapBuilder::Recipe(MapSpec::Read(entries[i])));
}

struct Kind {
    const char* file;
    void (*read)(const ContentNode& root);
};

const Kind kKinds[] = {
    {"cars.json", [](const ContentNode& root) { ReadCars(root, TheWorld().modifications); }},
    {"modifications.json", [](const ContentNode& root) { ReadCars(TheWorld().cars, root); }},
    {"maps.json", ReadMaps},
    {"missions.json",
     [](const ContentNode& root) { TheWorld().missions->LoadContent(root, TheWorld().maps); }},
    {"ads.json",
     [](const ContentNode& root) {
         Quillon::AdMobIntegration::AdsContent::Read(root);
         platform::AdsConfig::Read(root);
     }},
    {"services.json", [](const ContentNode& root) { ServicesContent::Read(root); }},
    {"daily.json", [](const ContentNode& root) { DailySpec::Read(root); }},
};
constexpr size_t kKindCount = sizeof(kKinds) / sizeof(kKinds[0]);

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Readers' warnings are noise here.
    platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
    TheWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const Kind& kind = kKinds[data[0] % kKindCount];
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        kind.read(ContentFile::Parse(text, kind.file));
    } catch (const platform::ContentError&) {
        // refused with a message naming the field: what bad content must get
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: not a content error: %s\n", kind.file, e.what());
        std::abort();
    }
    return 0;
}
