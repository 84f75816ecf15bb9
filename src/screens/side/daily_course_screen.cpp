/*
 * Lays out the day's course screen and hands DailyCourseUI a reference to each part that changes.
 * Build adds the component to the screen root, then fills its fields from the left column, the two
 * figures, the mark rows and the play button. The helpers set captions and positions only; the
 * empty texts get their content from DailyCourseUI::Refresh. Taps on play and close go back to the
 * same component.
 */
#include "screens/side/daily_course_screen.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/kit/side_screen_frame.h"
#include "screens/kit/ui_builder.h"
#include "screens/side/daily_course_ui.h"

using platform::Color;
using platform::GameObject;
using platform::TextAnchor;
using platform::Vector2;

namespace {

// A caption over its figure, left-aligned in the right column.
platform::Text& Figure(UiBuilder& ui, GameObject& panel, const char* name, const char* caption,
                       float y) {
    // The y offset counts down from the panel's top edge, so a more negative value puts the figure
    // lower.
    GameObject& label = ui.Node(name, panel, {0.5f, 1}, {370, y}, {720, 46});
    ui.Label(label, caption, 32, true, UiBuilder::kCream, TextAnchor::MiddleLeft);
    // The value hangs on the caption's node, 300 units from its left edge, so moving the caption
    // moves both. Its text is empty until Refresh writes the figure.
    GameObject& value = ui.Node("Value", label, {0, 0.5f}, {300, 0}, {400, 60}, {0, 0.5f});
    return ui.Label(value, "", 46, true, UiBuilder::kGold, TextAnchor::MiddleLeft);
}

// Returns the references Refresh needs for one row; the flag, name and coin never change and are
// not kept. Index is zero-based but shown from one: index 0 gives the object "Mark1" and the text
// "1. HEDEF".
DailyCourseUI::MarkRow Mark(UiBuilder& ui, GameObject& panel, size_t index, float y) {
    GameObject& row =
        ui.Node("Mark" + std::to_string(index + 1), panel, {0.5f, 1}, {370, y}, {720, 92});
    ui.Box(row, "ui/pill.png").raycastTarget = false;
    DailyCourseUI::MarkRow parts;
    GameObject& flag = ui.Node("Flag", row, {0, 0.5f}, {54, 0}, {64, 64});
    ui.Picture(flag, "icons/course_flag.png").raycastTarget = false;
    GameObject& name = ui.Node("Name", row, {0, 0.5f}, {100, 0}, {200, 60}, {0, 0.5f});
    ui.Label(name, std::to_string(index + 1) + ". HEDEF", 34, true, Color::white(),
             TextAnchor::MiddleLeft);
    GameObject& distance = ui.Node("Distance", row, {0, 0.5f}, {300, 0}, {180, 60}, {0, 0.5f});
    parts.distance = &ui.Label(distance, "", 34, true, UiBuilder::kCream, TextAnchor::MiddleLeft);
    // The prize is right-aligned against a fixed edge left of the coin, so longer amounts grow to
    // the left and never push into the icon.
    GameObject& prize = ui.Node("Prize", row, {1, 0.5f}, {-116, 0}, {140, 60}, {1, 0.5f});
    parts.prize = &ui.Label(prize, "", 38, true, UiBuilder::kGold, TextAnchor::MiddleRight);
    GameObject& coin = ui.Node("Coin", row, {1, 0.5f}, {-84, 0}, {52, 52});
    ui.Picture(coin, UiBuilder::kCoinIcon).raycastTarget = false;
    // Tick and Open share one centre, 34 units in from the right edge. Refresh switches them as
    // opposites, so one of the two shows.
    GameObject& tick = ui.Node("Tick", row, {1, 0.5f}, {-34, 0}, {56, 56});
    ui.Picture(tick, "icons/check.png").raycastTarget = false;
    parts.tick = &tick;
    // Not taken yet: a dim ring where the tick will go.
    GameObject& open = ui.Node("Open", row, {1, 0.5f}, {-34, 0}, {40, 40});
    ui.Picture(open, "ui/knob.png").color = Color(1, 1, 1, 0.25f);
    parts.open = &open;
    return parts;
}

}  // namespace

GameObject& DailyCourseScreen::Build(UiBuilder& ui, GameObject& canvas) {
    auto frame = SideScreenFrame::Build(ui, canvas, "DailyCourse", "GÜNÜN PARKURU", {1560, 880});
    GameObject& panel = *frame.panel;
    // The component belongs on the screen root, because Play and Close hide the screen by passing
    // their own game object to HideUI.
    auto& course = frame.screen->AddComponent<DailyCourseUI>();
    // Left: today's city, as its map card shows it.
    GameObject& card = ui.Node("Card", panel, {0.5f, 1}, {-380, -330}, {620, 349});
    course.card = &ui.Picture(card, "backgrounds/adana/card.png");
    course.card->raycastTarget = false;
    GameObject& city = ui.Node("City", panel, {0.5f, 1}, {-380, -548}, {620, 64});
    course.city = &ui.Label(city, "", 46, true, Color::white());
    GameObject& left = ui.Node("Left", panel, {0.5f, 1}, {-380, -612}, {620, 50});
    course.left = &ui.Label(left, "", 32, false, UiBuilder::kCream);
    // Right: what the course is and what it pays today.
    course.length = &Figure(ui, panel, "Length", "UZUNLUK", -170);
    course.best = &Figure(ui, panel, "Best", "BUGÜN EN İYİ", -232);
    // Rows are 92 high and 104 apart, which leaves 12 between them: the first three sit at -320,
    // -424 and -528. A larger kMarks adds rows further down, towards the play button.
    for (size_t i = 0; i < course.marks.size(); ++i)
        course.marks[i] = Mark(ui, panel, i, -320.0f - 104.0f * static_cast<float>(i));
    auto& play = ui.IconBigButton(panel, "Play", "SÜR", "icons/play.png", "ui/button_green.png",
                                  {0.5f, 0}, {0, 110}, {460, 140}, 64);
    play.onClick.AddListener([&course] { course.Play(); });
    // Kept so that Refresh can hide the button on a day without a course.
    course.play = &play.gameObject();
    SideScreenFrame::CloseButton(ui, panel).onClick.AddListener([&course] { course.Close(); });
    return *frame.screen;
}
