/*
 * Opens the missions screen in the running game and checks what its rows show and what their take
 * control pays. Counters and paid marks have to be set before Open, and changed levels need a call
 * to UpdateView, since that is when a row is filled. Taking a prize changes the coin balance and
 * the mission's state and rebuilds the row, so the tests read it after Settle has let the UI queue
 * run empty. The follow mission takes a longer path: the press opens an address, and the prize
 * comes when focus returns.
 */
#include "screens/side/missions_ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economy/coin_manager.h"
#include "missions/mission_counters.h"
#include "missions/mission_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/store/settings_store.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "screens/side/mission_item_ui.h"
#include "support/game_fixture.h"
#include "support/recording_device.h"
#include "ui/ui_controller.h"

namespace {

/// The missions screen of scene 1, opened from the garage.
class MissionsScreenTest : public GameTest {
  protected:
    MissionsScreenTest() {
        auto recording = std::make_unique<RecordingDevice>();
        device = recording.get();
        engine().SetDevice(std::move(recording));
        // Starting from nothing lets the tests read the balance as the sum of the prizes paid.
        CoinManager::SetAMOUNT(0);
    }
    void Open() {
        UIController& ui = *UIController::instance;
        ui.HideUI(ui.menu);
        ui.ShowUI(ui.mission);
        Settle();
    }
    void Settle() {
        RunUntil([] { return UIController::instance->queue.empty(); });
        engine().RunFrame();  // rebuilt stars replace the old ones at the end of a frame
    }
    MissionsUI& Screen() { return *UIController::instance->mission->GetComponent<MissionsUI>(); }
    // Takes a pointer to member, so a test names the row by its field, as in
    // Row(&MissionsUI::instagram), and the screen is looked up afresh on each call.
    MissionItemUI& Row(platform::Ref<MissionItemUI> MissionsUI::*row) {
        return *(Screen().*row);  // a missing row throws instead of crashing
    }
    /// The star row as "*" filled and "." empty.
    static std::string Stars(const MissionItemUI& item) {
        std::string stars;
        const auto& children = item.starLayout->transform().children();
        // The first two children are skipped and add nothing to the string. After them, a name
        // that begins with "StarEmpty" gives a dot and any other name a star, so one filled star
        // before two empty ones reads "*..".
        for (size_t i = 2; i < children.size(); ++i)
            stars += children[i]->gameObject().name().rfind("StarEmpty", 0) == 0 ? '.' : '*';
        return stars;
    }
    // Goes through the UI system instead of calling the row, so a control that cannot be tapped
    // fails here, with the row's title as the message.
    void Take(MissionItemUI& item) {
        ASSERT_TRUE(engine().Module<platform::UISystem>().TapControl(*item.take))
            << item.title->text;
        engine().RunFrame();
        Settle();
    }

    RecordingDevice* device = nullptr;
};

TEST_F(MissionsScreenTest, SessionLengthTitlesCountWholeHoursWhileTheBarRunsInSeconds) {
    // The title divides the seconds by 3600 and drops the rest: 5400 is an hour and a half and
    // reads 1, while 3599 is one second short of an hour and reads 0.
    const struct {
        int required;
        const char* title;
    } cases[] = {{7200, "TOPLAMDA 2 SAAT OYNA"},
                 {5400, "TOPLAMDA 1 SAAT OYNA"},
                 {3599, "TOPLAMDA 0 SAAT OYNA"},
                 {36000, "TOPLAMDA 10 SAAT OYNA"}};
    MissionCounters::SetTotalSessionLength(1800);
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.required);
        RequiredValue level;
        level.required = c.required;
        level.prize = 100;
        // A list of one level makes that level the current one in each round. The screen is
        // already open, so UpdateView is needed to bring the change into the row.
        MissionManager::instance->sessionLength.levels = {level};
        Screen().UpdateView();
        MissionItemUI& row = Row(&MissionsUI::sessionLength);
        EXPECT_EQ(row.title->text, c.title);
        EXPECT_EQ(row.progress->maxValue(), static_cast<float>(c.required));
        // ProgressValue is where the bar is heading, and value() is where it stands now. Right
        // after a rebuild the target is 1800 while the bar is still at 0.
        EXPECT_EQ(row.ProgressValue, 1800.0f);
        EXPECT_EQ(row.progress->value(), 0.0f);  // restarted
    }
}

TEST_F(MissionsScreenTest, TakingAPrizeRebuildsTheRowForTheNextLevel) {
    MissionCounters::SetTotalPlayCount(7);  // the first level asks for 5
    Open();
    MissionItemUI& row = Row(&MissionsUI::totalGamePlay);
    EXPECT_EQ(row.title->text, "5 KEZ OYNA");
    EXPECT_EQ(row.prize->text, "50");
    EXPECT_EQ(Stars(row), ".....");
    EXPECT_TRUE(row.take->activeSelf());
    EXPECT_FALSE(row.takeDisabled->activeSelf());
    EXPECT_FALSE(row.completed->activeSelf());
    // The bar has to be nearly full before the prize is taken; otherwise the later check that it
    // stands below 2 would not show that it started over.
    RunUntil([&] { return row.progress->value() > 4.9f; }, 5.0);  // the bar moves towards 7 of 5
    const int completedBefore = MissionCounters::CompletedMissionCount();

    Take(row);
    EXPECT_EQ(CoinManager::AMOUNT(), 50);
    EXPECT_EQ(row.title->text, "10 KEZ OYNA");
    EXPECT_EQ(row.prize->text, "150");
    EXPECT_EQ(Stars(row), "*....");
    EXPECT_EQ(row.progress->maxValue(), 10.0f);
    // Taking the prize uses up the 5 plays the first level asked for, so 7 - 5 = 2 count towards
    // the 10 of the next one.
    EXPECT_EQ(row.ProgressValue, 2.0f);  // what is left of the counter
    EXPECT_LT(row.progress->value(), 2.0f);
    EXPECT_FALSE(row.take->activeSelf());
    EXPECT_TRUE(row.takeDisabled->activeSelf());
    EXPECT_EQ(MissionCounters::CompletedMissionCount(), completedBefore + 1);

    // A greyed control pays nothing.
    row.Take();
    // Take was called directly, past the UI system, so the balance stays at 50 only if the method
    // itself refuses.
    EXPECT_EQ(CoinManager::AMOUNT(), 50);
}

TEST_F(MissionsScreenTest, AFullyPaidMissionShowsEveryStarAndTheLastLevel) {
    const auto& cars = MissionManager::instance->purchasedCarCount;
    // Each level has a paid mark under its own key, prefsKey followed by the index from 0. The
    // marks must be stored before Open fills the row.
    for (size_t i = 0; i < cars.levels.size(); ++i)
        platform::Settings::SetInt(cars.prefsKey + std::to_string(i), 1);
    Open();
    MissionItemUI& row = Row(&MissionsUI::purchasedCarCount);
    EXPECT_EQ(Stars(row), "***");
    EXPECT_EQ(row.title->text, "3 ARABAYA SAHİP OL");
    // The dot groups thousands, so this is a prize of 1350.
    EXPECT_EQ(row.prize->text, "1.350");
    EXPECT_TRUE(row.completed->activeSelf());
    EXPECT_FALSE(row.take->activeSelf());
    EXPECT_FALSE(row.takeDisabled->activeSelf());
}

TEST_F(MissionsScreenTest, TheFollowPrizeIsPaidOnceOnTheFirstReturn) {
    Open();
    MissionItemUI& row = Row(&MissionsUI::instagram);
    EXPECT_EQ(row.title->text, "INSTAGRAM'DA BİZİ TAKİP ET");
    EXPECT_EQ(Stars(row), ".");
    engine().scene().BroadcastFocus(true);  // coming back without having gone: nothing
    EXPECT_EQ(CoinManager::AMOUNT(), 0);

    Take(row);
    ASSERT_EQ(device->openedUrls.size(), 1u);
    EXPECT_EQ(device->openedUrls[0], MissionManager::instance->instagram.url);
    EXPECT_EQ(CoinManager::AMOUNT(), 0);  // paid on the return, not on the press

    // Losing focus and getting it back plays out the trip to the opened address and the return.
    engine().scene().BroadcastFocus(false);
    engine().scene().BroadcastFocus(true);
    Settle();
    EXPECT_EQ(CoinManager::AMOUNT(), 150);
    EXPECT_EQ(Stars(row), "*");
    EXPECT_TRUE(row.completed->activeSelf());
    EXPECT_EQ(row.ProgressValue, 1.0f);

    // A further return must not pay again, which would bring the balance to 300.
    engine().scene().BroadcastFocus(true);
    EXPECT_EQ(CoinManager::AMOUNT(), 150);
}

}  // namespace
