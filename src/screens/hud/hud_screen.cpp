/*
 * Builds the gameplay screen as a tree of nodes and wires up its controls and readouts. The screen
 * object carries one GameplayUI, which the pedals, pause and horn call through their listeners.
 * Most readouts get a component on their own node, plus pointers to the elements it drives, and
 * refresh themselves from then on. The helpers above Build each add one such group to the screen
 * they are given.
 */
#include "screens/hud/hud_screen.h"

#include <string>

#include "economy/coin_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/pedal_control.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "screens/hud/clock_ui.h"
#include "screens/hud/course_progress_ui.h"
#include "screens/hud/distance_ui.h"
#include "screens/hud/fuel_ui.h"
#include "screens/hud/gameplay_ui.h"
#include "screens/hud/needle_gauge_ui.h"
#include "screens/hud/trick_popup_ui.h"
#include "screens/kit/ui_builder.h"

using platform::Color;
using platform::GameObject;
using platform::Vector2;

namespace {

// Adds one pedal with its normal and pressed pictures. The sign of `axisValue` matters: -1 is gas
// and +1 is brake, the same signs by which GameplayUI::GasUp tells the pedals apart.
void Pedal(UiBuilder& ui, GameObject& screen, GameplayUI& controls, const char* name,
           const char* picture, float axisValue, Vector2 anchor, Vector2 position) {
    GameObject& pedal = ui.Node(name, screen, anchor, position, {250, 330});
    ui.Picture(pedal, picture);
    auto& control = pedal.AddComponent<platform::PedalControl>();
    control.axisValue = axisValue;
    control.pressedSprite.pressed = UiBuilder::PressedPicture(picture);
    // The listener holds `controls` by reference, so the GameplayUI has to live as long as the
    // pedal; it sits on the screen the pedal belongs to.
    control.onRelease.AddListener([&controls](int value) { controls.GasUp(value); });
}

// A dial with a needle turning about the dial's centre; the needle's zero mark is at
// `zeroAngle` and it sweeps clockwise through `sweep` degrees.
template <class Gauge>
void Dial(UiBuilder& ui, GameObject& screen, const char* name, const char* face, Vector2 position,
          float size, float zeroAngle, float sweep) {
    GameObject& dial = ui.Node(name, screen, {0.5f, 0}, position, {size, size});
    // Pictures that only show something are no raycast targets, so they don't catch presses meant
    // for the controls.
    ui.Picture(dial, face).raycastTarget = false;
    // The pivot lies a tenth of the way up the needle and sits on the dial's centre. On a dial of
    // 230 the needle is about 106 long and its tip reaches about 95 from the centre, inside the
    // radius of 115.
    GameObject& needle =
        ui.Node("Needle", dial, {0.5f, 0.5f}, {0, 0}, {size * 0.08f, size * 0.46f}, {0.5f, 0.1f});
    ui.Picture(needle, "ui/gauge_needle.png").raycastTarget = false;
    // Has to be in place before the gauge's Start, which reads the needle's rotation as its zero
    // mark.
    needle.transform().SetLocalRotation(zeroAngle);
    auto& gauge = dial.AddComponent<Gauge>();
    gauge.needle = &needle;
    gauge.maxAngle = sweep;
}

void FuelBar(UiBuilder& ui, GameObject& screen) {
    // The slider's range is not set here: FuelUI takes it from the selected car's tank when it is
    // enabled.
    auto& slider = ui.ProgressBar(screen, "FuelBar", {0, 1}, {230, -110}, {420, 44}, {0, 0.5f});
    GameObject& track = slider.gameObject();
    GameObject& icon = ui.Node("Icon", track, {0, 0.5f}, {-34, 0}, {64, 64});
    ui.Picture(icon, UiBuilder::kFuelIcon).raycastTarget = false;
    auto& fuel = track.AddComponent<FuelUI>();
    fuel.bar = &slider;
    // FuelUI tints this image, so the blink colours the filled part and leaves the track and icon
    // alone.
    fuel.fill = slider.fillRect->GetComponent<platform::Image>();
}

// Under the distance: the course from start to finish, the car's share of it filled in up to
// a knob, the best run's flag standing where that run ended, the finish flag at the end.
void CourseBar(UiBuilder& ui, GameObject& screen) {
    constexpr Vector2 kSize{760, 16};
    auto& slider = ui.ProgressBar(screen, "CourseBar", {0.5f, 1}, {0, -196}, kSize, {0.5f, 0.5f});
    // CourseProgressUI writes a share of the course and never sets the range itself, so it has to
    // be 0 to 1 from here.
    slider.SetMinValue(0.0f);
    slider.SetMaxValue(1.0f);
    GameObject& track = slider.gameObject();
    auto& course = track.AddComponent<CourseProgressUI>();
    course.bar = &slider;
    GameObject& finish = ui.Node("Finish", track, {1, 0.5f}, {10, 14}, {42, 42}, {0.5f, 0.5f});
    ui.Picture(finish, "pickups/finish_flag.png").raycastTarget = false;
    // The pivot at 0.3 puts the point 10.8 units from the flag's left edge on the spot where the
    // best run ended, not the middle of the picture.
    GameObject& record = ui.Node("Record", track, {0, 0.5f}, {0, 14}, {36, 42}, {0.3f, 0.5f});
    ui.Picture(record, "pickups/record_flag.png").raycastTarget = false;
    course.recordMarker = record.GetComponent<platform::RectTransform>();
    // The nodes are named Mark1, Mark2 and so on, one for each slot of `markMarkers`. The
    // left-edge anchor is what PlaceMarks counts its positions from.
    for (size_t i = 0; i < course.markMarkers.size(); ++i) {
        GameObject& mark =
            ui.Node("Mark" + std::to_string(i + 1), track, {0, 0.5f}, {0, 0}, {30, 30});
        course.markMarkers[i] = &ui.Picture(mark, UiBuilder::kCoinIcon);
        course.markMarkers[i]->raycastTarget = false;
        // Hidden until CourseProgressUI has read the course; it then shows as many coins as there
        // are marks.
        mark.SetActive(false);
    }
    GameObject& car = ui.Node("Car", track, {0, 0.5f}, {0, 0}, {30, 30});
    ui.Picture(car, "ui/knob.png").raycastTarget = false;
    course.carMarker = car.GetComponent<platform::RectTransform>();
}

void Clock(UiBuilder& ui, GameObject& screen) {
    GameObject& face = ui.Node("Clock", screen, {1, 1}, {-110, -210}, {130, 130});
    ui.Picture(face, "ui/clock_face.png").raycastTarget = false;
    auto& clock = face.AddComponent<ClockUI>();
    // The hands share one picture, so width and length tell them apart. Each turns about a point a
    // tenth of the way up: the second hand, 60 long, reaches 54 from the centre of a face whose
    // radius is 65.
    auto hand = [&](const char* name, Vector2 size) -> GameObject& {
        GameObject& h = ui.Node(name, face, {0.5f, 0.5f}, {0, 0}, size, {0.5f, 0.1f});
        ui.Picture(h, "ui/clock_hand.png").raycastTarget = false;
        return h;
    };
    clock.hourHand = &hand("HourHand", {10, 40});
    clock.minuteHand = &hand("MinuteHand", {7, 56});
    clock.secondHand = &hand("SecondHand", {3, 60});
}

}  // namespace

GameObject& HudScreen::Build(UiBuilder& ui, GameObject& canvas) {
    GameObject& screen = ui.Screen("Gameplay", canvas);
    auto& controls = screen.AddComponent<GameplayUI>();

    Pedal(ui, screen, controls, "BrakePedal", "ui/pedal_brake.png", 1.0f, {0, 0}, {190, 200});
    Pedal(ui, screen, controls, "GasPedal", "ui/pedal_gas.png", -1.0f, {1, 0}, {-190, 200});

    ui.IconButton(screen, "Pause", "icons/pause.png", {0, 1}, {100, -100}, 130)
        .onClick.AddListener([&controls] { controls.Pause(); });
    auto& horn =
        ui.IconButton(screen, "Horn", "icons/horn.png", {1, 0}, {-420, 90}, 120).gameObject();
    // The horn sounds for as long as it is held, so it needs the press and the release separately;
    // a click alone would give no moment to silence it.
    auto& hold = horn.AddComponent<platform::PointerEvents>();
    hold.onPointerDown.AddListener([&controls] { controls.HornDown(); });
    hold.onPointerUp.AddListener([&controls] { controls.HornUp(); });

    // Read at a glance over sky, hills and the garage alike: large, dark rim, drop shadow.
    CourseBar(ui, screen);
    GameObject& distance = ui.Node("Distance", screen, {0.5f, 1}, {0, -100}, {720, 150});
    // The text stands until DistanceUI first writes during a run, and has the same form as what it
    // writes.
    auto& distanceText = ui.Label(distance, "0m", 120, true, Color::white());
    distanceText.outlineColor = Color::FromHex(0x10131f, 0.9f);
    distanceText.outlineWidth = 4.0f;
    distanceText.shadowOffset = {0.0f, -9.0f};
    distance.AddComponent<DistanceUI>().textUI = &distanceText;
    GameObject& callout = ui.Node("TrickPopup", screen, {0.5f, 1}, {0, -270}, {1400, 100});
    auto& calloutText = ui.Label(callout, "", 72, true, UiBuilder::kGold);
    // A flip and a flight together stay on one line, smaller.
    calloutText.wrap = false;
    calloutText.resizeTextForBestFit = true;
    calloutText.resizeTextMinSize = 36;
    calloutText.resizeTextMaxSize = 72;
    calloutText.outlineColor = Color::FromHex(0x10131f, 0.9f);
    calloutText.outlineWidth = 3.0f;
    calloutText.shadowOffset = {0.0f, -6.0f};
    callout.AddComponent<TrickPopupUI>().textUI = &calloutText;

    // Big enough to read the needles at a glance on a 720-pixel-high window, low enough to leave
    // the road above them clear.
    Dial<RpmBarUI>(ui, screen, "RevGauge", "ui/gauge_rev.png", {-150, 120}, 230, 120.0f, 240.0f);
    Dial<FuelBarUI>(ui, screen, "FuelGauge", "ui/gauge_fuel.png", {140, 105}, 180, 90.0f, 180.0f);
    FuelBar(ui, screen);
    ui.BalancePill<CoinManager>(screen, "Coins", UiBuilder::kCoinIcon, {1, 1}, {-60, -50});
    Clock(ui, screen);
    return screen;
}
