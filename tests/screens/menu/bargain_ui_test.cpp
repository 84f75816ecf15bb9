/*
 * Plays the offer panel frame by frame, from the opening through the tapping to the refund. Show
 * sets up the offer, the first tap on the panel starts it, and from then on taps push the
 * percentage up while it decays and the countdown runs. When at most 0.01 seconds are left the
 * offer completes, the refund is worked out from price and percentage, and Accept pays it into the
 * coin balance. Some tests set the panel's fields directly to reach an exact end state.
 */
#include "screens/menu/bargain_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/coin_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "screens/kit/ui_builder.h"
#include "screens/menu/bargain_screen.h"
#include "support/engine_fixture.h"
#include "ui/ui_controller.h"

namespace {

/// The offer panel as scene 1 builds it, offered over a car price of `kPrice` coins.
class BargainTest : public EngineTest {
  protected:
    static constexpr int kPrice = 1000;

    BargainTest() {
        Make("UIController").AddComponent<UIController>().alphaSpeed = 10.0f;
        platform::GameObject& canvas = Make("Canvas");
        canvas.AddComponent<platform::Canvas>();
        UiBuilder ui(engine().scene());
        bargain = &BargainScreen::Build(ui, canvas);
    }

    // Waits until the panel takes input, for at most 300 frames, because a tap before that would
    // not start the offer. A failed ASSERT ends Open and not the test that called it.
    void Open(int price) {
        bargain->Show(price, 10, 5, 5.0f);
        for (int i = 0; i < 300 && !Group().acceptsInput; ++i) Frames(1);
        ASSERT_TRUE(Group().acceptsInput);
    }
    platform::CanvasGroup& Group() { return *bargain->GetComponent<platform::CanvasGroup>(); }
    /// A press and release on the panel, where a player's thumb lands.
    void TapPanel() {
        // The tap goes to the slider's parent, so the whole panel is the target and not the
        // slider's handle.
        ASSERT_TRUE(engine().Module<platform::UISystem>().TapControl(
            *bargain->slider->gameObject().parent()));
    }
    bool Shown(const platform::Ref<platform::Button>& button) {
        return button->gameObject().activeSelf();
    }
    std::string AcceptLabel() {
        // Inactive children are included, since the accept button stays hidden until the offer has
        // completed.
        return bargain->accept->gameObject().GetComponentInChildren<platform::Text>(true)->text;
    }

    BargainUI* bargain = nullptr;
};

TEST_F(BargainTest, OneTapDecaysToNothingWhileTheCountdownRunsOut) {
    Open(kPrice);
    EXPECT_EQ(bargain->timeText->text, "5 SANİYE KALDI");
    EXPECT_EQ(bargain->discountText->text, "%5,0 İNDİRİM");
    EXPECT_TRUE(Shown(bargain->close));
    EXPECT_FALSE(Shown(bargain->accept));

    TapPanel();
    Frames(1);
    ASSERT_TRUE(bargain->started);
    EXPECT_FALSE(Shown(bargain->close));
    // A tap adds 0.8 and the value falls by 5 a second, so after one frame of a sixtieth it is 5 +
    // 0.8 - 0.083, about 5.717.
    EXPECT_NEAR(bargain->sliderValue, 5.8f - 5.0f / 60.0f, 1e-4f);  // the starting tap counts

    std::vector<std::string> shown;
    float before = bargain->time;
    int frames = 0;
    // The frame limit keeps a countdown that never ends from hanging the test.
    while (!bargain->completed && frames++ < 600) {
        // Stores a label when it differs from the last one, so the list holds the sequence of
        // texts and a label that came back would appear twice.
        if (shown.empty() || shown.back() != bargain->timeText->text)
            shown.push_back(bargain->timeText->text);
        // Read before the frame runs. After the loop it therefore holds the time left one frame
        // before the end.
        before = bargain->time;
        Frames(1);
        // With the starting frame, 76 frames or about 1.27 seconds have passed; 5.8 at 5 a second
        // is gone after 1.16, so the value must have stopped at 0 and not gone below.
        if (frames == 75) {
            EXPECT_EQ(bargain->sliderValue, 0.0f);  // 5.8 gone at 5 a second
        }
    }
    ASSERT_TRUE(bargain->completed);
    EXPECT_FALSE(bargain->started);
    EXPECT_GT(before, 0.01f);  // it ends in the first frame with at most 0.01 s left
    EXPECT_LE(bargain->time, 0.01f);
    EXPECT_EQ(shown,
              (std::vector<std::string>{"5 SANİYE KALDI", "4 SANİYE KALDI", "3 SANİYE KALDI",
                                        "2 SANİYE KALDI", "1 SANİYE KALDI", "0 SANİYE KALDI"}));
    EXPECT_EQ(bargain->discountText->text.substr(0, 5), "%0,00");
    EXPECT_EQ(bargain->refundAmount, 0);
    EXPECT_TRUE(Shown(bargain->accept));
    EXPECT_EQ(AcceptLabel(), "0 ALTINI GERİ AL");

    // Taps after the end change nothing; accepting a refund of 0 still closes the offer.
    TapPanel();
    Frames(1);
    EXPECT_FALSE(bargain->started);
    const int coins = CoinManager::AMOUNT();
    ASSERT_TRUE(engine().Module<platform::UISystem>().TapControl(bargain->accept->gameObject()));
    Frames(60);
    EXPECT_EQ(CoinManager::AMOUNT(), coins);
    EXPECT_FALSE(bargain->gameObject().activeSelf());
}

TEST_F(BargainTest, TapsAsFastAsTheyComeStopAtTheMaximum) {
    CoinManager::SetAMOUNT(40);
    Open(kPrice);
    for (int frame = 0; frame < 600 && !bargain->completed; ++frame) {
        // A tap in each frame gains 0.8 against a loss of about 0.083, so the value climbs to the
        // limit long before the time is up and then presses against it.
        TapPanel();
        Frames(1);
        ASSERT_LE(bargain->sliderValue, 10.0f);
        ASSERT_LE(bargain->slider->value(), 10.0f);
    }
    ASSERT_TRUE(bargain->completed);
    EXPECT_EQ(bargain->sliderValue, 10.0f);
    EXPECT_EQ(bargain->refundAmount, 100);  // a tenth of the price at most
    EXPECT_EQ(AcceptLabel(), "100 ALTINI GERİ AL");
    // The balance began at 40, so a refund of 100 makes 140.
    bargain->Accept();
    EXPECT_EQ(CoinManager::AMOUNT(), 140);
}

TEST_F(BargainTest, TheRefundRoundsHalvesToTheEvenCoin) {
    const struct {
        int price;
        int refund;  // 5 % of the price
    } cases[] = {{50, 2}, {70, 4}, {30, 2}, {10, 0}, {90, 4}, {110, 6}, {1010, 50}, {1030, 52}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        Open(c.price);
        TapPanel();
        Frames(1);
        ASSERT_TRUE(bargain->started);
        // Frozen time: the last frame neither decays the 5 % nor counts down the last 0.01 s.
        platform::Time::SetTimeScale(0.0f);
        bargain->sliderValue = 5.0f;
        // This is the largest remaining time that still counts as finished, so the next frame
        // completes the offer.
        bargain->time = 0.01f;
        Frames(1);
        // Put back before the assertion, so that a failure does not leave time frozen, and before
        // the next Open, which waits for the panel.
        platform::Time::SetTimeScale(1.0f);
        ASSERT_TRUE(bargain->completed);
        EXPECT_EQ(bargain->refundAmount, c.refund);
        // Closing instead of accepting ends the round without a payout.
        bargain->Close();
        Frames(30);
    }
    const struct {
        double value;
        int rounded;
    } values[] = {{2.5, 2},   {3.5, 4},  {0.5, 0},  {-0.5, 0},
                  {-1.5, -2}, {2.49, 2}, {2.51, 3}, {7.0, 7}};
    for (const auto& v : values)
        EXPECT_EQ(BargainUI::RoundHalfToEven(v.value), v.rounded) << v.value;
}

TEST_F(BargainTest, ClosingBeforeThePressRefundsNothingAndReopeningStartsAfresh) {
    CoinManager::SetAMOUNT(10);
    Open(kPrice);
    // The offer has not been started, so the close button is still there; it goes away with the
    // first tap.
    ASSERT_TRUE(engine().Module<platform::UISystem>().TapControl(bargain->close->gameObject()));
    Frames(60);
    EXPECT_FALSE(bargain->gameObject().activeSelf());
    EXPECT_FALSE(bargain->started);
    EXPECT_EQ(CoinManager::AMOUNT(), 10);
    Open(kPrice);
    EXPECT_TRUE(Shown(bargain->close));
    EXPECT_FALSE(Shown(bargain->accept));
    EXPECT_FALSE(bargain->completed);
}

}  // namespace
