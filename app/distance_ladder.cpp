/*
 * Prints a table per map of how far each car gets at each upgrade level and with the gas held.
 * Play walks the maps, PlayMap builds a row per car, and Drive fills one cell from several runs.
 * The car on show and its upgrade level belong to the running game and not to this class, so Drive
 * sets both again before its runs.
 */
#include "distance_ladder.h"

#include <algorithm>
#include <vector>

#include "customisation/air_control_group.h"
#include "customisation/engine_group.h"
#include "customisation/handling_group.h"
#include "customisation/modify_manager.h"
#include "gameplay/car_manager.h"
#include "gameplay/map_manager.h"
#include "sim_steps.h"

namespace {

// With the default three starts, the runs of a cell are delayed by 0, 7 and 14 frames.
constexpr int kStartStagger = 7;  // frames between the starts of a cell's runs

// "4210*": the distance and how the run ended (* the finish, r the roof, f fuel, t timeout).
std::string Cell(const nlohmann::ordered_json& report) {
    // A run of 812 m that ended with "fuel" prints as 812f. The end must not be empty, as front()
    // needs a character.
    const std::string end = report["end"];
    const char mark = end == "finish" ? '*' : end.front();
    return std::to_string(report["distance"].get<int>()) + mark;
}

// Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so accented names
// line up. Text at or over the width comes back whole, with no space after it.
std::string Pad(const std::string& text, size_t width) {
    size_t shown = 0;
    for (unsigned char c : text) shown += (c & 0xC0) != 0x80;
    return text + std::string(shown < width ? width - shown : 0, ' ');
}

}  // namespace

DistanceLadder::DistanceLadder(platform::Engine& engine, const SimRun::Options& options)
    : m_engine(engine), m_options(options) {}

// Leaves the given car on show. Without a car or its upgrade groups it answers 1, so the table
// keeps its stock column.
int DistanceLadder::Levels(int car) {
    SimSteps::ShowCar(m_engine, car);
    Car* shown = CarManager::instance->SelectedCar();
    auto* groups = shown ? shown->modifyManager() : nullptr;
    if (!groups) return 1;
    return static_cast<int>(
        std::max({groups->engineGroup->elements.size(), groups->handlingGroup->elements.size(),
                  groups->airControlGroup->elements.size()}));
}

nlohmann::ordered_json DistanceLadder::Drive(Map& map, int car, int level,
                                             const std::string& drive) {
    SimSteps::ShowCar(m_engine, car);
    SimSteps::SetUpgradeLevel(level);
    SimRun::Options options = m_options;
    options.drive = drive;
    std::vector<nlohmann::ordered_json> reports;
    // At least one run is played whatever starts says, so the median below has a report to pick.
    for (int start = 0; start < std::max(1, starts); ++start) {
        options.startDelayFrames = start * kStartStagger;
        reports.push_back(SimRun(m_engine, options, map, -1).Play());
    }
    std::sort(reports.begin(), reports.end(), [](const auto& a, const auto& b) {
        return a["distance"].template get<int>() < b["distance"].template get<int>();
    });
    // Index 1 of three sorted runs is the median; an even count would give the upper of the middle
    // two.
    return reports[reports.size() / 2];
}

void DistanceLadder::PlayMap(Map& map, std::FILE* out) {
    const int cars = static_cast<int>(CarManager::instance->carList.size());
    const int levels = Levels(0);
    std::string head = Pad("car", 9);
    for (int level = 1; level <= levels; ++level) head += Pad("level " + std::to_string(level), 9);
    head += Pad("gas held", 10) + "careful / gas";
    std::fprintf(out, "%s\n", head.c_str());
    for (int car = 0; car < cars; ++car) {
        std::string row = Pad(CarManager::instance->carList[static_cast<size_t>(car)]->model, 9);
        int stock = 0;
        for (int level = 1; level <= levels; ++level) {
            auto report = Drive(map, car, level, "auto");
            if (level == 1) stock = report["distance"].get<int>();
            row += Pad(Cell(report), 9);
            std::fflush(out);
        }
        // Back to level 1, since the loop above left the car at its top level.
        auto reckless = Drive(map, car, 1, "gas");
        const int gas = reckless["distance"].get<int>();
        char ratio[16];
        // Careful distance over gas distance, both stock: 1200 m against 800 m prints 1.50. A gas
        // run of 0 m prints 0.00 instead of dividing by zero.
        std::snprintf(ratio, sizeof ratio, "%.2f", gas > 0 ? double(stock) / gas : 0.0);
        row += Pad(Cell(reckless), 10) + ratio;
        std::fprintf(out, "%s\n", row.c_str());
        std::fflush(out);
    }
}

void DistanceLadder::Play(std::FILE* out) {
    std::fprintf(out,
                 "metres driven by the autopilot at each upgrade level (every chain at that "
                 "level); * finish, r roof, f fuel, t timeout\n");
    for (auto& map : MapManager::instance->maps) {
        std::fprintf(out, "\n%s\n", map->mapName.c_str());
        PlayMap(*map, out);
    }
}
