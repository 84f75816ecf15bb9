/*
 * Shows the state of the reward calendar and takes the day's prize. Refresh asks DailyReward for
 * the calendar of the current day and derives every tile, the button and the waiting text from it.
 * Update repeats that when the day or the minute changes, and Claim repeats it after each attempt.
 */
#include "screens/side/daily_reward_ui.h"

#include "gameplay/calendar_day.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "services/utils.h"
#include "ui/purchase_burst.h"
#include "ui/ui_controller.h"

namespace {
constexpr int64_t kMinute = 60'000;
}

std::string DailyRewardUI::TimeLeftText(int64_t milliseconds) {
    // Adding one minute less a millisecond rounds up: 60,001 ms gives 2 minutes, and 18,690,000 ms
    // gives 312, shown as "5 sa 12 dk". The lower bound of 1 covers zero and negative input.
    const int64_t minutes = std::max<int64_t>(1, (milliseconds + kMinute - 1) / kMinute);
    if (minutes < 60) return std::to_string(minutes) + " dk";
    return std::to_string(minutes / 60) + " sa " + std::to_string(minutes % 60) + " dk";
}

void DailyRewardUI::OnEnable() {
    Refresh();
}

void DailyRewardUI::Update() {
    // Midnight may pass with the screen up; the countdown moves once a minute.
    const int64_t minutes = CalendarDay::MillisecondsToMidnight() / kMinute;
    if (CalendarDay::Today() != m_shownDay || minutes != m_shownMinutes) Refresh();
}

void DailyRewardUI::Refresh() {
    m_shownDay = CalendarDay::Today();
    m_shownMinutes = CalendarDay::MillisecondsToMidnight() / kMinute;
    const DailyReward::Calendar calendar = DailyReward::On(m_shownDay);
    for (size_t i = 0; i < tiles.size(); ++i) {
        const Tile& tile = tiles[i];
        const int day = static_cast<int>(i) + 1;
        // Taken days are counted from the front. With two taken and the third waiting, tiles 1 and
        // 2 are ticked, 3 is lit and 4 to 7 stay plain.
        const bool taken = day <= calendar.taken;
        const bool today = calendar.waiting && day == calendar.next;
        if (tile.plain) tile.plain->SetActive(!taken && !today);
        if (tile.today) tile.today->SetActive(today);
        if (tile.taken) tile.taken->SetActive(taken);
        if (tile.tick) tile.tick->SetActive(taken);
        // A prize list shorter than the calendar leaves the remaining amounts untouched.
        if (tile.amount && i < prizes.size())
            tile.amount->text = Tavrino::Utils::IntToString(prizes[i], 0);
    }
    if (claim) claim->SetActive(calendar.waiting);
    if (wait)
        wait->text = calendar.waiting
                         ? std::string("Bugünün ödülü seni bekliyor!")
                         : "Yarın yine gel! Yeni ödül " +
                               TimeLeftText(CalendarDay::MillisecondsToMidnight()) + " sonra.";
}

void DailyRewardUI::Claim() {
    // Only a positive result sets off the celebration; the refresh follows either way, so the
    // button matches the calendar even when nothing was paid.
    if (DailyReward::Claim(CalendarDay::Today(), prizes) > 0) PurchaseBurst::Celebrate();
    Refresh();
}

void DailyRewardUI::Close() {
    if (UIController* ui = UIController::instance.get()) {
        ui->HideUI(&gameObject());
        ui->ShowUI(ui->menu);
    }
}
