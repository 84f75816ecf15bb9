/*
 * Checks which prize of a seven-day calendar a claim pays, given the last claim and today's day
 * number. Each test writes or clears the stored claim, then claims through DailyReward and
 * compares the wallet, the calendar or the analytics events. Days are passed in as plain numbers,
 * so no clock is involved. The last test covers how milliseconds become such day numbers.
 */
#include "gameplay/daily_reward.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "economy/coin_manager.h"
#include "gameplay/calendar_day.h"
#include "platform/analytics/analytics_service.h"
#include "platform/analytics/recording_sink.h"
#include "platform/store/settings_store.h"
#include "support/engine_fixture.h"

namespace {

const std::vector<int> kPrizes = {100, 150, 200, 300, 400, 500, 1000};
constexpr int kDay = 20'100;  // some day in 2025

// The last claim: the day it was made on and which of the seven calendar days it paid.
struct Claimed {
    int day;
    int calendarDay;
};

void Store(std::optional<Claimed> last) {
    platform::Settings::DeleteKey(DailyReward::kClaimKey);
    // Both numbers share one integer, with the calendar day, 1 to 7, in the lowest three bits: day
    // 20100 with calendar day 3 is stored as 160803. For days before 1970 the reader must round
    // down: -400 and 1 give -3199, which plain division by 8 would turn into -399.
    if (last) platform::Settings::SetInt(DailyReward::kClaimKey, last->day * 8 + last->calendarDay);
}

}  // namespace

using DailyRewardTest = EngineTest;

TEST_F(DailyRewardTest, TheClockDecidesWhatIsPaidAndWhatTheCalendarShows) {
    struct Case {
        const char* name;
        std::optional<Claimed> last;  // the stored claim before
        int today;
        bool waiting;  // what the calendar shows before the claim
        int next;
        int taken;
        int paid;        // what a claim pays
        int takenAfter;  // the days shown taken after it
    };
    // A claim exactly one day after the last goes on to the next prize, and after the seventh to
    // the first. A larger gap starts again at 100, and a day equal to or before the last claim
    // pays nothing.
    const Case cases[] = {
        {"first start", std::nullopt, kDay, true, 1, 0, 100, 1},
        {"same day, after the claim", Claimed{kDay, 3}, kDay, false, 4, 3, 0, 3},
        {"next day goes on", Claimed{kDay, 3}, kDay + 1, true, 4, 3, 300, 4},
        {"the sixth day leads to the seventh, which pays most", Claimed{kDay, 6}, kDay + 1, true, 7,
         6, 1000, 7},
        {"after the seventh a new week starts", Claimed{kDay, 7}, kDay + 1, true, 1, 0, 100, 1},
        {"a day missed starts again", Claimed{kDay, 5}, kDay + 2, true, 1, 0, 100, 1},
        {"a clock set back never pays", Claimed{kDay, 2}, kDay - 3, false, 3, 2, 0, 2},
        {"a clock set forward a week pays one day", Claimed{kDay, 3}, kDay + 7, true, 1, 0, 100, 1},
        {"a clock before 1970", Claimed{-400, 1}, -399, true, 2, 1, 150, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store(c.last);
        // Starting from 50 coins shows that a claim adds to the wallet and does not replace what
        // is in it.
        CoinManager::SetAMOUNT(50);
        const DailyReward::Calendar before = DailyReward::On(c.today);
        EXPECT_EQ(before.waiting, c.waiting);
        EXPECT_EQ(before.next, c.next);
        EXPECT_EQ(before.taken, c.taken);
        EXPECT_EQ(DailyReward::Claim(c.today, kPrizes), c.paid);
        EXPECT_EQ(CoinManager::AMOUNT(), 50 + c.paid);
        const DailyReward::Calendar after = DailyReward::On(c.today);
        EXPECT_FALSE(after.waiting) << "a day pays once";
        EXPECT_EQ(after.taken, c.takenAfter);
        EXPECT_EQ(DailyReward::Claim(c.today, kPrizes), 0);
    }
}

TEST_F(DailyRewardTest, AClockSetBackAndForwardAgainPaysNothingTwice) {
    Store(std::nullopt);
    CoinManager::SetAMOUNT(0);
    int paid = DailyReward::Claim(kDay, kPrizes);
    paid += DailyReward::Claim(kDay + 30, kPrizes);  // forward a month: one day's prize
    // The first claim pays 100, and the one 30 days later pays 100 again because the gap restarts
    // the calendar. Every day in this loop is no later than that claim, so the total stays at 200.
    for (int day = kDay; day <= kDay + 30; ++day) paid += DailyReward::Claim(day, kPrizes);
    EXPECT_EQ(paid, 200) << "days up to the latest claim never pay again";
    EXPECT_EQ(DailyReward::Claim(kDay + 31, kPrizes), 150) << "and the calendar goes on from it";
}

TEST_F(DailyRewardTest, APrizeReachesTheWalletAsTheDailyReward) {
    // The sink has to be in place before the claim, or the event would not be recorded. Comparing
    // the whole list also proves that just one event carries a transaction context.
    auto& sink = engine().Module<platform::AnalyticsService>().UseRecordingSink();
    Store(std::nullopt);
    ASSERT_EQ(DailyReward::Claim(kDay, kPrizes), 100);
    std::vector<std::string> contexts;
    for (const auto& event : sink.events())
        if (const auto* context = event.Find("transaction_context"))
            contexts.push_back(event.name + " " + std::get<std::string>(context->value));
    EXPECT_EQ(contexts, std::vector<std::string>{"item_acquired daily_reward"});
}

TEST(CalendarDay, ADayStartsAtLocalMidnight) {
    constexpr int64_t kMs = CalendarDay::kMillisecondsPerDay;
    EXPECT_EQ(CalendarDay::Of(kDay * kMs), kDay);
    // One millisecond before midnight still belongs to the day before, and -1 falls on day -1, so
    // the division rounds down and not towards zero. The extreme inputs are held at the farthest
    // day on either side.
    EXPECT_EQ(CalendarDay::Of(kDay * kMs - 1), kDay - 1);
    EXPECT_EQ(CalendarDay::Of(-1), -1);
    EXPECT_EQ(CalendarDay::Of(INT64_MAX), CalendarDay::kFarthestDay);
    EXPECT_EQ(CalendarDay::Of(INT64_MIN), -CalendarDay::kFarthestDay);
}
