/*
 * Opens the upgrade screen, taps its Buy buttons and compares the rows with the coin balance, the
 * three upgrade groups, the car's controller, popups and analytics events. The fixture opens the
 * screen and keeps the selected car's modify manager, whose groups hold the levels and prices that
 * the tests expect to see. Each tap follows a call that sets the coins, so its outcome depends on
 * a known balance. Where a group is changed directly, the view is updated before its texts are
 * read. Two tests need no fixture: one checks the step text, the other measures contrast from
 * picture files.
 */
#include "screens/garage/car_upgrade_ui.h"

#include <gtest/gtest.h>

#include <cmath>
#include "audio/sound_manager.h"
#include "customisation/air_control_group.h"
#include "customisation/engine_group.h"
#include "customisation/handling_group.h"
#include "customisation/modify_manager.h"
#include "economy/coin_manager.h"
#include "gameplay/car.h"
#include "gameplay/car_manager.h"
#include "gameplay/car_sheet.h"
#include "platform/analytics/analytics_service.h"
#include "platform/analytics/recording_sink.h"
#include "platform/audio/audio_source.h"
#include "platform/content/assets.h"
#include "platform/core/game_object.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics_material2d.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/video/image_codec.h"
#include "screens/garage/car_upgrade_screen.h"
#include "services/utils.h"
#include "support/game_fixture.h"
#include "ui/popup_ui.h"
#include "ui/purchase_burst.h"
#include "ui/ui_controller.h"
#include "vehicle/car_controller2d.h"
#include "vehicle/wheel2d.h"

namespace {

using namespace Tavrino::CarSystem2D;

/// The upgrade screen opened over the garage as the menu opens it; buys are taps on its rows.
class CarUpgradeUITest : public GameTest {
  protected:
    // The sink is bound in the initialiser list, before any UI call, so it is in place when the
    // screen opens. The menu is hidden first, and a second passes before the pointers are taken.
    // mods is read once and stays tied to the car selected at that moment.
    CarUpgradeUITest() : sink(engine().Module<platform::AnalyticsService>().UseRecordingSink()) {
        UIController& ui = *UIController::instance;
        ui.HideUI(ui.menu);
        ui.ShowUI(ui.carUpgrade);
        Seconds(1.0);
        screen = ui.carUpgrade->GetComponent<CarUpgradeUI>();
        mods = CarManager::instance->SelectedCar()->modifyManager();
    }
    // Matches on two names, the button's own "Buy" and its parent's row name, because the rows'
    // buttons share the first. It throws when nothing matches, since a reference return leaves no
    // way to report a missing row.
    platform::GameObject& BuyButton(const char* row) {
        for (auto* b : screen->GetComponentsInChildren<platform::Button>(true)) {
            platform::GameObject& o = b->gameObject();
            if (o.name() == "Buy" && o.parent() && o.parent()->name() == row) return o;
        }
        throw std::runtime_error(std::string("no buy button on row ") + row);
    }
    // A failed ASSERT leaves just this helper, which must return void for that, and the calling
    // test carries on. The two frames let the tap's effects settle before the caller reads them.
    void Tap(const char* row) {
        ASSERT_TRUE(engine().Module<platform::UISystem>().TapControl(BuyButton(row))) << row;
        Frames(2);
    }
    /// The body of the newest popup, waiting or on display; empty when none was asked for.
    std::string PopupText() {
        // Gives a popup requested just now a frame to arrive. The queue is then looked at before
        // the display, because a waiting popup is newer than the one being shown.
        Frames(1);
        auto* popups = Tavrino::PopupUI::instance.get();
        if (!popups) return {};
        if (!popups->queueList.empty()) return popups->queueList.back()->content;
        return popups->IsShowed() ? popups->content->text : std::string();
    }
    /// Coin spending reported under `context` ("engine_upgraded") for `price`.
    bool Reported(const std::string& context, int price) const {
        // Parameters are compared by position, context at index 1 and amount at index 2, so their
        // order in the event matters. The size check comes first to keep both indexes in range.
        const platform::AnalyticsParam want[] = {{"transaction_context", context},
                                                 {"amount", static_cast<double>(price)}};
        for (const auto& e : sink.events())
            if (e.name == "item_spent" && e.params.size() >= 3 && e.params[1] == want[0] &&
                e.params[2] == want[1])
                return true;
        return false;
    }
    int UpgradeReports() const {
        int n = 0;
        // The comparison adds 1 or 0, so this counts spending events whatever their context.
        for (const auto& e : sink.events()) n += e.name == "item_spent";
        return n;
    }
    // Dereferences the search result directly, so the scene must hold a burst when this is called.
    PurchaseBurst& Burst() { return *engine().scene().FindObjectOfType<PurchaseBurst>(); }
    // A reference to the analytics module's own sink, so clearing it here drops what the module
    // has recorded so far.
    platform::RecordingSink& sink;
    CarUpgradeUI* screen = nullptr;
    ModifyManager* mods = nullptr;
};

TEST_F(CarUpgradeUITest, RowsShowTheLevelAndTheNextPrice) {
    struct Case {
        // A pointer to member, so one loop can visit the three row fields through screen->*c.row.
        CarUpgradeUI::UpgradeItem CarUpgradeUI::*row;
        int nextPrice;
    };
    const std::vector<Case> cases = {
        {&CarUpgradeUI::engine, mods->engineGroup->Next()->price},
        {&CarUpgradeUI::handling, mods->handlingGroup->Next()->price},
        {&CarUpgradeUI::airControl, mods->airControlGroup->Next()->price},
    };
    for (const Case& c : cases) {
        const auto& item = screen->*c.row;
        EXPECT_EQ(item.progress->text, "1/5");
        EXPECT_EQ(item.price->text, Tavrino::Utils::IntToString(c.nextPrice, 0));
    }
    // Indexes start at 0 and shown levels at 1, so index 4 reads "5/5". There is no next price at
    // that level and the finished label takes its place.
    mods->engineGroup->SetCurrentIndex(4);
    screen->UpdateView();
    EXPECT_EQ(screen->engine.progress->text, "5/5");
    EXPECT_EQ(screen->engine.price->text, "TAMAMLANDI");
}

TEST(CarUpgradeStep, SaysTheNextLevelAndItsGainInWholePercent) {
    struct Case {
        int nextLevel;
        float now, next;
        const char* what;
        const char* text;
    };
    // The gain is relative to the current value: 200 to 230 is 30/200, or 15 %. 1.05 to 1.15 is
    // about 9.5 % and rounds to 10, while 8.0 to 7.6 keeps its minus sign. A current value of zero
    // has no ratio and is expected to read +0 %.
    const Case cases[] = {{3, 200.0f, 230.0f, "hız", "→ 3/5: +15 % hız"},
                          {2, 1.05f, 1.15f, "yol tutuşu", "→ 2/5: +10 % yol tutuşu"},
                          {5, 8.0f, 7.6f, "hakimiyet", "→ 5/5: -5 % hakimiyet"},
                          {2, 0.0f, 1.0f, "hız", "→ 2/5: +0 % hız"}};
    for (const Case& c : cases)
        EXPECT_EQ(CarUpgradeUI::StepText(c.nextLevel, 5, c.now, c.next, c.what), c.text);
}

TEST_F(CarUpgradeUITest, RowsSayWhatTheNextLevelDoesAndDimWhatIsOutOfReach) {
    const int enginePrice = mods->engineGroup->Next()->price;
    // The engine's row is the top speed: its step is the spin cap's.
    const float now = mods->engineGroup->elements[0]->maxTorque,
                next = mods->engineGroup->elements[1]->maxTorque;
    // The expected text is built from these two values, so this makes sure the step is a real gain
    // and not two equal numbers.
    ASSERT_GT(next, now);
    EXPECT_EQ(screen->engine.delta->text, CarUpgradeUI::StepText(2, 5, now, next, "hız"));
    // rfind with position 0 can match at the start alone, which makes this a prefix test.
    EXPECT_EQ(screen->handling.delta->text.rfind("→ 2/5: +", 0), 0u)
        << screen->handling.delta->text;
    EXPECT_NE(screen->handling.delta->text.find("% yol tutuşu"), std::string::npos);
    EXPECT_NE(screen->airControl.delta->text.find("% hakimiyet"), std::string::npos);

    struct Case {
        int coins;
        const char* missing;
        bool dimmed;
    };
    // With 1250 coins too few, the row names the gap with a dot between thousands, shows the badge
    // and tints the button. Having exactly the price counts as enough, so the text is empty, the
    // badge is off and the face is plain white.
    for (Case c :
         {Case{enginePrice - 1250, "1.250 altın eksik", true}, Case{enginePrice, "", false}}) {
        SCOPED_TRACE(c.coins);
        CoinManager::SetAMOUNT(c.coins);
        screen->UpdateView();
        EXPECT_EQ(screen->engine.missing->text, c.missing);
        EXPECT_EQ(screen->engine.missingBadge->activeSelf(), c.dimmed) << "its badge with it";
        EXPECT_EQ(screen->engine.buyFace->color != platform::Color::white(), c.dimmed);
    }
    mods->engineGroup->SetCurrentIndex(4);
    screen->UpdateView();
    EXPECT_EQ(screen->engine.delta->text, "") << "nothing follows the last level";
    EXPECT_EQ(screen->engine.missing->text, "");
}

TEST_F(CarUpgradeUITest, BuyingWithExactCoinsRaisesTheLevelOnTheCarAtOnce) {
    EngineGroup& engineGroup = *mods->engineGroup;
    // Both levels are copied by value before the purchase, so the expected numbers cannot shift
    // with the group. Index 1 is the level shown as 2.
    const Engine level2 = *engineGroup.elements[1];
    const Engine level3 = *engineGroup.elements[2];
    CoinManager::SetAMOUNT(level2.price);
    Tap("Engine");
    EXPECT_EQ(CoinManager::AMOUNT(), 0);
    EXPECT_EQ(engineGroup.CurrentIndex(), 1);
    EXPECT_TRUE(engineGroup.IsPurchased(1));
    // The bought values must already be on the car's controller, with no reopening of the screen
    // in between.
    auto* drive = CarManager::instance->SelectedCar()->controller();
    EXPECT_FLOAT_EQ(drive->torque, level2.torque);
    EXPECT_FLOAT_EQ(drive->maxTorque, level2.maxTorque);
    EXPECT_EQ(screen->engine.progress->text, "2/5");
    EXPECT_EQ(screen->engine.price->text, Tavrino::Utils::IntToString(level3.price, 0));
    EXPECT_TRUE(Reported("engine_upgraded", level2.price));
    EXPECT_EQ(UpgradeReports(), 1);
    EXPECT_EQ(PopupText(), "");
    EXPECT_TRUE(Burst().IsPlaying()) << "a purchase is celebrated";
    EXPECT_TRUE(SoundManager::instance->purchase->isPlaying());
    // The burst is checked as playing right after the tap and as finished a second later. Its
    // sparks can still be inspected then, and must be fully transparent.
    Seconds(1.0);
    EXPECT_FALSE(Burst().IsPlaying());
    for (const auto& spark : Burst().sparks)
        EXPECT_EQ(spark->color.a, 0.0f) << "the coins fade out";
}

TEST_F(CarUpgradeUITest, OneCoinShortShowsTheRowsMessageAndChangesNothing) {
    struct Case {
        const char* row;
        const char* message;
        // Level and price are functions, not stored numbers, so each is read from its group at the
        // moment of the check.
        std::function<int()> level;
        std::function<int()> nextPrice;
    };
    const std::vector<Case> cases = {
        {"Engine", CarUpgradeUI::kEngineMessage, [&] { return mods->engineGroup->CurrentIndex(); },
         [&] { return mods->engineGroup->Next()->price; }},
        {"Handling", CarUpgradeUI::kHandlingMessage,
         [&] { return mods->handlingGroup->CurrentIndex(); },
         [&] { return mods->handlingGroup->Next()->price; }},
        {"AirControl", CarUpgradeUI::kAirControlMessage,
         [&] { return mods->airControlGroup->CurrentIndex(); },
         [&] { return mods->airControlGroup->Next()->price; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const int coins = c.nextPrice() - 1;
        CoinManager::SetAMOUNT(coins);
        // Drops earlier events, so the zero expected below speaks for this row's tap alone.
        sink.Clear();
        Tap(c.row);
        EXPECT_EQ(CoinManager::AMOUNT(), coins);
        EXPECT_EQ(c.level(), 0);
        EXPECT_EQ(UpgradeReports(), 0);
        // Popups of earlier rows are not cleared in this loop. PopupText prefers the back of the
        // queue, so the message compared is the one asked for last.
        EXPECT_EQ(PopupText(), c.message);
        EXPECT_FALSE(Burst().IsPlaying()) << "nothing bought, nothing celebrated";
    }
}

TEST_F(CarUpgradeUITest, TheLastLevelIsSilent) {
    mods->airControlGroup->SetCurrentIndex(4);
    screen->UpdateView();
    // A large balance rules out missing coins as the reason why nothing is bought, leaving the
    // last level as the cause.
    CoinManager::SetAMOUNT(1'000'000);
    sink.Clear();
    Tap("AirControl");
    EXPECT_EQ(CoinManager::AMOUNT(), 1'000'000);
    EXPECT_EQ(UpgradeReports(), 0);
    EXPECT_EQ(mods->airControlGroup->CurrentIndex(), 4);
    EXPECT_EQ(screen->airControl.price->text, "TAMAMLANDI");
    EXPECT_EQ(PopupText(), "");
}

TEST_F(CarUpgradeUITest, AHandlingLevelGivesEveryListedWheelANewGrip) {
    HandlingGroup& grip = *mods->handlingGroup;
    // Kept for comparison: the purchase must put a different material on the wheel, not edit the
    // friction of the old one.
    auto before = grip.wheels.front()->collider->sharedMaterial();
    CoinManager::SetAMOUNT(grip.Next()->price);
    Tap("Handling");
    ASSERT_EQ(grip.CurrentIndex(), 1);
    auto after = grip.wheels.front()->collider->sharedMaterial();
    EXPECT_NE(after, before);
    for (auto& wheel : grip.wheels) {
        EXPECT_EQ(wheel->collider->sharedMaterial(), after);  // one material, shared
        EXPECT_FLOAT_EQ(after->friction(), grip.elements[1]->value);
        EXPECT_FLOAT_EQ(after->bounciness(), 0.0f);
    }
    EXPECT_TRUE(Reported("handling_upgraded", grip.elements[1]->price));
}

}  // namespace

// Each upgrade has one name: its row's title is the garage card's caption, and the message when
// coins fall short names it too.
TEST_F(CarUpgradeUITest, EachUpgradeHasOneNameOnEveryScreen) {
    // The message uses an inflected form of the name, so the caption itself cannot be searched for
    // and each row carries its own spelling.
    const struct {
        const char* row;
        CarSheet::Stat stat;
        const char* message;  // how the not-enough-coins message spells the name
    } rows[] = {
        {"Engine", CarSheet::Speed, "Maksimum hızı"},
        {"Handling", CarSheet::Grip, "Yol tutuşunu"},
        {"AirControl", CarSheet::AirControl, "Hakimiyeti"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        auto* title = screen->transform().Find(std::string("Upgrades/") + r.row + "/Title");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->gameObject().GetComponent<platform::Text>()->text,
                  CarSheet::kCaptions[r.stat]);
        // With no coins the tap ends in the shortage message, which is the text to be searched.
        CoinManager::SetAMOUNT(0);
        Tap(r.row);
        EXPECT_NE(PopupText().find(r.message), std::string::npos) << PopupText();
        // Empties the popups so that the next row's search cannot find this row's message.
        Tavrino::PopupUI::instance->ClearAllPopup();
    }
}

namespace {
// WCAG's relative luminance of an sRGB colour, and the contrast of two.
double Luminance(double r, double g, double b) {
    // Turns a channel from 0 to 1 into linear light before weighting. The three weights add up to
    // 1, so white gives 1 and black 0.
    auto lin = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}
double Contrast(double a, double b) {
    // Taking the larger value on top makes the argument order irrelevant. Equal colours give 1,
    // and white on black gives 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
}  // namespace

// "... altın eksik" sits on a dark pill laid over the row: read from the pictures as drawn, the
// words stand out from it at least 4.5 times over, on the row's lightest colour too.
TEST(CarUpgradeMissingCoins, TheWordsStandOutFromWhatIsBehindThem) {
    // Uses EXPECT because an ASSERT cannot leave a lambda that returns a value. The caller stops
    // on a null picture before reading any pixels.
    auto picture = [](const char* file) {
        auto pixels = platform::ImageCodec::LoadFile(platform::Assets::AssetPath(file));
        EXPECT_TRUE(pixels) << file;
        return pixels;
    };
    const auto pill = picture("ui/pill.png");
    const auto row = picture("ui/button_slate.png");
    ASSERT_TRUE(pill && row);
    // Pixels lie row by row with four bytes each, channel 3 being alpha. At width 10, x 2 and y 1
    // the pixel starts at byte (10 + 2) * 4 = 48. Widening y first keeps the product in size_t.
    auto at = [](const platform::PixelBuffer& p, int x, int y, int channel) {
        return p.data[(static_cast<size_t>(y) * p.width + x) * 4 + channel] / 255.0;
    };
    const int px = pill->width / 2, py = pill->height / 2;
    const double alpha = at(*pill, px, py, 3);
    double lightest = 0.0;
    // Samples the middle half of the row's height along its central column, leaving out the top
    // and bottom quarters.
    for (int y = row->height / 4; y < row->height * 3 / 4; ++y) {
        // Lays the pill's centre colour over the row by its alpha. With alpha 0.8, a pill channel
        // of 0.1 over a row channel of 0.5 gives 0.08 + 0.10 = 0.18.
        double c[3];
        for (int k = 0; k < 3; ++k)
            c[k] = at(*pill, px, py, k) * alpha + at(*row, row->width / 2, y, k) * (1.0 - alpha);
        lightest = std::max(lightest, Luminance(c[0], c[1], c[2]));
    }
    const platform::Color text = CarUpgradeScreen::kMissingText;
    // For text lighter than its background, the lightest background gives the least contrast, so
    // one comparison covers the sampled pixels.
    EXPECT_GE(Contrast(Luminance(text.r, text.g, text.b), lightest), 4.5);
}
