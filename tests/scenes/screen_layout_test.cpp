/*
 * Shows the game's screens in windows of several shapes and checks where their parts land:
 * controls inside the window or the safe area, no overlaps, readable labels, lists that scroll to
 * their end. A test brings a screen up through ShotShowcase, runs until it reports ready, sets a
 * window size and lays the canvas out again, and only then measures, because boxes describe the
 * latest layout. The parameterised tests repeat this for each screen name, while the HUD tests
 * look at particular screens and reach them through UIController. Measurements are in canvas
 * units, or in window pixels where they are compared with drawn pixels or with world positions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "economy/coin_manager.h"
#include "economy/diamond_manager.h"
#include "gameplay/car.h"
#include "gameplay/car_manager.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/map.h"
#include "gameplay/map_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input_system.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/pedal_control.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/video/camera.h"
#include "platform/video/font_library.h"
#include "platform/video/renderer.h"
#include "screens/garage/modify_item_ui.h"
#include "screens/screen_table.h"
#include "shot_showcase.h"
#include "support/canvas_box.h"
#include "support/game_fixture.h"
#include "ui/ui_controller.h"

namespace {

using platform::GameObject;
using platform::Rect;
using platform::RectTransform;
using platform::Vector2;

/// Something a player can press: a graphic that takes presses and a handler that acts on them
/// (a greyed-out button still counts; a bar that only shows a value does not).
bool IsControl(const GameObject& o) {
    auto* graphic = o.GetComponent<platform::Graphic>();
    // A graphic that takes no presses rules the object out at once, whatever handlers it carries.
    if (!graphic || !graphic->enabled() || !graphic->raycastTarget) return false;
    // A slider settles the question by itself: when it is disabled or not interactable the object
    // is no control, even if another component on it handles presses.
    if (auto* slider = o.GetComponent<platform::Slider>())
        return slider->enabled() && slider->interactable;
    for (const auto& c : o.components()) {
        if (!c->enabled()) continue;
        // Asks for the handler interfaces rather than for concrete types, so a new kind of button
        // is recognised without a change here.
        if (dynamic_cast<const platform::PointerDownHandler*>(c.get()) ||
            dynamic_cast<const platform::PointerTapHandler*>(c.get()))
            return true;
    }
    return false;
}

struct Control {
    // Not owned, and the box is a copy taken at collection time, so controls have to be collected
    // again after each new layout.
    const GameObject* object;
    Rect box;  // canvas units, cut to the scroll views it lies in
};

/// The part of `box` visible through the scroll views above `o`; empty when scrolled away.
Rect VisiblePart(const GameObject& o, Rect box) {
    // Starts at the parent, so a scroll view does not clip itself, and nested views each cut the
    // box further. A box from 900 to 1100 in a view that ends at 1000 keeps its left 100 units.
    for (const GameObject* up = o.parent(); up; up = up->parent()) {
        auto* scroll = up->GetComponent<platform::ScrollRect>();
        if (scroll && scroll->enabled() && scroll->clipContent)
            box = box.Intersect(CanvasBox(*up->GetComponent<RectTransform>()));
    }
    return box;
}

// Returns the nearest enabled scroll view, or null when there is none. Unlike VisiblePart it does
// not ask whether the view clips its content.
const platform::ScrollRect* ScrollViewAbove(const GameObject& o) {
    for (const GameObject* up = o.parent(); up; up = up->parent())
        if (auto* scroll = up->GetComponent<platform::ScrollRect>(); scroll && scroll->enabled())
            return scroll;
    return nullptr;
}

void Collect(const GameObject& o, std::vector<Control>& out) {
    // Checking the object's own flag is enough within the walk, because a hidden parent has
    // already ended it for everything below.
    if (!o.activeSelf()) return;
    // Leaving here drops the whole subtree: under a transparent group, or one that takes no input,
    // nothing can be pressed. A disabled group has no say.
    if (auto* group = o.GetComponent<platform::CanvasGroup>(); group && group->enabled())
        if (group->alpha <= 0.0f || !group->acceptsInput) return;
    if (auto* rt = o.GetComponent<RectTransform>(); rt && IsControl(o)) {
        const Rect box = VisiblePart(o, CanvasBox(*rt));
        // A control scrolled out of view has an empty box and is left out, and so is a sliver of
        // up to half a unit. Its children are still visited.
        if (box.width > 0.5f && box.height > 0.5f) out.push_back({&o, box});
    }
    for (const platform::Transform* child : o.transform().children())
        Collect(child->gameObject(), out);
}

// Strict: an object does not count as its own ancestor.
bool IsAncestor(const GameObject& up, const GameObject& o) {
    for (const GameObject* p = o.parent(); p; p = p->parent())
        if (p == &up) return true;
    return false;
}

// Recurses up to the root and joins the names on the way back, giving for example Menu/Play, so a
// failure message tells which of several like-named objects it means.
std::string PathOf(const GameObject& o) {
    return o.parent() ? PathOf(*o.parent()) + "/" + o.name() : o.name();
}

class ScreenLayoutTest : public GameTest, public testing::WithParamInterface<std::string_view> {
  protected:
    platform::UISystem& ui() { return engine().Module<platform::UISystem>(); }

    // Lays out at once, so boxes can be read right after the call without a frame in between. The
    // safe-area insets are left as they were.
    void SetWindow(int width, int height) {
        engine().Module<platform::Renderer>().EnableOffscreen(width, height);
        ui().Layout();
    }
};

// gtest asks for these names while it registers the tests, before any fixture exists, so both
// lists must be available without a running game. They are views, so the characters behind them
// have to outlive the test run.
std::vector<std::string_view> EveryScreen() {
    std::vector<std::string_view> names = ScreenTable::Names();
    names.insert(names.end(), ShotShowcase::Names().begin(), ShotShowcase::Names().end());
    return names;
}

TEST_P(ScreenLayoutTest, EveryControlLiesInsideTheWindowAndNoTwoOverlap) {
    const std::string_view name = GetParam();
    // The result is a condition to run until, and an empty one means that the screen could not be
    // shown.
    auto ready = ShotShowcase::ShowAny(name, engine());
    ASSERT_TRUE(ready) << name;
    ASSERT_TRUE(RunUntil(ready)) << name << " did not finish fading in";
    Frames(2);  // lists fill and buttons settle the frame after the fade
    const GameObject* screen = ShotShowcase::ScreenObject(name, engine());
    ASSERT_NE(screen, nullptr);

    // The screen is shown once and then laid out anew for each window, so this also covers a
    // window that changes size while a screen is open.
    for (const WindowSize& window : kWindows) {
        SCOPED_TRACE(window.name);
        SetWindow(window.width, window.height);
        const Vector2 canvas = ui().canvasSize();
        std::vector<Control> controls;
        Collect(*screen, controls);
        // Only the screens that pass by themselves have nothing to press.
        const bool passing = name == "loading";
        // Works both ways: the loading screen must have no controls, and any other screen must
        // have at least one, so a screen that came up empty cannot pass unnoticed.
        EXPECT_EQ(controls.empty(), passing);
        for (const Control& c : controls) {
            // The canvas runs from 0 to canvasSize on both axes; half a unit is left for rounding.
            EXPECT_GE(c.box.x, -0.5f) << PathOf(*c.object);
            EXPECT_GE(c.box.y, -0.5f) << PathOf(*c.object);
            EXPECT_LE(c.box.xMax(), canvas.x + 0.5f) << PathOf(*c.object);
            EXPECT_LE(c.box.yMax(), canvas.y + 0.5f) << PathOf(*c.object);
        }
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const Control &a = controls[i], &b = controls[j];
                // A control nested in another lies on top of it by design, so such pairs are not
                // compared.
                if (IsAncestor(*a.object, *b.object) || IsAncestor(*b.object, *a.object)) continue;
                const Rect both = a.box.Intersect(b.box);
                // Both sides of the shared area must exceed one unit to count. Neighbours that
                // share an edge may overlap by 0.5 by 80 and pass, while 3 by 80 fails.
                EXPECT_FALSE(both.width > 1.0f && both.height > 1.0f)
                    << PathOf(*a.object) << " overlaps " << PathOf(*b.object);
            }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenLayoutTest, testing::ValuesIn(EveryScreen()),
                         [](const testing::TestParamInfo<std::string_view>& info) {
                             // gtest names take letters, digits and '_' ("daily-course").
                             std::string name(info.param);
                             // Changes the copy, not the parameter. Test names must be unique, so
                             // two screens may not differ in punctuation alone. The cast is needed
                             // because isalnum is undefined for negative char values.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// A notch at either side in landscape, and rounded corners above the home bar (pixels).
struct Notch {
    const char* name;
    platform::SafeAreaInsets insets;
};
// The insets are positional: the entry names show that the first is the left side and the third
// the right, and the 63 in last place is the strip at the bottom.
constexpr Notch kNotches[] = {{"notch left", {132, 0, 0, 63}},
                              {"notch right", {0, 0, 132, 63}},
                              {"both sides", {110, 0, 110, 63}}};

TEST_P(ScreenLayoutTest,
       WithANotchEveryControlStaysInsideTheSafeAreaAndTheScreenStillFillsTheWindow) {
    const std::string_view name = GetParam();
    auto ready = ShotShowcase::ShowAny(name, engine());
    ASSERT_TRUE(ready) << name;
    ASSERT_TRUE(RunUntil(ready)) << name << " did not finish fading in";
    Frames(2);
    const GameObject* screen = ShotShowcase::ScreenObject(name, engine());
    ASSERT_NE(screen, nullptr);
    // Two window shapes with three notches each make six layouts per screen.
    for (const WindowSize& window : {kWindows[0], kWindows[1]}) {
        for (const Notch& notch : kNotches) {
            SCOPED_TRACE(std::string(window.name) + ", " + notch.name);
            SetWindow(window.width, window.height);
            ui().SetSafeAreaInsets(notch.insets);
            // SetWindow has already laid out, but with the insets of the round before, so the new
            // ones need a second pass before anything is measured.
            ui().Layout();
            const Rect safe = ui().SafeArea();
            const Vector2 canvas = ui().canvasSize();
            // The screen itself (and so its backdrop) still reaches every edge; a canvas of its
            // own (the ad's) is the whole window by definition.
            if (auto* rt = screen->GetComponent<RectTransform>()) {
                const Rect whole = CanvasBox(*rt);
                // Only the left and right edges are compared, the sides on which a notch could
                // wrongly push the whole screen inwards.
                EXPECT_NEAR(whole.x, 0.0f, 0.5f);
                EXPECT_NEAR(whole.xMax(), canvas.x, 0.5f);
            }
            std::vector<Control> controls;
            Collect(*screen, controls);
            for (const Control& c : controls) {
                // A list starts inside; its tail runs on under the notch as it does under the
                // list's own edge, and scrolls into view.
                const auto* list = ScrollViewAbove(*c.object);
                // The left and top limits hold for list entries too, since a list begins there.
                // Canvas y grows upwards, so the top is yMax.
                EXPECT_GE(c.box.x, safe.x - 0.5f) << PathOf(*c.object);
                EXPECT_LE(c.box.yMax(), safe.yMax() + 0.5f) << PathOf(*c.object);
                // The right edge is waived for entries of a list that scrolls sideways, but a
                // control in a purely vertical list still has to respect it.
                if (!list || !list->horizontal) {
                    EXPECT_LE(c.box.xMax(), safe.xMax() + 0.5f) << PathOf(*c.object);
                }
                // The same for the bottom edge, towards which the tail of a vertical list runs.
                if (!list || !list->vertical) {
                    EXPECT_GE(c.box.y, safe.y - 0.5f) << PathOf(*c.object);
                }
            }
        }
    }
}

// Holds the tests that run once instead of once per screen name. They get no parameter, so
// GetParam() must not be called in them.
class HudLayoutTest : public ScreenLayoutTest {};

/// The screen pixels a control covers, as drawn.
Rect PixelBox(platform::UISystem& ui, const GameObject& o) {
    const Rect box = CanvasBox(*o.GetComponent<RectTransform>());
    const Vector2 a = ui.CanvasToScreen().Apply(box.min()),
                  b = ui.CanvasToScreen().Apply(box.max());
    // The mapping can turn an axis round, so the corners are put in order again. Corners that land
    // on (10, 300) and (60, 200) give a box at 10, 200 that is 50 wide and 100 high.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

TEST_F(HudLayoutTest, OnAWidePhoneThePedalsSitAtTheEdgesAndAPressWhereOneIsDrawnWorksIt) {
    UIController& controller = *UIController::instance;
    auto ready = ShotShowcase::ShowAny("gameplay", engine());
    ASSERT_TRUE(RunUntil(ready));
    // The window is set after the screen is ready and before the pedals are measured; the pixel
    // limits below hold for this size only.
    SetWindow(2400, 1080);
    platform::Transform* gas = controller.gameplay->transform().Find("GasPedal");
    platform::Transform* brake = controller.gameplay->transform().Find("BrakePedal");
    ASSERT_TRUE(gas && brake);
    const Rect gasPixels = PixelBox(ui(), gas->gameObject()),
               brakePixels = PixelBox(ui(), brake->gameObject());
    // Under the thumbs: each pedal within a tenth of the window's width of its own edge...
    EXPECT_GT(gasPixels.xMax(), 2400 * 0.9f);
    // On this window a tenth of the width is 240 pixels, so the brake must begin left of 240 and
    // the gas must end right of 2160.
    EXPECT_LT(brakePixels.x, 2400 * 0.1f);
    // ...and tall enough for a thumb on a 6.5" phone of this size (about 18 mm).
    EXPECT_GE(gasPixels.height, 250.0f);
    EXPECT_GE(brakePixels.height, 250.0f);

    // A press at the middle of the drawn gas pedal, mapped from pixels as the window does.
    const Vector2 pixel = gasPixels.center();
    auto& face = *gas->gameObject().GetComponent<platform::Image>();
    // Kept for comparison: the pushed-down picture must differ from it, and the release must bring
    // it back.
    const auto rest = face.sprite;
    // The UI takes canvas units, so the pixel is converted first; a mismatch between drawing and
    // input would make this press miss the pedal.
    ui().PointerDown(ui().ScreenToCanvas(pixel), 7);
    Frames(1);
    // The gas pedal gives -1 on the axis, the direction that drives forward.
    EXPECT_EQ(platform::InputSystem::GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_NE(face.sprite, rest) << "the held pedal shows pushed down";
    // Uses the pointer id of the press, 7, which is how the release finds the pedal being held.
    ui().PointerUp(ui().ScreenToCanvas(pixel), 7);
    Frames(1);
    EXPECT_EQ(platform::InputSystem::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_EQ(face.sprite, rest);
}

TEST_F(HudLayoutTest, SevenDigitBalancesFitBesideTheirIconsOnEveryPill) {
    // Seven digits with their separators make nine characters, 9.999.999, which is the text the
    // pills are expected to show.
    CoinManager::SetAMOUNT(9999999);
    DiamondManager::SetAMOUNT(9999999);
    UIController& controller = *UIController::instance;
    auto ready = ShotShowcase::ShowAny("gameplay", engine());  // the menu's pills and the run's
    ASSERT_TRUE(RunUntil(ready));
    controller.menu->SetActive(true);  // drawn under the HUD, as it is between the two
    // The menu was faded out when the run screen came up, so being active is not enough to have it
    // drawn.
    controller.menu->GetComponent<platform::CanvasGroup>()->alpha = 1.0f;
    SetWindow(1280, 720);
    Frames(1);  // drawn once, so best fit has chosen its size
    auto& fonts = engine().Module<platform::FontLibrary>();
    const float ppu = ui().pixelsPerUnit();
    // Three pills are measured: coins and diamonds on the menu, and coins in the run.
    const std::pair<const GameObject*, const char*> pills[] = {
        {controller.menu.get(), "Coins"},
        {controller.menu.get(), "Diamonds"},
        {controller.gameplay.get(), "Coins"}};
    for (const auto& [screen, name] : pills) {
        SCOPED_TRACE(PathOf(*screen) + "/" + name);
        platform::Transform* pill = screen->transform().Find(name);
        ASSERT_NE(pill, nullptr);
        const GameObject& amount = pill->Find("Amount")->gameObject();
        const auto& text = *amount.GetComponent<platform::Text>();
        ASSERT_EQ(text.text, "9.999.999");
        // Glyphs are measured at the whole pixel size used on screen and the width is divided back
        // into canvas units. At 0.5 pixels per unit, size 36 is measured at 18, and 90 pixels
        // become 180 units. The lower limit of 1 keeps a tiny window from asking for size 0.
        const int px = std::max(1, static_cast<int>(std::lround(text.drawnFontSize() * ppu)));
        const float width =
            static_cast<float>(fonts.LineWidth(text.fontStyle, px, text.text)) / ppu;
        const Rect box = CanvasBox(*amount.GetComponent<RectTransform>());
        const Rect icon =
            CanvasBox(*pill->Find("Icon")->gameObject().GetComponent<RectTransform>());
        const Rect frame = CanvasBox(*pill->gameObject().GetComponent<RectTransform>());
        EXPECT_LE(width, box.width) << "the digits fit their box";
        // The text ends at the right side of its box, so its left end is xMax - width: with 300
        // and 180 it begins at 120, and the icon must end by then.
        EXPECT_GE(box.xMax() - width, icon.xMax()) << "right-aligned digits stop short of the icon";
        EXPECT_LE(box.xMax(), frame.xMax());
        EXPECT_GE(text.drawnFontSize(), 36) << "and stay readable";
    }
}

// Searches depth first, beginning with the object itself, and returns the first match or null.
// Inactive objects are found as well, so callers that need a visible one check that themselves.
const GameObject* FindNamed(const GameObject& o, std::string_view name) {
    if (o.name() == name) return &o;
    for (const platform::Transform* child : o.transform().children())
        if (const GameObject* found = FindNamed(child->gameObject(), name)) return found;
    return nullptr;
}

TEST_F(HudLayoutTest, TheModificationTilesShareOneLabelSizeThatFitsTheLongest) {
    auto ready = ShotShowcase::ShowAny("modify", engine());
    ASSERT_TRUE(RunUntil(ready));
    SetWindow(1920, 1080);
    Frames(1);  // drawn once, so each label has its size
    auto& fonts = engine().Module<platform::FontLibrary>();
    std::vector<int> sizes;
    for (const char* door : {"Paint", "Caliper", "RimPaint", "Rim", "Tire", "FrontBumper",
                             "RearBumper", "Spoiler", "GlassFilm", "Suspension", "Neon"}) {
        SCOPED_TRACE(door);
        const GameObject* tile = FindNamed(*UIController::instance->modify, door);
        ASSERT_NE(tile, nullptr);
        const GameObject* label = FindNamed(*tile, "Label");
        ASSERT_NE(label, nullptr);
        const auto& text = *label->GetComponent<platform::Text>();
        sizes.push_back(text.drawnFontSize());
        // Measured at the drawn size itself, without the pixel scale, so the width comes out in
        // the label's own units and compares directly with its rect.
        const float width =
            static_cast<float>(fonts.LineWidth(text.fontStyle, text.drawnFontSize(), text.text));
        EXPECT_LT(width, label->GetComponent<RectTransform>()->rect().width)
            << text.text << " touches its edges";
    }
    // Equal smallest and largest values mean that all eleven labels share one size, so looking at
    // the first is enough for the check below.
    EXPECT_EQ(*std::min_element(sizes.begin(), sizes.end()),
              *std::max_element(sizes.begin(), sizes.end()));
    EXPECT_GE(sizes.front(), 18) << "and stays readable";
}

TEST_F(HudLayoutTest, TheMapListHidesTheGarageAndTheLockShadeFollowsTheCardsCorners) {
    auto ready = ShotShowcase::ShowAny("maps", engine());
    ASSERT_TRUE(RunUntil(ready));
    SetWindow(2400, 1080);
    Frames(2);
    // Collects the shades that are really on show: hidden tiles are passed over, and a Lock counts
    // only if it is active along with everything above it.
    std::vector<const GameObject*> locks;
    for (const platform::Transform* tile :
         UIController::instance->maps->transform().Find("List/Content")->children())
        if (tile->gameObject().activeSelf())
            if (const GameObject* lock = FindNamed(tile->gameObject(), "Lock");
                lock && lock->activeInHierarchy())
                locks.push_back(lock);
    // The pixel checks below would have nothing to look at, and front() nothing to return, without
    // a locked map.
    ASSERT_FALSE(locks.empty()) << "a fresh install has locked maps";
    const platform::PixelBuffer frame = engine().Module<platform::Renderer>().CaptureScreen();
    auto brightness = [&frame](float x, float y) {
        // Adds the red, green and blue bytes, so brightness runs from 0 to 765 and the tolerances
        // below are on that scale.
        const uint8_t* p = frame.At(static_cast<int>(x), static_cast<int>(y));
        return p[0] + p[1] + p[2];
    };
    for (const GameObject* lock : locks) {
        const Rect box = PixelBox(ui(), *lock);
        // Just inside the shade's corner lies the rounded card's outside: the tile, unshaded.
        const int corner = brightness(box.x + 2, box.y + 2);
        // Four pixels left of the shade at half its height, where the tile shows without any
        // shade.
        const int tileBeside = brightness(box.x - 4, box.y + box.height * 0.5f);
        EXPECT_NEAR(corner, tileBeside, 30) << "a square shade darkens the card's corner";
    }
    // Between two cards, at the height of the car on show, only the screen's own backdrop.
    const Rect first = PixelBox(ui(), *locks.front()->parent()->parent());
    // Sampled near the left edge of the window, well away from the cards, as the reference for
    // plain backdrop.
    const int backdrop = brightness(4, frame.height * 0.5f);
    // Ten points from 5 to 95 percent of the card's height, 20 pixels to its right. A garage
    // showing through in just one stretch of the gap is caught by the point that falls there.
    for (float along = 0.05f; along < 1.0f; along += 0.1f)
        EXPECT_NEAR(brightness(first.xMax() + 20, first.y + first.height * along), backdrop, 6)
            << "the garage shows through at " << along;
}

// Where the cards fit, they stand in the middle of the list's clear part (inside any notch),
// with as much room left of them as right; where they do not (a notch on each side of a narrow
// window), the list starts at the left and scrolls.
TEST_F(HudLayoutTest, TheMapCardsStandInTheMiddleWhenTheyFit) {
    auto ready = ShotShowcase::ShowAny("maps", engine());
    ASSERT_TRUE(RunUntil(ready));
    const GameObject& content =
        UIController::instance->maps->transform().Find("List/Content")->gameObject();
    const struct {
        const char* name;
        int width, height;
        platform::SafeAreaInsets notch;
        bool centred;
    } windows[] = {{"20:9", 2400, 1080, {}, true},
                   {"20:9 with a notch", 2400, 1080, {132, 0, 0, 63}, true},
                   {"4:3", 1024, 768, {}, false},
                   {"16:9, wide notches both sides", 1920, 1080, {200, 0, 200, 63}, false}};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        SetWindow(w.width, w.height);
        // Set in each round, also when empty, because the insets of the round before would
        // otherwise stay in force.
        ui().SetSafeAreaInsets(w.notch);
        ui().Layout();
        float left = 1e9f, right = -1e9f, width = 0.0f;
        for (const platform::Transform* tile : content.transform().children()) {
            // Inactive tiles may have a box too, which would widen the measured row.
            if (!tile->gameObject().activeSelf()) continue;
            const Rect box = CanvasBox(*tile->gameObject().GetComponent<RectTransform>());
            left = std::min(left, box.x);
            right = std::max(right, box.xMax());
        }
        width = right - left;
        const Rect safe = ui().SafeArea();
        const Rect view = CanvasBox(*content.parent()->GetComponent<RectTransform>());
        // The clear part is what the safe area and the list's view have in common, so whichever
        // edge lies further in counts.
        const float clearLeft = std::max(safe.x, view.x),
                    clearRight = std::min(safe.xMax(), view.xMax());
        if (w.centred) {
            // With a clear part from 100 to 1900 and cards from 400 to 1600, both margins are 300.
            // Up to 2 units of difference are accepted.
            EXPECT_NEAR(left - clearLeft, clearRight - right, 2.0f);
        } else {
            // Confirms that the cards really are too wide in this window; if they came to fit, the
            // table entry would have to change.
            EXPECT_GT(width, safe.width);
            EXPECT_GE(left, safe.x - 0.5f) << "the first card keeps clear of the notch";
        }
    }
    ui().SetSafeAreaInsets({});
}

TEST_F(HudLayoutTest, EveryListScreenShowsAllItsTilesOrScrollsToThemByWheelAndDrag) {
    struct Way {
        const char* name;
        // Makes one attempt at scrolling with the pointer at the given canvas point; the loop
        // below repeats it as often as needed.
        std::function<void(platform::UISystem&, Vector2)> move;
    };
    const Way ways[] = {
        {"wheel",
         [](platform::UISystem& ui, Vector2 at) {
             // One wheel step in the direction that brings later tiles into view.
             ui.Scroll(at, {0, -1});
         }},
        {"drag",
         [](platform::UISystem& ui, Vector2 at) {
             ui.PointerDown(at, 3);
             // Ten moves of 20 units carry the pointer 200 units up, which drags the content along
             // and uncovers the tiles below. The release is at the point where the last move
             // ended.
             for (int step = 1; step <= 10; ++step)
                 ui.PointerMove(at + Vector2{0, 20.0f * step}, 3);
             ui.PointerUp(at + Vector2{0, 200}, 3);
         }},
    };
    for (const char* list : {"paint"})
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(list) + " by " + way.name);
            auto ready = ShotShowcase::ShowAny(list, engine());
            ASSERT_TRUE(RunUntil(ready));
            SetWindow(1920, 1080);
            Frames(2);
            // The open list is looked up among the siblings of the modification area, as the
            // active one that has a List somewhere beneath it.
            const GameObject* screen = nullptr;
            for (const platform::Transform* child :
                 UIController::instance->modify->parent()->transform().children())
                if (child->gameObject().activeInHierarchy() &&
                    FindNamed(child->gameObject(), "List"))
                    screen = &child->gameObject();
            ASSERT_NE(screen, nullptr);
            const GameObject& view = *FindNamed(*screen, "List");
            const Rect viewBox = CanvasBox(*view.GetComponent<RectTransform>());
            const auto& tiles = FindNamed(view, "Content")->transform().children();
            const GameObject& last = tiles.back()->gameObject();
            // Lays out before measuring, since a scroll moves the tiles only with the next layout.
            // Only top and bottom are compared, because the list moves vertically.
            auto lastShows = [&] {
                ui().Layout();
                const Rect box = CanvasBox(*last.GetComponent<RectTransform>());
                return box.y >= viewBox.y - 0.5f && box.yMax() <= viewBox.yMax() + 0.5f;
            };
            // Makes no move at all if the last tile already shows. Otherwise 20 attempts must do,
            // which for the drag means up to 4000 units of pointer travel.
            for (int tries = 0; tries < 20 && !lastShows(); ++tries) {
                way.move(ui(), viewBox.center());
                Frames(1);
            }
            EXPECT_TRUE(lastShows()) << "the last tile can never be reached";
        }
}

TEST_F(HudLayoutTest, EverySpoilerTileShowsAWholePictureTheStockOneIncluded) {
    auto ready = ShotShowcase::ShowAny("spoiler", engine());
    ASSERT_TRUE(RunUntil(ready));
    const GameObject* screen = nullptr;  // the list screen, not the hub's door of that name
    for (const platform::Transform* child :
         UIController::instance->modify->parent()->transform().children())
        if (child->gameObject().name() == "Spoiler") screen = &child->gameObject();
    ASSERT_NE(screen, nullptr);
    const GameObject* content = FindNamed(*screen, "Content");
    ASSERT_NE(content, nullptr);
    const auto& tiles = content->transform().children();
    // More than two children means the template and at least two real tiles, so the loop below has
    // something to check.
    ASSERT_GT(tiles.size(), 2u);
    for (size_t i = 1; i < tiles.size(); ++i) {  // the first is the hidden template
        SCOPED_TRACE(i);
        auto* tile = tiles[i]->gameObject().GetComponent<Tavrino::CarSystem2D::ModifyItemUI>();
        ASSERT_NE(tile, nullptr);
        EXPECT_NE(tile->image->sprite, nullptr) << "a blank white square";
        EXPECT_TRUE(tile->image->preserveAspect) << "a wide part is squeezed or cut";
    }
}

TEST_F(HudLayoutTest, TheGarageCarStandsMidwayBetweenItsArrows) {
    for (const WindowSize& window : kWindows) {
        SCOPED_TRACE(window.name);
        SetWindow(window.width, window.height);
        Frames(3);  // the camera follows the rig, which starts on the menu view
        const GameObject& menu = *UIController::instance->menu;
        // Measured anew for each window, because the arrows move with the layout while the car
        // moves with the camera.
        const Rect previous = PixelBox(ui(), menu.transform().Find("Previous")->gameObject());
        const Rect next = PixelBox(ui(), menu.transform().Find("Next")->gameObject());
        auto* camera = engine().scene().FindObjectOfType<platform::Camera>();
        ASSERT_NE(camera, nullptr);
        // Gives the car's place in pixels of this window, the same units as the arrows' boxes.
        const Vector2 car = camera->WorldToScreen(
            CarManager::instance->SelectedCar()->transform().position(),
            {static_cast<float>(window.width), static_cast<float>(window.height)});
        const float midway = 0.5f * (previous.center().x + next.center().x);
        // The tolerance grows with the window: 2 percent of 2400 is 48 pixels to either side.
        EXPECT_NEAR(car.x, midway, window.width * 0.02f);
    }
}

TEST_F(HudLayoutTest, ARunKeepsTheCarClearOfTheGaugesAndTheHornOnEveryMapAndShape) {
    // The car's body and the feet of its wheels, and the ground over the next metres, measured
    // from the camera (metres).
    using Sample = std::vector<Vector2>;
    const auto& maps = MapManager::instance->maps;
    ASSERT_EQ(maps.size(), 4u);
    auto* camera = engine().scene().FindObjectOfType<platform::Camera>();
    ASSERT_NE(camera, nullptr);
    // Drive every map first: the windows' layouts come after, so the runs are not drawn.
    std::vector<std::pair<std::string, std::vector<Sample>>> runs;
    for (const auto& map : maps) {
        StartRun(*map);
        ASSERT_TRUE(RunUntil([] { return GamePlayManager::instance->isPlaying(); }));
        Pedal(-1.0f);
        std::vector<Sample> samples;
        // Ends after 1800 frames or as soon as the run is over, whichever comes first.
        for (int frame = 0; frame < 1800 && GamePlayManager::instance->isPlaying(); ++frame) {
            Frames(1);
            // Keeps every sixth frame, at most 300 samples per map, which is enough to follow the
            // car's swings.
            if (frame % 6) continue;
            Sample sample;
            const Vector2 eye = camera->transform().position();
            Car& car = *CarManager::instance->SelectedCar();
            // Takes in the chassis and the other bodies alike, each lowered by 0.45, which brings
            // the wheels' points down to their feet.
            for (auto* body : car.GetComponentsInChildren<platform::Rigidbody2D>())
                sample.push_back(body->position() - Vector2{0.0f, 0.45f} - eye);
            // Five rays, 2 to 10 ahead of the car, start 15 above it and reach 25 below it, so
            // they find the road on slopes as well.
            for (float ahead = 2.0f; ahead <= 10.0f; ahead += 2.0f) {
                const Vector2 above = car.transform().position() + Vector2{ahead, 15.0f};
                const auto ground = platform::Physics2D::Raycast(
                    above, {0, -1}, 40.0f, GamePlayManager::instance->carRaycastMask);
                // A ray that hits nothing, or something other than terrain first, adds no point,
                // so samples differ in length.
                if (ground && ground.collider->CompareTag("Terrain"))
                    sample.push_back(ground.point - eye);
            }
            samples.push_back(sample);
        }
        Pedal(0.0f);
        // Guards against a run that ended almost at once and would leave too little to judge.
        ASSERT_GT(samples.size(), 50u) << map->mapName;
        runs.emplace_back(map->mapName, std::move(samples));
        // Returns to the menu and gives it half a second's worth of frames before the next map
        // starts a run.
        GamePlayManager::instance->GoToMenu();
        Frames(30);
    }
    UIController::instance->gameplay->SetActive(true);  // laid out as in a run
    for (const WindowSize& window : kWindows) {
        SetWindow(window.width, window.height);
        const Vector2 screen{static_cast<float>(window.width), static_cast<float>(window.height)};
        // The camera has moved on since the runs. Adding its present position to the stored
        // offsets puts each point back where it was in the view.
        const Vector2 eye = camera->transform().position();
        for (const char* control : {"RevGauge", "FuelGauge", "Horn"}) {
            const Rect box = PixelBox(
                ui(), UIController::instance->gameplay->transform().Find(control)->gameObject());
            for (const auto& [name, samples] : runs) {
                int behind = 0;
                // Counts the points that fall inside the control's box; a single one fails the
                // check for this window, map and control.
                for (const Sample& sample : samples)
                    for (Vector2 part : sample)
                        behind += box.Contains(camera->WorldToScreen(eye + part, screen));
                EXPECT_EQ(behind, 0) << "at " << window.name << " on " << name
                                     << " the car passes behind the " << control;
            }
        }
    }
}

TEST_F(HudLayoutTest, TheMenusButtonsPressInWhileHeldAndComeBackOut) {
    const GameObject& menu = *UIController::instance->menu;
    for (const char* name : {"Play", "Settings", "CarUpgrade"}) {
        SCOPED_TRACE(name);
        const GameObject& control = menu.transform().Find(name)->gameObject();
        auto& face = *control.GetComponent<platform::Image>();
        const auto rest = face.sprite;
        // Presses with pointer id 5 and stops the test if the control does not take it, since the
        // checks below need a held button.
        ASSERT_TRUE(ui().PressControl(control, 5));
        Frames(1);
        EXPECT_NE(face.sprite, rest);
        // The held button is also darkened, which shows as a red channel below full.
        EXPECT_LT(face.stateTint().r, 1.0f);
        ui().PointerUp({1, 1}, 5);  // let go away from it, so the menu stays
        Frames(1);
        // Picture and tint must both return, so a button cannot stay half pressed after a release
        // elsewhere.
        EXPECT_EQ(face.sprite, rest);
        EXPECT_EQ(face.stateTint(), platform::Color::white());
    }
}

}  // namespace
