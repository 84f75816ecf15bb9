// Every key the game stores, given values no honest play writes: the garage, every screen, the
// modification area and a run must all still work, and a stored selection outside a group's list
// must be reported once, naming its key.

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "customisation/air_control_group.h"
#include "customisation/engine_group.h"
#include "customisation/handling_group.h"
#include "customisation/modify_manager.h"
#include "customisation/paint_group.h"
#include "economy/coin_manager.h"
#include "gameplay/car.h"
#include "gameplay/car_manager.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/map_manager.h"
#include "identity/random_id_behaviour.h"
#include "missions/mission_manager.h"
#include "platform/core/scene.h"
#include "platform/store/settings_store.h"
#include "scenes/game_scenes.h"
#include "screens/garage/car_upgrade_ui.h"
#include "screens/garage/glass_film_ui.h"
#include "screens/garage/modify_list_ui.h"
#include "screens/garage/modify_screens.h"
#include "screens/garage/modify_ui.h"
#include "screens/garage/suspension_ui.h"
#include "screens/menu/menu_ui.h"
#include "screens/run/game_over_ui.h"
#include "screens/screen_table.h"
#include "support/game_fixture.h"
#include "ui/ui_controller.h"
#include "vehicle/suspension.h"

namespace {

using namespace Tavrino::CarSystem2D;

struct StoredKey {
    std::string key;
    bool isFloat = false;
};

// Every key the game reads, found on the objects that own them: the fixed ones, every ID with
// each suffix the game puts after one, and every mission level.
std::vector<StoredKey> CollectKeys() {
    std::vector<StoredKey> keys;
    for (const char* key :
         {"coin", "diamond", "selected_car", "tpc", "tc", "cfc", "tsl", "pcc", "cmc", "rusc",
          "is_rated", "gpdr_accepted", "daily_claim", "daily_course_day", "ghost"})
        keys.push_back({key});
    for (const char* key : {"music", "sound", "vehicle"}) keys.push_back({key, true});

    platform::Engine engine;  // a store in memory, only to look at the content
    GameScenes::Register(engine.sceneLoader());
    engine.sceneLoader().LoadNow(GameScenes::kGame);
    std::set<std::string> ids;
    for (auto* owner : engine.scene().FindObjectsOfType<Tavrino::RandomIDBehaviour>(true))
        if (!owner->ID.empty()) ids.insert(owner->ID);
    for (const std::string& id : ids) {
        for (const char* suffix : {"", "def", "md", "tpc", "l", "mk"})
            keys.push_back({id + suffix});
        for (const char* suffix : {"h", "d"}) keys.push_back({id + suffix, true});
        // Element purchases, film colour-and-level pairs and film levels per colour.
        for (int i = 0; i <= 40; ++i) keys.push_back({id + std::to_string(i)});
        for (int i = 0; i <= 12; ++i) keys.push_back({id + std::to_string(i) + "l"});
    }
    const MissionManager& missions = *MissionManager::instance;
    auto addMission = [&keys](const auto& mission) {
        keys.push_back({mission.prefsKey});
        for (size_t i = 0; i <= mission.levels.size(); ++i)
            keys.push_back({mission.prefsKey + std::to_string(i)});
    };
    addMission(missions.instagram);
    addMission(missions.totalGamePlay);
    addMission(missions.completeMissionCount);
    addMission(missions.purchasedCarCount);
    addMission(missions.collectFuel);
    addMission(missions.sessionLength);
    addMission(missions.coinCollect);
    addMission(missions.adanaPlayCount);
    addMission(missions.ankaraPlayCount);
    addMission(missions.istanbulPlayCount);
    addMission(missions.erzurumPlayCount);
    return keys;
}

const std::vector<StoredKey>& Keys() {
    static const std::vector<StoredKey> keys = CollectKeys();
    return keys;
}

struct Hostility {
    const char* name;
    int intValue;      // written under integer keys
    float floatValue;  // written under float keys
    bool otherType;    // write a float where an integer belongs and the other way round
};

const Hostility kHostilities[] = {
    {"Negative", -7, -7.0f, false},
    {"Largest", INT_MAX, FLT_MAX, false},
    {"Smallest", INT_MIN, -FLT_MAX, false},
    {"BeyondLists", 99, 1.0e6f, false},
    {"Infinite", 1000000000, INFINITY, false},
    {"OtherType", 3, 2.5f, true},
};

void PrintTo(const Hostility& h, std::ostream* os) {
    *os << h.name;
}

void WriteHostile(const Hostility& h) {
    for (const StoredKey& k : Keys()) {
        const bool asFloat = k.isFloat != h.otherType;
        if (asFloat)
            platform::Settings::SetFloat(k.key, h.otherType ? 2.5f : h.floatValue);
        else
            platform::Settings::SetInt(k.key, h.otherType ? 3 : h.intValue);
    }
}

class HostileStoreTest : public GameTest, public ::testing::WithParamInterface<Hostility> {
  protected:
    HostileStoreTest() : GameTest([] { WriteHostile(GetParam()); }) {}

    static void SetUpTestSuite() { Keys(); }

    /// Fades `screen` in, waits for it and fades it out again; false if it never showed.
    bool Visit(const UIController::Screen& screen) {
        UIController& ui = *UIController::instance;
        bool shown = false;
        ui.ShowUI(
            screen, [&shown] { shown = true; }, true);
        RunUntil([&] { return shown; }, 5.0);
        ui.HideUI(screen, true);
        RunUntil([&] { return ui.queue.empty(); }, 5.0);
        return shown;
    }

    /// Opens one screen of the modification hub through its door, previews every tile it
    /// offers, and leaves it by its close control.
    void VisitModifyScreen(ModifyUI& hub, std::string_view name) {
        hub.Open(name);
        Seconds(1.0);
        platform::GameObject& screen = **hub.Find(name);
        EXPECT_TRUE(screen.activeInHierarchy()) << screen.name() << " did not open";
        if (auto* list = screen.GetComponent<ModifyListUI>()) list->Close();
        if (auto* film = screen.GetComponent<GlassFilmUI>()) film->Close();
        if (auto* suspension = screen.GetComponent<SuspensionUI>()) suspension->Close();
        Seconds(1.0);
        EXPECT_FALSE(screen.activeInHierarchy()) << screen.name() << " did not close";
        EXPECT_TRUE(hub.gameObject().activeInHierarchy())
            << "the hub did not come back after " << screen.name();
    }

    bool GroupsOutOfRange() const {
        const Hostility& h = GetParam();
        return !h.otherType && (h.intValue < 0 || h.intValue >= 5);
    }

    std::vector<std::string> ExceptionLines() const {
        std::vector<std::string> out;
        for (const auto& line : m_log.lines())
            if (line.find("exception") != std::string::npos ||
                line.find("out of range") != std::string::npos ||
                line.find("outside") != std::string::npos)
                out.push_back(line);
        return out;
    }
};

TEST_P(HostileStoreTest, TheGarageEveryScreenAndARunStillWork) {
    ASSERT_TRUE(CarManager::instance && CarManager::instance->SelectedCar())
        << "no car in the garage";
    UIController& ui = *UIController::instance;

    for (std::string_view name : ScreenTable::Names()) {
        SCOPED_TRACE(std::string(name));
        UIController::Screen* screen = ScreenTable::Find(ui, name);
        ASSERT_TRUE(screen && *screen);
        if (*screen == ui.menu) continue;
        EXPECT_TRUE(Visit(*screen));
    }
    ui.ShowUI(ui.menu, true);
    RunUntil([&] { return ui.queue.empty(); }, 5.0);

    // The modification hub and every screen behind it, then the upgrade screen's buttons.
    UIController::instance->menu->GetComponent<MenuUI>()->Modify();
    Seconds(2.0);
    ModifyUI& hub = *ui.modify->GetComponent<ModifyUI>();
    for (const ModifyScreenEntry& entry : ModifyScreens::Entries())
        VisitModifyScreen(hub, entry.name);
    hub.Close();
    Seconds(2.0);
    UIController::instance->menu->GetComponent<MenuUI>()->CarUpgrade();
    Seconds(1.0);
    auto& upgrades = *ui.carUpgrade->GetComponent<CarUpgradeUI>();
    const int coinsBefore = CoinManager::AMOUNT();
    upgrades.EngineUpgrade();
    upgrades.HandlingUpgrade();
    upgrades.AirControlUpgrade();
    Frames(2);
    if (CoinManager::AMOUNT() != coinsBefore) {
        // Whatever was paid for was bought: no coins vanish into a failed purchase.
        ModifyManager& mods = *CarManager::instance->SelectedCar()->modifyManager();
        EXPECT_TRUE(mods.engineGroup->CurrentIndex() >= 0 &&
                    mods.handlingGroup->CurrentIndex() >= 0 &&
                    mods.airControlGroup->CurrentIndex() >= 0);
    }
    upgrades.Garage();
    Seconds(1.0);

    // A run on the first map, driven until it ends, then back to the garage.
    ASSERT_FALSE(MapManager::instance->maps.empty());
    StartRun(*MapManager::instance->maps.front());
    ASSERT_TRUE(RunUntil([] { return GamePlayManager::instance->isPlaying(); }, 10.0))
        << "the run never started";
    Pedal(-1.0f);
    Seconds(3.0);
    Pedal(0.0f);
    GamePlayManager::instance->GameOver();
    ASSERT_TRUE(
        RunUntil([&] { return ui.gameover->activeInHierarchy() && ui.queue.empty(); }, 10.0));
    ui.gameover->GetComponent<GameOverUI>()->Menu();
    EXPECT_TRUE(RunUntil([&] { return ui.menu->activeInHierarchy() && ui.queue.empty(); }, 10.0))
        << "the garage did not come back after the run";
    ASSERT_TRUE(CarManager::instance->SelectedCar());
    // The wheels hang within the suspension's bounds whatever the file said.
    ModifyManager& mods = *CarManager::instance->SelectedCar()->modifyManager();
    for (const auto* s : {mods.frontSuspension.get(), mods.rearSuspension.get()}) {
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->height >= s->minHeight && s->height <= s->maxHeight) << s->height;
        EXPECT_TRUE(s->damping >= s->minDamping && s->damping <= s->maxDamping) << s->damping;
    }

    // A selection stored outside a group's list is reported once, naming its key; nothing
    // else went wrong.
    std::map<std::string, int> reports;
    for (const std::string& line : m_log.lines()) {
        EXPECT_EQ(line.find("exception"), std::string::npos) << line;
        if (line.find(", outside the ") != std::string::npos) ++reports[line];
    }
    for (const auto& [line, count] : reports) EXPECT_EQ(count, 1) << count << " times: " << line;
    const std::string paintKey =
        "'" + CarManager::instance->SelectedCar()->modifyManager()->bodyPaintGroup->ID + "def'";
    int paintReports = 0;
    for (const auto& [line, count] : reports)
        paintReports += line.find(paintKey) != std::string::npos;
    EXPECT_EQ(paintReports, GroupsOutOfRange() ? 1 : 0) << paintKey;
}

INSTANTIATE_TEST_SUITE_P(EveryKey, HostileStoreTest, ::testing::ValuesIn(kHostilities),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
