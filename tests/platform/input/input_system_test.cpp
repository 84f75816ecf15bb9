/*
 * Checks how presses become axis values. VirtualAxis is first tested alone, with time passed in by
 * hand. Then SDL events are fed to the current InputSystem, where keys, triggers and pedal
 * controls all end up as presses on the horizontal axis. The raw value is read straight after an
 * event, while the smoothed value and the back button change as frames run.
 */
#include "platform/input/input_system.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

using platform::InputSystem;
using platform::VirtualAxis;

namespace {

TEST(VirtualAxis, SmoothedValueMovesAtItsRateAndSnapsThroughZeroOnAReversal) {
    VirtualAxis axis("Horizontal");
    axis.Press(1, -1.0f);
    EXPECT_EQ(axis.raw(), -1.0f);
    axis.Update(0.1f);
    // At 3 units a second, 0.1 s moves the value from 0 to -0.3.
    EXPECT_NEAR(axis.value(), -0.3f, 1e-5f);
    // A full second would move it 3 units, to -3.3, so it has to stop at the raw value.
    axis.Update(1.0f);
    EXPECT_EQ(axis.value(), -1.0f);  // never past the raw value

    axis.Release(1);
    axis.Press(2, 1.0f);
    // The reversal jumps to 0 and then adds 0.3; moving on from -1 would give -0.7.
    axis.Update(0.1f);
    EXPECT_NEAR(axis.value(), 0.3f, 1e-5f);  // from 0, not from -1

    axis.Release(2);
    // 0.3 - 3 * 0.05 = 0.15.
    axis.Update(0.05f);
    EXPECT_NEAR(axis.value(), 0.15f, 1e-5f);  // eases back towards rest
    EXPECT_EQ(axis.raw(), 0.0f);
}

TEST(VirtualAxis, TheLatestHeldPressDecidesAndReleasingItHandsBack) {
    VirtualAxis axis("Horizontal");
    axis.Press(1, -1.0f);
    axis.Press(2, 0.4f);  // only the sign counts
    EXPECT_EQ(axis.raw(), 1.0f);
    // Press 1 is still held, so it decides again.
    axis.Release(2);
    EXPECT_EQ(axis.raw(), -1.0f);
    axis.Press(1, 0.0f);  // a zero press releases
    EXPECT_EQ(axis.raw(), 0.0f);
    EXPECT_FALSE(axis.IsHeld(1));
}

class InputSystemTest : public EngineTest {
  protected:
    InputSystem& input() { return InputSystem::Current(); }
    void Key(SDL_Keycode key, bool down) {
        // Zeroed, so that the fields this helper does not set have known values.
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        input().HandleEvent(e);
    }
    void Trigger(int32_t pad, SDL_GameControllerAxis axis, int16_t value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = pad;
        // SDL keeps the axis in an 8-bit field, hence the cast.
        e.caxis.axis = static_cast<uint8_t>(axis);
        e.caxis.value = value;
        input().HandleEvent(e);
    }
    float Raw() { return InputSystem::GetAxisRaw(InputSystem::kHorizontal); }
};

TEST_F(InputSystemTest, KeysAreGasAndBrake) {
    struct Case {
        SDL_Keycode key;
        float raw;
    };
    // Right and D pull to -1, Left and A to 1, and W shows that an unbound key leaves the axis at
    // rest. Each key is released before the next, so no press carries over.
    for (Case c : {Case{SDLK_RIGHT, -1}, Case{SDLK_d, -1}, Case{SDLK_LEFT, 1}, Case{SDLK_a, 1},
                   Case{SDLK_w, 0}}) {
        Key(c.key, true);
        EXPECT_EQ(Raw(), c.raw) << SDL_GetKeyName(c.key);
        Key(c.key, false);
        EXPECT_EQ(Raw(), 0.0f);
    }
}

TEST_F(InputSystemTest, EscIsTheBackButtonForTheOneFrameAfterItWentDown) {
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        SCOPED_TRACE(SDL_GetKeyName(key));
        Key(key, true);
        EXPECT_FALSE(InputSystem::BackPressed()) << "it counts from the next frame start";
        Frames(1);
        EXPECT_TRUE(InputSystem::BackPressed());
        EXPECT_EQ(Raw(), 0.0f) << "back is no pedal";
        Frames(1);
        EXPECT_FALSE(InputSystem::BackPressed()) << "held down, it still counts once";
        Key(key, false);
        Frames(1);
        EXPECT_FALSE(InputSystem::BackPressed());
    }
}

// A key released while another window has the focus may send no key-up here, and the axis would
// then stay at -1.
TEST_F(InputSystemTest, LosingFocusReleasesHeldKeys) {
    Key(SDLK_RIGHT, true);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input().HandleEvent(e);
    EXPECT_EQ(Raw(), 0.0f);
}

TEST_F(InputSystemTest, TriggersPressPastHalfWayAndReleaseNearRest) {
    // Full travel is 32767, so 12000 lies below half and does not press, while 20000 does.
    Trigger(3, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 12000);
    EXPECT_EQ(Raw(), 0.0f);
    Trigger(3, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 20000);
    EXPECT_EQ(Raw(), -1.0f);
    Trigger(3, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 12000);  // still held: hysteresis
    EXPECT_EQ(Raw(), -1.0f);
    // Both triggers are now held and the later one wins; letting it go hands the axis back to the
    // right one.
    Trigger(3, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    EXPECT_EQ(Raw(), 1.0f);
    Trigger(3, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
    EXPECT_EQ(Raw(), -1.0f);

    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // The right trigger is still held when the pad goes. The id must match the one its axis events
    // carried, or the press would stay.
    removed.cdevice.which = 3;
    input().HandleEvent(removed);
    EXPECT_EQ(Raw(), 0.0f);
}

TEST_F(InputSystemTest, PedalControlsFeedTheAxisAndItSmoothsByFrameTime) {
    // 42 identifies the source of the press, and the release below must name the same one.
    InputSystem::PressAxis(InputSystem::kHorizontal, 42, -1.0f);
    Frames(6);  // 0.1 s at 3 units a second
    EXPECT_NEAR(InputSystem::GetAxis(InputSystem::kHorizontal), -0.3f, 1e-4f);
    InputSystem::ReleaseAxis(InputSystem::kHorizontal, 42);
    EXPECT_EQ(Raw(), 0.0f);
}

}  // namespace
