/*
 * Drives the glass film and suspension screens through the garage hub and checks what the car
 * shows, which choice is kept and how many coins go. Typically a test opens its screen, sets the
 * balance, clicks tiles or moves sliders, then compares the live look with the kept choice.
 * Colours and heights show on the car at once as a preview, but are kept only once paid for, owned
 * or free. Closing the screen brings the kept state back, and the recorded reports tell whether a
 * purchase took place.
 */
#include <gtest/gtest.h>

#include "customisation/glass_film_group.h"
#include "customisation/modify_area_fixture.h"
#include "customisation/modify_manager.h"
#include "customisation/suspension_group.h"
#include "economy/coin_manager.h"
#include "gameplay/car.h"
#include "gameplay/car_manager.h"
#include "platform/analytics/analytics_service.h"
#include "platform/analytics/recording_sink.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/video/sprite_renderer.h"
#include "screens/garage/glass_film_ui.h"
#include "screens/garage/modify_item_ui.h"
#include "screens/garage/modify_ui.h"
#include "screens/garage/suspension_ui.h"
#include "screens/menu/menu_ui.h"
#include "services/utils.h"
#include "ui/popup_ui.h"
#include "ui/ui_controller.h"
#include "vehicle/suspension.h"

namespace {

using namespace Tavrino::CarSystem2D;

/// The glass film and suspension screens, reached from the garage through the hub.
class ModifySideScreensTest : public ModifyAreaTest {
  protected:
    template <class Screen>
    Screen& Open(std::string_view name) {
        return OpenScreen<Screen>(name);
    }
    // Reads the colour on the renderer, so a preview counts too; film.CurrentIndex() and
    // CurrentAlphaLevel() give the kept choice instead.
    platform::Color Glass() { return Mods().glassFilmGroup->glassRenderer->color; }
};

TEST_F(ModifySideScreensTest, GlassDefaultColourIsChosenFreeAndOtherColoursPreviewAtLevelZero) {
    auto& glass = Open<GlassFilmUI>("glassFilm");
    GlassFilmGroup& film = *Mods().glassFilmGroup;
    auto tiles = Tiles(glass);
    ASSERT_EQ(tiles.size(), film.elements.size());
    for (ModifyItemUI* tile : tiles) EXPECT_FALSE(Visible(tile->priceWrapper));
    EXPECT_FALSE(Visible(glass.alphaLevelBox));
    CoinManager::SetAMOUNT(5000);
    tiles[0]->OnClick();
    EXPECT_TRUE(Visible(glass.alphaLevelBox));
    EXPECT_FALSE(Visible(glass.buyBox));
    EXPECT_EQ(film.CurrentIndex(), 0);
    EXPECT_EQ(film.CurrentAlphaLevel(), 0);
    // Taken after tile 0 was chosen and before any preview, so this is the colour that Close has
    // to bring back.
    const platform::Color stored = Glass();
    tiles[2]->OnClick();
    EXPECT_TRUE(Visible(glass.buyBox));
    // levelPrices is indexed by alpha level, not by colour, so the price at index 0 shows that a
    // newly clicked colour starts at level 0.
    EXPECT_EQ(glass.buyBoxPriceText->text, Tavrino::Utils::IntToString(film.levelPrices[0], 0));
    EXPECT_NE(Glass(), stored);
    EXPECT_EQ(film.CurrentIndex(), 0);
    EXPECT_EQ(CoinManager::AMOUNT(), 5000);
    glass.Close();
    // Lets the closing run its course before the glass is compared.
    Seconds(1.0);
    EXPECT_EQ(Glass(), stored);
}

// Both cases run on the same screen and group, the failing one first: once colour 2 is owned at
// level 3 there would be nothing left to refuse.
TEST_F(ModifySideScreensTest, BuyingColourTwoAtLevelThreeSelectsItAndMovesTheMark) {
    auto& glass = Open<GlassFilmUI>("glassFilm");
    GlassFilmGroup& film = *Mods().glassFilmGroup;
    const int price = film.levelPrices.at(3);
    struct Case {
        int coins;
        bool bought;
    };
    // With price - 1 coins the buy is refused and the balance, index 0 and report count 0 stay.
    // With exactly the price the balance drops to 0, the index becomes 2 and one report is
    // recorded.
    for (const Case c : {Case{price - 1, false}, Case{price, true}}) {
        SCOPED_TRACE(c.coins);
        CoinManager::SetAMOUNT(c.coins);
        // Tiles reads the list anew on each pass, so no tile pointer from before the last click or
        // purchase is used again.
        Tiles(glass)[2]->OnClick();
        glass.SetAlphaLevel(3);
        EXPECT_EQ(glass.buyBoxPriceText->text, Tavrino::Utils::IntToString(price, 0));
        glass.buyButton->onClick.Invoke();
        EXPECT_EQ(CoinManager::AMOUNT(), c.bought ? 0 : c.coins);
        EXPECT_EQ(film.IsPurchased(2, 3), c.bought);
        EXPECT_EQ(film.CurrentIndex(), c.bought ? 2 : 0);
        EXPECT_EQ(SpentReports(), c.bought ? 1 : 0);
        EXPECT_TRUE(Visible(glass.alphaLevelBox));
        EXPECT_EQ(Visible(glass.buyBox), !c.bought);
    }
    EXPECT_EQ(film.CurrentAlphaLevel(), 3);
    const auto tiles = Tiles(glass);
    for (size_t i = 0; i < tiles.size(); ++i) EXPECT_EQ(Visible(tiles[i]->used), i == 2) << i;
}

TEST_F(ModifySideScreensTest, ChoosingAnOwnedFilmMovesTheInUseMarkAtOnce) {
    auto& glass = Open<GlassFilmUI>("glassFilm");
    GlassFilmGroup& film = *Mods().glassFilmGroup;
    // Ownership is held per colour and level: only level 1 of colour 3 is marked here, which is
    // why the loop picks level 1 for colour 3 and level 0 for the default colour 0.
    film.SetPurchased(3, 1, true);  // owned from an earlier visit
    for (int colour : {3, 0}) {
        SCOPED_TRACE(colour);
        Tiles(glass)[static_cast<size_t>(colour)]->OnClick();
        glass.SetAlphaLevel(colour == 3 ? 1 : 0);
        EXPECT_EQ(film.CurrentIndex(), colour);
        const auto tiles = Tiles(glass);
        for (size_t i = 0; i < tiles.size(); ++i)
            EXPECT_EQ(Visible(tiles[i]->used), static_cast<int>(i) == colour) << "tile " << i;
    }
}

TEST_F(ModifySideScreensTest, AFilmLevelPricedZeroIsSimplyThereToChoose) {
    auto& glass = Open<GlassFilmUI>("glassFilm");
    GlassFilmGroup& film = *Mods().glassFilmGroup;
    // Changed on the live group after the screen has opened, so the test passes only if the price
    // is looked up when the tile or level is chosen.
    film.levelPrices.at(1) = 0;
    CoinManager::SetAMOUNT(100);
    Tiles(glass)[2]->OnClick();
    glass.SetAlphaLevel(1);
    EXPECT_FALSE(Visible(glass.buyBox)) << "nothing to buy";
    EXPECT_EQ(film.CurrentIndex(), 2);
    EXPECT_EQ(film.CurrentAlphaLevel(), 1);
    EXPECT_EQ(CoinManager::AMOUNT(), 100);
    EXPECT_EQ(SpentReports(), 0) << "no purchase of 0 coins is reported";
}

// Goes through the whole car list and not just the car on show. A level priced 0 can be chosen
// without buying, so a zero among the authored prices would give that level away.
TEST_F(ModifySideScreensTest, EveryAuthoredFilmLevelOfAnotherColourHasAPrice) {
    for (const auto& ref : CarManager::instance->carList) {
        Car* car = ref.get();
        ASSERT_NE(car, nullptr);
        SCOPED_TRACE(car->model);
        for (int price : car->modifyManager()->glassFilmGroup->levelPrices) EXPECT_GT(price, 0);
    }
}

TEST_F(ModifySideScreensTest, TheBuyOfAGlassColourTileDoesNothing) {
    auto& glass = Open<GlassFilmUI>("glassFilm");
    GlassFilmGroup& film = *Mods().glassFilmGroup;
    CoinManager::SetAMOUNT(5000);
    auto tiles = Tiles(glass);
    tiles[3]->OnClick();
    // Calls the tile's own Buy directly, past the screen's buy button. With 5000 coins at hand,
    // the unchanged balance can't be put down to a lack of money.
    tiles[3]->Buy();
    EXPECT_EQ(CoinManager::AMOUNT(), 5000);
    EXPECT_FALSE(tiles[3]->isPurchased);
    EXPECT_FALSE(film.IsPurchased(3, 0));
    EXPECT_EQ(film.CurrentIndex(), 0);
    EXPECT_EQ(SpentReports(), 0);
    // The tile still chooses its colour afterwards.
    glass.selectedIndex = 0;
    // selectedIndex was just put back to 0, so a 3 afterwards can only come from this click.
    tiles[3]->OnClick();
    EXPECT_EQ(glass.selectedIndex, 3);
}

// Two values are told apart here: the field height is what the car shows while the slider moves,
// Height() is what was last applied. Moving the slider changes the first, Apply brings the second
// up to it.
TEST_F(ModifySideScreensTest, SuspensionOpensWithoutApplyAndChargesForEveryApply) {
    auto& screen = Open<SuspensionUI>("suspension");
    Suspension& front = *Mods().frontSuspension;
    const int price = Mods().suspensionGroup->settingPrice;
    ASSERT_GT(price, 0);
    EXPECT_TRUE(screen.activated);
    EXPECT_FALSE(Visible(screen.apply));
    EXPECT_EQ(screen.priceText->text, Tavrino::Utils::IntToString(price, 0));
    EXPECT_FLOAT_EQ(screen.frontHeight->value(), front.height);
    // Pays for exactly two applies, so the third attempt below meets an empty wallet.
    CoinManager::SetAMOUNT(2 * price);
    // Minimum first, then maximum, so the second pass is a real change from the height just
    // applied and has to bring Apply back.
    const float heights[] = {front.minHeight, front.maxHeight};
    for (const float h : heights) {
        screen.frontHeight->SetValue(h);
        EXPECT_FLOAT_EQ(front.height, h);
        EXPECT_TRUE(Visible(screen.apply));
        screen.apply->onClick.Invoke();
        EXPECT_FLOAT_EQ(front.Height(), h);
        EXPECT_FALSE(Visible(screen.apply));
    }
    EXPECT_EQ(CoinManager::AMOUNT(), 0);
    EXPECT_EQ(SpentReports(), 2);
    // The applied height is now the maximum, so going to the minimum leaves a pending change that
    // there are no coins for. The refusal must keep both the applied height and the Apply button.
    screen.frontHeight->SetValue(front.minHeight);
    screen.ApplySuspension();
    EXPECT_EQ(PopupText(), SuspensionUI::kNotEnoughMoney);
    EXPECT_TRUE(Visible(screen.apply));
    EXPECT_FLOAT_EQ(front.Height(), front.maxHeight);
}

TEST_F(ModifySideScreensTest, ClosingSuspensionUndoesUnappliedHeights) {
    auto& screen = Open<SuspensionUI>("suspension");
    Suspension& front = *Mods().frontSuspension;
    Suspension& rear = *Mods().rearSuspension;
    const float storedFront = front.Height();
    const float storedRear = rear.Height();
    screen.frontHeight->SetValue(front.maxHeight);
    screen.rearHeight->SetValue(rear.minHeight);
    // Guards the test itself: if a slider had not moved its height away from the stored one, the
    // checks after Close would pass without anything being undone.
    ASSERT_NE(front.height, storedFront);
    ASSERT_NE(rear.height, storedRear);
    screen.Close();
    Seconds(1.0);
    EXPECT_FLOAT_EQ(front.height, storedFront);
    EXPECT_FLOAT_EQ(rear.height, storedRear);
    EXPECT_FLOAT_EQ(front.Height(), storedFront);
    // Closing the screen leads back to the hub, which has to be active still.
    EXPECT_TRUE(UIController::instance->modify->activeInHierarchy());
}

}  // namespace
