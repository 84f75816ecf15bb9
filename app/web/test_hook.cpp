// Linked into the browser tests' build only (dorvela-test.js): lets the page's tests read what a
// player would see and find where a control is drawn, so they can touch it there.
#include <emscripten.h>

#include <nlohmann/json.hpp>

#include <string>

#include "economy/coin_manager.h"
#include "gameplay/car.h"
#include "gameplay/car_manager.h"
#include "gameplay/friend_race.h"
#include "gameplay/game_play_manager.h"
#include "platform/analytics/analytics_service.h"
#include "platform/analytics/outbox_sink.h"
#include "platform/core/engine.h"
#include "platform/core/main_loop.h"
#include "platform/core/time.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/pedal_control.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/video/renderer.h"
#include "screens/run/game_over_ui.h"
#include "screens/screen_table.h"
#include "screens/side/gpdr_manager.h"
#include "ui/ui_controller.h"
#include "vehicle/car_controller2d.h"

namespace {

// The answer lives until the next call; the page copies it out at once.
const char* Answer(const nlohmann::json& value) {
    static std::string text;
    text = value.dump();
    return text.c_str();
}

bool FullyShown(const UIController::Screen& screen) {
    if (!screen || !screen->activeInHierarchy()) return false;
    auto* group = screen->GetComponent<platform::CanvasGroup>();
    return !group || (group->alpha >= 1.0f && group->acceptsInput);
}

// A descendant named `name`, or showing `name` as its text (map buttons are known by their city).
platform::GameObject* FindNamed(platform::GameObject& object, const std::string& name) {
    if (!object.activeInHierarchy()) return nullptr;
    auto* text = object.GetComponent<platform::Text>();
    if (object.name() == name || (text && text->text == name)) return &object;
    for (platform::Transform* child : object.transform().children())
        if (auto* found = FindNamed(child->gameObject(), name)) return found;
    return nullptr;
}

// The names of the run's pedals that are held down right now.
nlohmann::json HeldPedals(UIController& ui) {
    nlohmann::json held = nlohmann::json::array();
    if (!ui.gameplay || !ui.gameplay->activeInHierarchy()) return held;
    for (const char* name : {"GasPedal", "BrakePedal"}) {
        platform::GameObject* pedal = FindNamed(*ui.gameplay, name);
        auto* control = pedal ? pedal->GetComponent<platform::PedalControl>() : nullptr;
        if (control && control->isHeld()) held.push_back(name);
    }
    return held;
}

}  // namespace

// The draw calls of the last frame drawn (the web test weighs them with the frame's work).
extern "C" EMSCRIPTEN_KEEPALIVE int dorvela_test_draw_calls() {
    platform::Engine* engine = platform::MainLoop::Running();
    return engine ? engine->Module<platform::Renderer>().lastDrawCalls() : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* dorvela_test_state() {
    nlohmann::json state;
    state["screens"] = nlohmann::json::array();
    if (UIController* ui = UIController::instance.get()) {
        for (std::string_view name : ScreenTable::Names())
            if (FullyShown(*ScreenTable::Find(*ui, name)))
                state["screens"].push_back(std::string(name));
        state["fading"] = !ui->queue.empty();
        state["held"] = HeldPedals(*ui);
        auto* over = ui->gameover ? ui->gameover->GetComponent<GameOverUI>() : nullptr;
        if (over && over->coin && FullyShown(ui->gameover))
            state["gameOverCoins"] = over->coin->text;
    }
    state["coins"] = CoinManager::AMOUNT();
    state["distance"] =
        GamePlayManager::instance ? GamePlayManager::instance->ledger().Distance() : 0;
    state["consent"] = GPDRManager::IsAccepted();
    // A race against a friend's ghost from a link: the ghost's name, or empty.
    state["race"] = FriendRace::Current().IsOn() ? FriendRace::kName : "";
    // Frames run so far: a test waits on these, not on the clock, for the game to have seen input.
    state["frame"] = platform::Time::frameCount();
    // The analytics outbox, once uploads have started: the install's id and the events waiting.
    if (platform::Engine* engine = platform::MainLoop::Running())
        if (auto* analytics = engine->FindModule<platform::AnalyticsService>())
            if (platform::OutboxSink* upload = analytics->upload())
                state["analytics"] = {{"install", upload->outbox().installId()},
                                      {"waiting", upload->outbox().waitingEvents()}};
    return Answer(state);
}

// Where `name` inside `screen` is drawn, as fractions of the drawn picture; null while it is not
// on screen. `screen` is a screen field of the UI, or an object of the scene (the ad overlay).
extern "C" EMSCRIPTEN_KEEPALIVE const char* dorvela_test_where(const char* screen,
                                                               const char* name) {
    platform::Engine* engine = platform::MainLoop::Running();
    UIController* ui = UIController::instance.get();
    if (!engine) return Answer(nullptr);
    UIController::Screen* field = ui ? ScreenTable::Find(*ui, screen) : nullptr;
    platform::GameObject* within = field && *field ? field->get() : engine->scene().Find(screen);
    platform::GameObject* control = within ? FindNamed(*within, name) : nullptr;
    auto& system = engine->Module<platform::UISystem>();
    auto center = control ? system.ControlCenter(*control) : std::nullopt;
    if (!center) return Answer(nullptr);
    const platform::Vector2 pixels = system.CanvasToScreen().Apply(*center);
    const platform::Vector2 size = engine->Module<platform::Renderer>().screenSize();
    return Answer({{"x", pixels.x / size.x}, {"y", pixels.y / size.y}});
}

// Leaves `fraction` of the selected car's tank, so a test reaches the end of a run on fuel in a
// few seconds of driving instead of a whole tank's worth. Does nothing without a live car.
extern "C" EMSCRIPTEN_KEEPALIVE void dorvela_test_leave_fuel(float fraction) {
    Car* car = CarManager::Selected();
    auto* controller = car ? car->controller() : nullptr;
    if (controller) controller->fuel.amount = fraction * controller->fuel.tankCapacity;
}
