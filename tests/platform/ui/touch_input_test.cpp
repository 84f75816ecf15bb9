// Fingers on the UI: each one a pointer of its own, pressing where the controls are drawn.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pedal_control.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "platform/video/renderer.h"
#include "support/engine_fixture.h"
#include "support/touch_screen.h"

namespace {

using platform::GameObject;
using platform::Vector2;

// SDL's finger ids are 64-bit and arbitrary: these two share their low 32 bits.
constexpr int64_t kFirst = 5;
// This is 4294967301, which cut to 32 bits is 5 again. Code that narrowed the id would take both
// fingers for one.
constexpr int64_t kSecond = 5 + (int64_t{1} << 32);

enum class Place { Gas, GasEdge, Brake, Button, Horn, Elsewhere };

// Puts two pedals, a button and a horn on one canvas and lets their listeners write into the
// fields at the bottom. Tests send finger events through touch, run a frame to have them played,
// then compare those fields, the pedals and the input axis.
class TouchInputTest : public EngineTest {
  protected:
    TouchInputTest() : ui(engine().Module<platform::UISystem>()), touch(ui) {
        canvas = &Make("Canvas");
        canvas->AddComponent<platform::Canvas>();
        // Gas and brake push the same axis in opposite directions, so its sign tells which pedal
        // counts.
        gas = &Pedal("Gas", {1700, 200}, -1.0f);
        brake = &Pedal("Brake", {220, 200}, 1.0f);
        auto& button = Box("Pause", {960, 900}, {200, 100}).AddComponent<platform::Button>();
        button.onClick.AddListener([this] { ++clicks; });
        auto& horn = Box("Horn", {1300, 200}, {150, 150}).AddComponent<platform::PointerEvents>();
        horn.onPointerDown.AddListener([this] { ++hornOn; });
        horn.onPointerUp.AddListener([this] { ++hornOff; });
    }

    // Controls still held let go when their canvas goes, into the counters below: before them.
    ~TouchInputTest() override { canvas->SetActive(false); }

    // Centre and size are in canvas units from the lower-left corner. The image gives the pointer
    // something to hit; the caller adds the control on top of it.
    GameObject& Box(const char* name, Vector2 center, Vector2 size) {
        GameObject& o = Make(name, canvas);
        o.AddComponent<platform::RectTransform>().Place({0, 0}, center, size);
        o.AddComponent<platform::Image>();
        return o;
    }
    // The pedal is 200 by 300, so the gas at (1700, 200) covers x 1600 to 1800 and y 50 to 350.
    // Each release is appended to released, which keeps the order of releases across both pedals.
    platform::PedalControl& Pedal(const char* name, Vector2 at, float value) {
        auto& p = Box(name, at, {200, 300}).AddComponent<platform::PedalControl>();
        p.axisValue = value;
        p.onRelease.AddListener([this](int v) { released.push_back(v); });
        return p;
    }
    // Gives canvas units and has to agree with the positions used in the constructor: moving a
    // control there means moving it here.
    Vector2 At(Place place) {
        switch (place) {
            case Place::Gas:
                return {1700, 200};
            case Place::GasEdge:
                return {1780, 330};  // still on the pedal, near its corner
            case Place::Brake:
                return {220, 200};
            case Place::Button:
                return {960, 900};
            case Place::Horn:
                return {1300, 200};
            case Place::Elsewhere:
                // The button starts at y 850 and the horn ends at y 275, so nothing lies under
                // this point.
                return {960, 500};
        }
        return {};
    }
    static float Axis() { return platform::InputSystem::GetAxisRaw("Horizontal"); }

    // Must stay declared before touch, which is built from it; members are initialised in the
    // order of declaration.
    platform::UISystem& ui;
    TouchScreen touch;
    GameObject* canvas = nullptr;
    platform::PedalControl* gas = nullptr;
    platform::PedalControl* brake = nullptr;
    std::vector<int> released;
    int clicks = 0, hornOn = 0, hornOff = 0;
};

TEST_F(TouchInputTest, EveryFingerPressesAndLetsGoOfItsOwnControl) {
    enum class Act { Down, Move, Up };
    struct Step {
        Act act;
        int64_t finger;
        Place place;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        // From here on the fields are what must hold after the last step, not after each one.
        float axis;
        bool gasHeld, brakeHeld;
        std::vector<int> released;
        int clicks;
    };
    const Step gasDown{Act::Down, kFirst, Place::Gas};
    // One case a row: what, the steps, then axis, gas held, brake held, releases, clicks.
    // clang-format off
    const Case cases[] = {
        {"two fingers hold gas and brake: the later pedal counts",
         {gasDown, {Act::Down, kSecond, Place::Brake}}, 1.0f, true, true, {}, 0},
        {"brake first, then gas",
         {{Act::Down, kFirst, Place::Brake}, {Act::Down, kSecond, Place::Gas}}, -1.0f, true, true, {}, 0},
        {"lifting the later pedal hands the axis back to the one still held",
         {gasDown, {Act::Down, kSecond, Place::Brake}, {Act::Up, kSecond, Place::Brake}}, -1.0f, true, false, {1}, 0},
        {"a finger sliding off the gas lets go of it",
         {gasDown, {Act::Move, kFirst, Place::Elsewhere}}, 0.0f, false, false, {-1}, 0},
        {"and lifting it later lets go of nothing more",
         {gasDown, {Act::Move, kFirst, Place::Elsewhere}, {Act::Up, kFirst, Place::Elsewhere}}, 0.0f, false, false, {-1}, 0},
        {"sliding off the brake leaves the gas held by the other finger",
         {gasDown, {Act::Down, kSecond, Place::Brake}, {Act::Move, kSecond, Place::Elsewhere}}, -1.0f, true, false, {1}, 0},
        {"a finger sliding onto the other pedal lets go and presses nothing",
         {gasDown, {Act::Move, kFirst, Place::Brake}}, 0.0f, false, false, {-1}, 0},
        {"moving about on the pedal keeps it held",
         {gasDown, {Act::Move, kFirst, Place::GasEdge}}, -1.0f, true, false, {}, 0},
        {"a finger landing on a pedal presses it while another is down elsewhere",
         {{Act::Down, kFirst, Place::Elsewhere}, {Act::Down, kSecond, Place::Gas}}, -1.0f, true, false, {}, 0},
        {"a finger lifting elsewhere leaves the other finger's pedal held",
         {gasDown, {Act::Down, kSecond, Place::Elsewhere}, {Act::Up, kSecond, Place::Elsewhere}}, -1.0f, true, false, {}, 0},
        {"two fingers on one pedal: it stays held until the last lifts",
         {gasDown, {Act::Down, kSecond, Place::Gas}, {Act::Up, kFirst, Place::Gas}}, -1.0f, true, false, {}, 0},
        {"a button tapped by a second finger while the first holds the gas",
         {gasDown, {Act::Down, kSecond, Place::Button}, {Act::Up, kSecond, Place::Button}}, -1.0f, true, false, {}, 1},
        {"a button pressed and lifted off elsewhere does not click",
         {gasDown, {Act::Down, kSecond, Place::Button}, {Act::Up, kSecond, Place::Elsewhere}}, -1.0f, true, false, {}, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same controls serve the whole table, and lifting the fingers after the previous case
        // may have added a release. Both records start afresh for each case.
        released.clear();
        clicks = 0;
        for (const Step& s : c.steps) {
            if (s.act == Act::Down) touch.Down(s.finger, At(s.place));
            if (s.act == Act::Move) touch.Move(s.finger, At(s.place));
            if (s.act == Act::Up) touch.Up(s.finger, At(s.place));
            // One frame for each step, so a press has taken effect before the next event comes.
            // Several events in one frame have their own test below.
            Frames(1);
        }
        // With gas at -1 and brake at 1 both held, the first case expects 1, the later pedal's
        // value, and not their sum of 0.
        EXPECT_EQ(Axis(), c.axis);
        EXPECT_EQ(gas->isHeld(), c.gasHeld);
        EXPECT_EQ(brake->isHeld(), c.brakeHeld);
        EXPECT_EQ(released, c.released);
        EXPECT_EQ(clicks, c.clicks);
        // Lifts both fingers whatever the case did; for one already up this changes nothing. The
        // place is empty, so letting go here cannot click the button.
        for (int64_t finger : {kFirst, kSecond}) touch.Up(finger, At(Place::Elsewhere));
        Frames(1);
        // A pedal still held would spoil the cases that follow, so the test stops instead of going
        // on.
        ASSERT_EQ(Axis(), 0.0f) << "every finger lifted";
    }
}

TEST_F(TouchInputTest, FingersInOneFrameArePlayedInTheOrderTheyCame) {
    // Nothing is played until the single frame below. Keeping just the last state of each finger
    // would lose the brake's press and release.
    touch.Down(kFirst, At(Place::Gas));
    touch.Down(kSecond, At(Place::Brake));
    touch.Up(kSecond, At(Place::Brake));
    touch.Tap(kSecond, At(Place::Button));  // the same finger id again, now on the button
    Frames(1);
    EXPECT_EQ(Axis(), -1.0f);
    // The 1 is the brake's release. The gas is still held, so its -1 must not be here.
    EXPECT_EQ(released, std::vector<int>{1});
    EXPECT_EQ(clicks, 1);
}

TEST_F(TouchInputTest, TheHornSoundsFromItsFirstFingerToItsLast) {
    touch.Down(kFirst, At(Place::Horn));
    touch.Down(kSecond, At(Place::Horn));
    touch.Up(kFirst, At(Place::Horn));
    Frames(1);
    // Two fingers came down on the horn, yet it reports one press: the second joins a control that
    // is already held.
    EXPECT_EQ(hornOn, 1);
    EXPECT_EQ(hornOff, 0) << "the second finger still holds it";
    // The finger lifts away from the horn with no move before it. The release still goes to the
    // control it pressed, or the horn would go on sounding.
    touch.Up(kSecond, At(Place::Elsewhere));
    Frames(1);
    EXPECT_EQ(hornOff, 1);
}

TEST_F(TouchInputTest, AFingerThatLandedBeforeTheGameListenedPressesNothing) {
    // No Down was sent for this id, so neither sliding over the gas nor lifting over the button
    // may have an effect.
    touch.Move(kFirst, At(Place::Gas));
    touch.Up(kFirst, At(Place::Button));
    Frames(1);
    EXPECT_FALSE(gas->isHeld());
    EXPECT_EQ(clicks, 0);
}

// SDL copies touches as mouse events (and the mouse as touches where asked to); each real
// press must count once, with a finger and the mouse each a pointer.
TEST_F(TouchInputTest, CopiesOfTouchAsMouseAndMouseAsTouchDoNotPressTwice) {
    // SDL events carry window positions, so the button's centre is converted from canvas units
    // first.
    const Vector2 button = ui.CanvasToScreen().Apply(At(Place::Button));
    // The which field names the device: SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a
    // touch, while 0 is used here for a real mouse. Cutting the position to whole pixels still
    // lands well inside the button.
    auto mouse = [&](uint32_t type, uint32_t which) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(button.x);
        e.button.y = static_cast<int>(button.y);
        ui.HandleEvent(e);
    };
    // SDL gives finger positions as fractions of the window, hence the division. SDL_MOUSE_TOUCHID
    // marks the touch as made from the mouse.
    auto fingerFromMouse = [&](uint32_t type) {
        const Vector2 window = engine().Module<platform::Renderer>().screenSize();
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = SDL_MOUSE_TOUCHID;
        e.tfinger.x = button.x / window.x;
        e.tfinger.y = button.y / window.y;
        ui.HandleEvent(e);
    };

    // Original and copy are interleaved as they would arrive, press with press and release with
    // release. Counting both would give 2 clicks.
    touch.Down(kFirst, At(Place::Button));
    mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID);
    touch.Up(kFirst, At(Place::Button));
    mouse(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID);
    Frames(1);
    EXPECT_EQ(clicks, 1) << "a finger";

    // The same the other way round: now the mouse is the real press and the finger its copy.
    mouse(SDL_MOUSEBUTTONDOWN, 0);
    fingerFromMouse(SDL_FINGERDOWN);
    mouse(SDL_MOUSEBUTTONUP, 0);
    fingerFromMouse(SDL_FINGERUP);
    Frames(1);
    EXPECT_EQ(clicks, 2) << "the mouse";

    // Here both are real, so neither may be dropped: the mouse keeps the button while the finger
    // takes the gas.
    mouse(SDL_MOUSEBUTTONDOWN, 0);
    touch.Down(kFirst, At(Place::Gas));
    Frames(1);
    EXPECT_EQ(Axis(), -1.0f) << "the mouse holding a button, a finger the gas";
    mouse(SDL_MOUSEBUTTONUP, 0);
    Frames(1);
    EXPECT_EQ(clicks, 3);
    // Releasing the mouse clicks the button but must leave the finger's pedal alone.
    EXPECT_TRUE(gas->isHeld());
}

}  // namespace
