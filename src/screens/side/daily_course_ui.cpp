/*
 * Fills the day's course screen from MapManager and starts the drive. OnEnable refreshes it at
 * once, and Update refreshes it again only when the day or the whole minute to midnight changes.
 * Refresh records both values for that comparison. Play checks the managers and the selected car
 * before it changes the selected map and starts the level, while Close returns to the menu.
 */
#include "screens/side/daily_course_ui.h"

#include <algorithm>

#include "gameplay/calendar_day.h"
#include "gameplay/car_manager.h"
#include "gameplay/daily_course.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/map_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/side/daily_reward_ui.h"
#include "services/utils.h"
#include "ui/popup.h"
#include "ui/popup_ui.h"
#include "ui/ui_controller.h"

namespace {

// Whole metres; a stored best is whatever the store holds, so it is taken as it comes.
std::string Metres(int metres) {
    return Tavrino::Utils::IntToString(metres, 0) + " m";
}
std::string Metres(float metres) {
    // The clamp comes before the cast because converting a float outside int's range is undefined.
    // Negative values read as 0, and the cast drops the fraction: 812.7 becomes 812.
    return Metres(static_cast<int>(std::clamp(metres, 0.0f, 1e9f)));
}

}  // namespace

void DailyCourseUI::OnEnable() {
    Refresh();
}

void DailyCourseUI::Update() {
    const int64_t minutes = CalendarDay::MillisecondsToMidnight() / 60'000;
    // The day is compared too: after a long pause the minute count can be the same on another day.
    if (minutes != m_shownMinutes || CalendarDay::Today() != m_shownDay) Refresh();
}

void DailyCourseUI::Refresh() {
    // Recorded before the early return below; otherwise a day without a course would make Update
    // call Refresh every frame.
    m_shownDay = CalendarDay::Today();
    m_shownMinutes = CalendarDay::MillisecondsToMidnight() / 60'000;
    MapManager* maps = MapManager::instance.get();
    Map* course = maps ? maps->dailyCourse.get() : nullptr;
    // Without a course the button goes and the other parts keep what they last showed.
    if (play) play->SetActive(course != nullptr);
    if (!course) return;
    const MapManager::DailyCourseCard& about = maps->dailyCard;
    if (card) card->sprite = course->sprite;
    if (city) city->text = about.city + " yollarında";
    if (length) length->text = Metres(about.length);
    if (best) best->text = course->MaxDistance() > 0 ? Metres(course->MaxDistance()) : "-";
    const int paid = DailyCourse::MarksPaid(course->ID);
    for (size_t i = 0; i < marks.size(); ++i) {
        const MarkRow& row = marks[i];
        // The card may list fewer marks than the screen has rows; a spare row gets empty texts and
        // the open ring.
        const bool known = i < about.marks.size();
        // Bit i of the mask stands for row i: a value of 5 (binary 101) ticks the first and third
        // rows.
        const bool taken = known && (paid & (1 << i)) != 0;
        if (row.distance) row.distance->text = known ? Metres(about.marks[i].metres) : "";
        if (row.prize)
            row.prize->text =
                known ? "+" + Tavrino::Utils::IntToString(about.marks[i].prize, 0) : "";
        if (row.tick) row.tick->SetActive(taken);
        if (row.open) row.open->SetActive(!taken);
    }
    if (left)
        left->text = "Yeni parkur " +
                     DailyRewardUI::TimeLeftText(CalendarDay::MillisecondsToMidnight()) + " sonra";
}

void DailyCourseUI::Play() {
    MapManager* maps = MapManager::instance.get();
    UIController* ui = UIController::instance.get();
    if (!maps || !maps->dailyCourse || !ui || !GamePlayManager::instance) return;
    // Any car of the player's own drives it; the garage may be showing one not bought yet.
    if (Car* car = CarManager::Selected(); car && !car->IsPurchased()) {
        if (Tavrino::PopupUI* popups = Tavrino::PopupUI::instance.get())
            popups->NewPopup("ARABAYI ALMADIN!", kLockedCar)
                ->NewButton(
                    "KAPAT", [] {}, Tavrino::ButtonType::Default)
                .Show();
        return;
    }
    // Reached only after every check has passed, so a refused tap leaves the selected map as it
    // was.
    maps->selectedMap = maps->dailyCourse;
    ui->HideUI(&gameObject());
    GamePlayManager::instance->StartLevel(false);
}

void DailyCourseUI::Close() {
    if (UIController* ui = UIController::instance.get()) {
        ui->HideUI(&gameObject());
        ui->ShowUI(ui->menu);
    }
}
