/*
 * Drives the UI system with pointer input and checks hit testing, buttons, scroll lists, sliders,
 * layout groups, pedals, canvas scaling and safe-area insets. The fixture puts up one canvas, and
 * its helpers hang elements on it in canvas units, with y pointing up. Pointer input waits in the
 * UI system until a frame plays it, so such tests call Frames(1) before they look at the result.
 * Geometry tests call Layout() instead, which brings rectangles up to date without a frame.
 * Elements made later lie on top of earlier siblings, so the order of creation is part of several
 * tests.
 */
#include "platform/ui/ui_system.h"

#include <gtest/gtest.h>

#include "platform/input/input_system.h"

#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/pedal_control.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"
#include "platform/video/renderer.h"
#include "platform/video/sprite.h"
#include "support/engine_fixture.h"

namespace {

using platform::GameObject;
using platform::RectTransform;
using platform::Vector2;

// Holds the UI system and a single canvas. Tests that need another window size set it on the
// renderer themselves.
class UISystemTest : public EngineTest {
  protected:
    UISystemTest() : ui(engine().Module<platform::UISystem>()) {
        canvas = &Make("Canvas");
        canvas->AddComponent<platform::Canvas>();
    }

    /// A picture centred at `center` (canvas units from the lower-left corner).
    GameObject& Box(const char* name, Vector2 center, Vector2 size, GameObject* parent = nullptr) {
        // Without a parent the box goes straight onto the canvas. With one, center counts from
        // that parent's lower-left corner, which equals canvas units only while the parent covers
        // the canvas.
        GameObject& o = Make(name, parent ? parent : canvas);
        o.AddComponent<RectTransform>().Place({0, 0}, center, size);
        o.AddComponent<platform::Image>();
        return o;
    }

    // The listener keeps a reference to clicks, so the caller's counter has to outlive any click
    // on the button. Several buttons may share one counter.
    platform::Button& ButtonAt(const char* name, Vector2 center, int& clicks,
                               GameObject* parent = nullptr) {
        auto& b = Box(name, center, {200, 100}, parent).AddComponent<platform::Button>();
        b.onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }

    // A 400 x 300 scroll view at (500, 500) over a column of six 400 x 100 buttons.
    struct ScrollList {
        RectTransform* content = nullptr;
        std::vector<platform::Button*> items;
    };
    ScrollList MakeScrollList(float spacing) {
        GameObject& view = Box("View", {500, 500}, {400, 300});
        auto& scroll = view.AddComponent<platform::ScrollRect>();
        GameObject& content = Make("Content", &view);
        ScrollList list;
        list.content = &content.AddComponent<RectTransform>();
        // Anchored along the view's top edge with the pivot at the top, the content grows
        // downwards as items are added. Its anchoredPosition.y is then how far the list has been
        // scrolled, 0 being the start.
        list.content->anchorMin = {0, 1};
        list.content->anchorMax = {1, 1};
        list.content->pivot = {0.5f, 1};
        // The width is an addition to the anchored span, so 0 means as wide as the view. The
        // height comes from the column, through fitContent.
        list.content->sizeDelta = {0, 0};
        auto& column = content.AddComponent<platform::VerticalLayoutGroup>();
        // Makes the content as tall as its items and gaps: with a spacing of 10 that is 6 * 100 +
        // 5 * 10 = 650.
        column.fitContent = true;
        column.spacing = spacing;
        scroll.content = list.content;
        for (int i = 0; i < 6; ++i) {
            GameObject& item = Make("Item", &content);
            // No position is given, since the column places its children.
            item.AddComponent<RectTransform>().sizeDelta = {400, 100};
            item.AddComponent<platform::Image>();
            list.items.push_back(&item.AddComponent<platform::Button>());
        }
        return list;
    }

    platform::UISystem& ui;
    GameObject* canvas;
};

TEST_F(UISystemTest, HitTestingTakesTheTopMostGraphicThatAcceptsInput) {
    GameObject& group = Make("Group", canvas);
    group.AddComponent<RectTransform>().Stretch();
    GameObject& below = Box("Below", {500, 500}, {400, 400}, &group);
    GameObject& above = Box("Above", {600, 500}, {400, 400}, &group);
    // Below covers x 300 to 700 and Above x 400 to 800, so x 550 lies in both and x 350 only in
    // the lower one.
    const Vector2 overlap{550, 500}, onlyBelow{350, 500}, nowhere{1500, 900};

    struct Case {
        const char* what;
        std::function<void()> arrange;
        Vector2 at;
        GameObject* expected;
    };
    // The cases build on each other: each arrange changes the scene left by the one before, so
    // they cannot be reordered or run alone.
    const std::vector<Case> cases = {
        {"overlap hits the later sibling", [] {}, overlap, &above},
        {"only the lower one there", [] {}, onlyBelow, &below},
        {"empty canvas", [] {}, nowhere, nullptr},
        {"group without input on the upper one passes through",
         [&] { above.AddComponent<platform::CanvasGroup>().acceptsInput = false; }, overlap,
         &below},
        {"a transparent group still takes input",
         [&] {
             // Undoes the previous case first, so that the transparency is the one thing being
             // tried.
             above.GetComponent<platform::CanvasGroup>()->acceptsInput = true;
             above.GetComponent<platform::CanvasGroup>()->alpha = 0.0f;
         },
         overlap, &above},
        {"not a raycast target",
         [&] { above.GetComponent<platform::Image>()->raycastTarget = false; }, overlap, &below},
        {"an inactive object is not hit",
         [&] {
             // Made a target again, so the miss can only come from the object being inactive.
             above.GetComponent<platform::Image>()->raycastTarget = true;
             above.SetActive(false);
         },
         overlap, &below},
        {"a parent group without input hides the whole subtree",
         [&] { group.AddComponent<platform::CanvasGroup>().acceptsInput = false; }, onlyBelow,
         nullptr},
    };
    for (const Case& c : cases) {
        c.arrange();
        EXPECT_EQ(ui.HitTest(c.at), c.expected) << c.what;
    }
}

TEST_F(UISystemTest, RotatedAndScaledElementsAreHitInTheirOwnShape) {
    GameObject& bar = Box("Bar", {960, 540}, {600, 40});
    // The bar covered x 660 to 1260 and y 520 to 560. Turned about its centre it covers x 940 to
    // 980 and y 240 to 840, so the first point is inside and the second is not.
    bar.transform().SetLocalRotation(90.0f);
    EXPECT_EQ(ui.HitTest({960, 800}), &bar) << "now standing upright";
    EXPECT_EQ(ui.HitTest({1200, 540}), nullptr);
    // Half the length leaves y 390 to 690: the point at 800 now misses, and 650 still hits.
    bar.transform().SetLocalScale({0.5f, 0.5f});
    EXPECT_EQ(ui.HitTest({960, 800}), nullptr);
    EXPECT_EQ(ui.HitTest({960, 650}), &bar);
}

TEST_F(UISystemTest, ATapClicksOnceAndOnlyAnInteractableButton) {
    int clicks = 0;
    auto& button = ButtonAt("Button", {300, 300}, clicks);
    // A child of the button with no listeners of its own, there to show that the disabled tint
    // reaches the elements below the button.
    auto& label = Make("Label", &button.gameObject()).AddComponent<platform::Text>();
    ASSERT_TRUE(ui.TapControl(button.gameObject()));
    EXPECT_EQ(clicks, 0) << "input waits for the next frame";
    Frames(1);
    EXPECT_EQ(clicks, 1);

    button.interactable = false;
    // The tap is still sent; the button itself has to ignore it.
    ui.TapControl(button.gameObject());
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_LT(button.GetComponent<platform::Image>()->stateTint().r, 1.0f) << "greyed out";
    EXPECT_EQ(label.stateTint(), button.disabledTint) << "its label with it";

    button.interactable = true;
    // The button takes input again, so the count stays at 1 only because nobody listens any more.
    button.onClick.RemoveAllListeners();
    ui.TapControl(button.gameObject());
    Frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UISystemTest, APressShowsFeedbackAndAReleaseElsewhereDoesNotClick) {
    int clicks = 0;
    auto& button = ButtonAt("Button", {300, 300}, clicks);
    auto& icon = Make("Icon", &button.gameObject()).AddComponent<platform::Image>();
    // The icon takes no hits, so the press lands on the button's face beneath it.
    icon.raycastTarget = false;
    auto& face = *button.GetComponent<platform::Image>();
    const auto rest = platform::Sprite::Load("ui/round_button.png");
    const auto pushed = platform::Sprite::Load("ui/pill.png");
    face.sprite = rest;
    button.pressedSprite.pressed = pushed;
    // Presses without lifting, so the pressed look can be examined while the button is held.
    ui.PressControl(button.gameObject());
    Frames(1);
    EXPECT_TRUE(button.isPressed());
    EXPECT_LT(button.transform().localScale().x, 1.0f);
    EXPECT_EQ(icon.stateTint(), button.pressedTint) << "the icon darkens with the face";
    EXPECT_EQ(face.sprite, pushed) << "the face is pressed in";
    // There is nothing at this point. The button must return to rest although the pointer went up
    // somewhere else.
    ui.PointerUp({1500, 900});
    Frames(1);
    EXPECT_FALSE(button.isPressed());
    EXPECT_EQ(button.transform().localScale(), Vector2::one());
    EXPECT_EQ(icon.stateTint(), platform::Color::white());
    // The face gets back the sprite it had before the press, so swapping in the pressed one must
    // not lose it.
    EXPECT_EQ(face.sprite, rest);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UISystemTest, AControlCoveredByAnotherIsNotPressedThroughIt) {
    int clicks = 0;
    auto& button = ButtonAt("Button", {300, 300}, clicks);
    GameObject& cover = Box("Popup", {300, 300}, {600, 600});
    // True although the popup covers the button: the tap goes to the button's place on screen, and
    // whatever lies on top there receives it. The result does not promise a click.
    EXPECT_TRUE(ui.TapControl(button.gameObject()));
    Frames(1);
    EXPECT_EQ(clicks, 0) << "the popup on top takes the press";
    // The popup stays where it is but lets input through, so the same tap now reaches the button.
    cover.AddComponent<platform::CanvasGroup>().acceptsInput = false;
    ui.TapControl(button.gameObject());
    Frames(1);
    EXPECT_EQ(clicks, 1);
    button.gameObject().SetActive(false);
    EXPECT_FALSE(ui.TapControl(button.gameObject())) << "not on screen";
}

TEST_F(UISystemTest, DraggingAListByItsButtonScrollsInsteadOfClicking) {
    auto [content, items] = MakeScrollList(10);
    RectTransform& contentRect = *content;
    int clicks = 0;
    for (platform::Button* item : items) item->onClick.AddListener([&clicks] { ++clicks; });
    // The column must have placed its items before their centres are asked for.
    ui.Layout();
    EXPECT_EQ(contentRect.rect().height, 6 * 100 + 5 * 10) << "content fits its items";
    const Vector2 start = *ui.ControlCenter(items[0]->gameObject());
    // The view covers y 350 to 650. An item 100 tall at its top therefore has its centre at 600.
    EXPECT_FLOAT_EQ(start.y, 650 - 50) << "first item at the top of the view";

    ui.PointerDown(start);
    // The drag comes in two moves and ends 120 units above its start. The content follows the
    // pointer one to one, so the scroll position below is 120 as well.
    ui.PointerMove(start + Vector2{0, 60});
    ui.PointerMove(start + Vector2{0, 120});
    ui.PointerUp(start + Vector2{0, 120});
    Frames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(contentRect.anchoredPosition.y, 120.0f);
    // Once the drag scrolls the list, the button that took the press has to let go of it.
    EXPECT_FALSE(items[0]->isPressed());

    ui.Scroll({500, 500}, {0, -100});  // far down: clamped to the last item
    Frames(1);
    // Scrolling ends when the last item sits at the bottom of the view: 650 of content less 300 of
    // view leaves 350.
    EXPECT_FLOAT_EQ(contentRect.anchoredPosition.y, 650.0f - 300.0f);
    // Its centre is now 600 + 350 = 950, far above the view's top edge at 650.
    const Vector2 first = *ui.ControlCenter(items[0]->gameObject());
    EXPECT_GT(first.y, 650.0f);
    EXPECT_EQ(ui.HitTest(first), nullptr) << "the first item scrolled out of the clip";
    // Items are 110 apart, so the fourth has its centre at 950 - 330 = 620 and covers y 570 to
    // 670, which takes in the starting point at y 600.
    EXPECT_EQ(ui.HitTest(start), &items[3]->gameObject());
}

TEST_F(UISystemTest, SliderChangesRunListenersExceptWithoutNotify) {
    GameObject& o = Box("Slider", {960, 540}, {800, 40});
    auto& slider = o.AddComponent<platform::Slider>();
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    // The value is still within the range, so raising the limit calls no listener.
    slider.SetMaxValue(10.0f);
    slider.SetValue(4.0f);
    slider.SetValue(4.0f);  // no change, no call
    // The value becomes 6 unheard, which is why 6 is absent from the expected list.
    slider.SetValueWithoutNotify(6.0f);
    slider.SetWholeNumbers(true);
    // Rounded to 7 before listeners hear it.
    slider.SetValue(7.4f);
    slider.SetMaxValue(5.0f);  // clamps the value: a change
    // Clamped to the lower end, 0, and reported as that.
    slider.SetValue(-3.0f);
    EXPECT_EQ(heard, (std::vector<float>{4.0f, 7.0f, 5.0f, 0.0f}));

    // The slider covers x 560 to 1360, so 1160 is 600 of 800 along. Three quarters of the maximum
    // of 5 is 3.75.
    ui.PointerDown({960 + 200, 540});  // three quarters along
    Frames(1);
    EXPECT_FLOAT_EQ(slider.value(), 4.0f);  // 3.75 rounded
    EXPECT_FLOAT_EQ(heard.back(), 4.0f);
}

TEST_F(UISystemTest, GridLayoutFillsRowsFromTheTopLeft) {
    GameObject& grid = Box("Grid", {960, 540}, {700, 500});
    auto& layout = grid.AddComponent<platform::GridLayoutGroup>();
    layout.cellSize = {200, 100};
    layout.spacing = {20, 10};
    layout.padding = {10, 10, 10, 10};
    std::vector<GameObject*> cells;
    // Neither place nor size is given: the grid sets both from its own settings.
    for (int i = 0; i < 5; ++i) cells.push_back(&Box("Cell", {}, {}, &grid));
    ui.Layout();
    // Padding leaves 680 of the 700. Three columns need 3 * 200 + 2 * 20 = 640, while a fourth
    // would need 860.
    EXPECT_EQ(layout.ColumnsFor(700), 3);
    // Half the grid's size leads to its corner, then padding and half a cell lead to the first
    // centre: (720, 730).
    const Vector2 topLeft{960 - 350 + 10 + 100, 540 + 250 - 10 - 50};
    EXPECT_EQ(*ui.ControlCenter(*cells[0]), topLeft);
    // Two columns on, each 200 wide with a gap of 20, makes 440.
    EXPECT_EQ(*ui.ControlCenter(*cells[2]), (topLeft + Vector2{440, 0}));
    // The fourth cell starts the second row, one cell of 100 and a gap of 10 lower.
    EXPECT_EQ(*ui.ControlCenter(*cells[3]), (topLeft + Vector2{0, -110}));
}

TEST_F(UISystemTest, PedalsHoldTheAxisWhileHeldAndReportTheirRelease) {
    auto pedal = [&](const char* name, Vector2 at, float value) -> platform::PedalControl& {
        auto& p = Box(name, at, {200, 300}).AddComponent<platform::PedalControl>();
        p.axisValue = value;
        return p;
    };
    auto& gas = pedal("Gas", {1700, 200}, -1.0f);
    auto& brake = pedal("Brake", {220, 200}, 1.0f);
    auto& gasImage = *gas.GetComponent<platform::Image>();
    const auto up = platform::Sprite::Load("ui/round_button.png");
    const auto down = platform::Sprite::Load("ui/pill.png");
    gasImage.sprite = up;
    gas.pressedSprite.pressed = down;
    // A local that the listeners hold by reference. A held pedal reports a release when it goes,
    // so both have to be let go before the test ends.
    std::vector<int> released;
    gas.onRelease.AddListener([&](int v) { released.push_back(v); });
    brake.onRelease.AddListener([&](int v) { released.push_back(v); });
    auto axis = [] { return platform::InputSystem::GetAxisRaw("Horizontal"); };

    // The number is the pointer's id. Different ids let both pedals be held at once, as by two
    // fingers.
    ui.PressControl(gas.gameObject(), 1);
    Frames(1);
    EXPECT_EQ(axis(), -1.0f);
    EXPECT_EQ(gasImage.sprite, down) << "held down, the pedal shows pushed";
    ui.PressControl(brake.gameObject(), 2);
    Frames(1);
    EXPECT_EQ(axis(), 1.0f) << "the later pedal wins";
    ui.ReleaseControl(brake.gameObject(), 2);
    Frames(1);
    // The gas was held all along, so the axis falls back to it and not to 0.
    EXPECT_EQ(axis(), -1.0f);
    EXPECT_EQ(released, std::vector<int>{1});
    // No frame follows: switching the pedal off must free the axis, call the listeners and restore
    // the sprite at once, or the car would go on driving behind a closed screen.
    gas.gameObject().SetActive(false);  // its screen fades out while held
    EXPECT_EQ(axis(), 0.0f);
    EXPECT_EQ(released, (std::vector<int>{1, -1}));
    EXPECT_EQ(gasImage.sprite, up) << "let go, it comes back up";
}

TEST_F(UISystemTest, TheCanvasKeepsTheReferenceAlongTheShortSideAndCoversTheWindow) {
    struct Case {
        int width, height;
        float pixelsPerUnit;
        Vector2 canvas;
    };
    // The scale is the smaller of width / 1920 and height / 1080. For 1024 by 768 that is 0.533,
    // from the width, and 768 / 0.533 makes the canvas 1440 units tall.
    const Case cases[] = {
        {1920, 1080, 1.0f, {1920, 1080}},
        {1280, 720, 1280.0f / 1920.0f, {1920, 1080}},
        {2400, 1080, 1.0f, {2400, 1080}},              // 20:9: wider canvas, same height
        {1024, 768, 1024.0f / 1920.0f, {1920, 1440}},  // 4:3: taller canvas, same width
        {1280, 1024, 1280.0f / 1920.0f, {1920, 1536}},
    };
    auto& renderer = engine().Module<platform::Renderer>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // The UI system must report the new scale and canvas size straight away; no frame or
        // layout runs in between.
        renderer.EnableOffscreen(c.width, c.height);
        EXPECT_FLOAT_EQ(ui.pixelsPerUnit(), c.pixelsPerUnit);
        EXPECT_NEAR(ui.canvasSize().x, c.canvas.x, 0.01f);
        EXPECT_NEAR(ui.canvasSize().y, c.canvas.y, 0.01f);
        // The canvas's corners are the window's: bottom-left (0,0), top-right the canvas size.
        const Vector2 bottomLeft = ui.CanvasToScreen().Apply({0, 0});
        const Vector2 topRight = ui.CanvasToScreen().Apply(ui.canvasSize());
        EXPECT_NEAR(bottomLeft.x, 0.0f, 0.01f);
        // Canvas y points up and window y points down, so the canvas's bottom lands on the
        // window's full height.
        EXPECT_NEAR(bottomLeft.y, static_cast<float>(c.height), 0.01f);
        EXPECT_NEAR(topRight.x, static_cast<float>(c.width), 0.01f);
        EXPECT_NEAR(topRight.y, 0.0f, 0.01f);
        // Checks the way back as well: the window's middle must become the canvas's middle.
        const Vector2 middle = ui.ScreenToCanvas({c.width * 0.5f, c.height * 0.5f});
        EXPECT_NEAR(middle.x, c.canvas.x * 0.5f, 0.01f);
        EXPECT_NEAR(middle.y, c.canvas.y * 0.5f, 0.01f);
    }
}

TEST_F(UISystemTest, ElementsAnchoredToCornersAndEdgesFollowTheWindow) {
    // With the pivot on the anchor, an element's pivot is its corner that touches the anchor.
    auto place = [&](const char* name, Vector2 anchor, Vector2 position) -> RectTransform& {
        return Make(name, canvas)
            .AddComponent<RectTransform>()
            .Place(anchor, position, {200, 100}, anchor);
    };
    RectTransform& bottomRight = place("BottomRight", {1, 0}, {-10, 20});
    RectTransform& topLeft = place("TopLeft", {0, 1}, {10, -20});
    RectTransform& centre = place("Centre", {0.5f, 0.5f}, {0, 0});
    // Stretched over the canvas, it should fill the window at each size.
    RectTransform& veil = Make("Veil", canvas).AddComponent<RectTransform>().Stretch();
    auto& renderer = engine().Module<platform::Renderer>();
    for (Vector2 window : {Vector2{2400, 1080}, Vector2{1024, 768}, Vector2{1920, 1080}}) {
        SCOPED_TRACE(testing::Message() << window.x << "x" << window.y);
        renderer.EnableOffscreen(static_cast<int>(window.x), static_cast<int>(window.y));
        // A new window size changes the canvas size, so the rectangles have to be worked out again
        // before they are read.
        ui.Layout();
        const platform::Affine2D toScreen = ui.CanvasToScreen();
        const float s = ui.pixelsPerUnit();
        auto corner = [&](const RectTransform& rt) {
            // Local (0, 0) is the pivot, so this gives the pivot's place in window pixels.
            return toScreen.Apply(rt.localToCanvas().Apply({0, 0}));
        };
        // Offsets are canvas units and shrink with the window: at 1024 by 768 the 10 units come to
        // about 5.3 pixels.
        EXPECT_NEAR(corner(bottomRight).x, window.x - 10 * s, 0.05f);
        // The element sits 20 units above the bottom edge, which in window coordinates is a
        // smaller y.
        EXPECT_NEAR(corner(bottomRight).y, window.y - 20 * s, 0.05f);
        EXPECT_NEAR(corner(topLeft).x, 10 * s, 0.05f);
        EXPECT_NEAR(corner(topLeft).y, 20 * s, 0.05f);
        EXPECT_NEAR(corner(centre).x, window.x * 0.5f, 0.05f);
        EXPECT_NEAR(corner(centre).y, window.y * 0.5f, 0.05f);
        EXPECT_NEAR(veil.rect().width * s, window.x, 0.05f);
        EXPECT_NEAR(veil.rect().height * s, window.y, 0.05f);
    }
}

TEST_F(UISystemTest, TheSafeAreaMovesAnchoredElementsInWhileStretchedOnesKeepToTheEdges) {
    engine().Module<platform::Renderer>().EnableOffscreen(2400, 1080);  // one pixel per unit
    auto child = [&](const char* name, GameObject& parent) -> RectTransform& {
        return Make(name, &parent).AddComponent<RectTransform>();
    };
    GameObject& screen = Make("Screen", canvas);
    screen.AddComponent<RectTransform>().Stretch();
    RectTransform& backdrop = child("Backdrop", screen).Stretch();
    RectTransform& corner = child("Corner", screen).Place({0, 0}, {0, 0}, {200, 100}, {0, 0});
    RectTransform& topRight = child("TopRight", screen).Place({1, 1}, {0, 0}, {200, 100}, {1, 1});
    // A bar across the top: it spans the width, its own left-anchored child keeps off the notch.
    RectTransform& bar = child("Bar", screen).Place({0, 1}, {0, 0}, {0, 80}, {0.5f, 1});
    // Place set both anchors to the top-left corner. Moving the second to the right makes the bar
    // span the full width, its size of 0 adding nothing. This has to come after Place.
    bar.anchorMax = {1, 1};
    GameObject& barObject = bar.gameObject();
    RectTransform& barButton =
        child("BarButton", barObject).Place({0, 0.5f}, {0, 0}, {100, 60}, {0, 0.5f});
    GameObject& panel = Make("Panel", &screen);
    panel.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {800, 600});
    RectTransform& panelEdge =
        child("PanelEdge", panel).Place({0, 0.5f}, {0, 0}, {100, 100}, {0, 0.5f});

    // In the order left, top, right, bottom, as the safe area below shows: 2400 - 120 - 0 = 2280
    // wide and 1080 - 30 - 60 = 990 tall, starting at (120, 60).
    const platform::SafeAreaInsets notch{120, 30, 0, 60};
    ui.SetSafeAreaInsets(notch);
    ui.Layout();
    auto at = [](const RectTransform& rt, Vector2 local) {
        return rt.localToCanvas().Apply(local);
    };
    EXPECT_EQ(ui.SafeArea(), (platform::Rect{120, 60, 2280, 990}));
    EXPECT_EQ(at(backdrop, backdrop.rect().min()), (Vector2{0, 0}));
    EXPECT_EQ(at(backdrop, backdrop.rect().max()), (Vector2{2400, 1080}));
    EXPECT_EQ(at(corner, corner.rect().min()), (Vector2{120, 60}));
    EXPECT_EQ(at(topRight, topRight.rect().max()), (Vector2{2400, 1050}));
    // Along x the bar is stretched and keeps to the window's edge. Along y it is anchored to a
    // single line, so its top moves down by 30 to 1050.
    EXPECT_EQ(at(bar, bar.rect().min()).x, 0.0f) << "the bar itself reaches the edge";
    EXPECT_EQ(at(bar, bar.rect().max()).y, 1050.0f);
    // Its parent lies partly under the notch, so the button has to be moved in by itself.
    EXPECT_EQ(at(barButton, barButton.rect().min()).x, 120.0f);
    // The centred panel is nudged just clear of the notch; inside it nothing moves against it.
    EXPECT_EQ(at(panelEdge, panelEdge.rect().center()), (Vector2{1200 - 400 + 50, 540}));
    GameObject& wide = Make("Wide", &screen);
    // Its centre is at 1200 - 1000 = 200, so its left edge would be at 50, inside the notch's 120.
    // The layout shifts it by the missing 70.
    wide.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {-1000, 0}, {300, 100});
    ui.Layout();
    EXPECT_EQ(at(*wide.GetComponent<RectTransform>(), {-150, 0}).x, 120.0f);

    // With the insets gone everything must return to its first place, so the shift may not be
    // written into the elements' own positions.
    ui.SetSafeAreaInsets({});
    ui.Layout();
    EXPECT_EQ(at(corner, corner.rect().min()), (Vector2{0, 0}));
    EXPECT_EQ(at(barButton, barButton.rect().min()).x, 0.0f);
    EXPECT_EQ(at(panelEdge, panelEdge.rect().center()), (Vector2{1200 - 400 + 50, 540}));
    EXPECT_EQ(at(*wide.GetComponent<RectTransform>(), {-150, 0}).x, 50.0f);
}

}  // namespace

// What a soak may press: only what a finger could reach now, each control once.
TEST_F(UISystemTest, ReachableControlsAreTheOnesAPlayerCouldPressNow) {
    int clicks = 0;
    GameObject& open = ButtonAt("Open", {300, 300}, clicks).gameObject();
    // Placed from the button's lower-left corner, so it sticks out on two sides. It must neither
    // hide the button nor put it in the list twice.
    Box("Label", {0, 0}, {100, 40}, &open);  // a picture inside the button: still the button
    GameObject& covered = ButtonAt("Covered", {900, 300}, clicks).gameObject();
    // Made after the covered button and larger than it, so no part of the button is left to press.
    GameObject& cover = Box("Cover", {900, 300}, {400, 300});
    GameObject& shut = ButtonAt("Shut", {1500, 300}, clicks).gameObject();
    shut.AddComponent<platform::CanvasGroup>().acceptsInput = false;
    GameObject& hidden = ButtonAt("Hidden", {300, 800}, clicks).gameObject();
    hidden.SetActive(false);
    Box("Picture", {900, 800}, {200, 100});  // no handler: nothing to press
    GameObject& pedal = Box("Pedal", {1500, 800}, {200, 300});
    pedal.AddComponent<platform::PedalControl>();

    std::vector<GameObject*> found = ui.ReachableControls();
    // The order counts too: the controls come back in the order in which they were added to the
    // canvas.
    EXPECT_EQ(found, (std::vector<GameObject*>{&open, &pedal}));

    // Removes the three obstacles, one for each missing control: the cover, the group without
    // input and the inactive object.
    cover.GetComponent<platform::Image>()->raycastTarget = false;
    shut.GetComponent<platform::CanvasGroup>()->acceptsInput = true;
    hidden.SetActive(true);
    found = ui.ReachableControls();
    EXPECT_EQ(found, (std::vector<GameObject*>{&open, &covered, &shut, &hidden, &pedal}));
}

TEST_F(UISystemTest, AControlScrolledOutOfItsViewIsNotReachable) {
    // Without gaps the items end at 100, 200 and 300 units below the view's top, so the third ends
    // exactly at the clip's edge and the fourth begins there.
    auto list = MakeScrollList(0);
    std::vector<GameObject*> items;
    for (platform::Button* item : list.items) items.push_back(&item->gameObject());
    // 300 units of view show the first three items whole; the rest lie below the clip.
    EXPECT_EQ(ui.ReachableControls(), (std::vector<GameObject*>{items[0], items[1], items[2]}));
}
