/*
 * Opens the modification area's list screens by name, clicks their tiles and checks the tiles, the
 * car, the coins and the stored choice against each other. Clicking a tile that is not owned
 * changes the car as a preview and opens the buy box, while the group's index and purchases change
 * on buying or on clicking an owned tile. The buy button is shared by the tiles, so a tile has to
 * be clicked before the button is pressed. The last two tests leave the lists and follow the
 * camera and the car as the hub closes.
 */
#include "screens/garage/modify_list_ui.h"

#include <gtest/gtest.h>

#include "customisation/bumper_group.h"
#include "customisation/modify_area_fixture.h"
#include "customisation/modify_manager.h"
#include "customisation/paint_group.h"
#include "customisation/rim_group.h"
#include "economy/coin_manager.h"
#include "gameplay/car.h"
#include "gameplay/car_manager.h"
#include "platform/analytics/analytics_service.h"
#include "platform/analytics/recording_sink.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/relative_joint2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/video/sprite_renderer.h"
#include "screens/garage/modify_item_ui.h"
#include "screens/garage/modify_ui.h"
#include "screens/menu/menu_ui.h"
#include "services/utils.h"
#include "ui/popup_ui.h"
#include "ui/ui_controller.h"

namespace {

using namespace Tavrino::CarSystem2D;

/// The nine list screens of the modification area.
class ModifyListUITest : public ModifyAreaTest {
  protected:
    ModifyListUI& Open(std::string_view name) { return OpenScreen<ModifyListUI>(name); }
    // Returns the marked tile's index when exactly one tile carries the mark, and -2 when none or
    // several do. Since -2 is no valid index, comparing the result with a group's index also
    // proves that the mark is unique.
    static int UsedIndex(const std::vector<ModifyItemUI*>& tiles) {
        int found = -1, count = 0;
        for (size_t i = 0; i < tiles.size(); ++i)
            if (Visible(tiles[i]->used)) found = static_cast<int>(i), ++count;
        return count == 1 ? found : -2;
    }
    // Invokes the listeners directly instead of tapping, so it runs whatever is bound at that
    // moment. The tile to buy must have been clicked first.
    void PressBuy(ModifyItemUI& tile) {
        tile.buyButton->onClick.Invoke();
        Frames(1);
    }
    platform::Color BodyColour() { return Mods().bodyPaintGroup->colorableObjects.front()->color; }
};

TEST_F(ModifyListUITest, EveryListStartsWithTheDefaultInUseAndOtherTilesPriced) {
    for (const ModifyScreenEntry& entry : ModifyScreens::Entries()) {
        if (entry.build) continue;  // the glass film and suspension screens are no lists
        SCOPED_TRACE(entry.name);
        ModifyListUI& list = Open(entry.name);
        // Compares addresses: the screen must refer to the entry's own list, not to a copy of it.
        ASSERT_EQ(list.members, &entry.list);
        auto group = list.members->group(Mods());
        const auto tiles = Tiles(list);
        ASSERT_EQ(static_cast<int>(tiles.size()), group->Count());
        // The buy box check below reads tiles[1], so two tiles are the least this test can work
        // with.
        ASSERT_GE(tiles.size(), 2u);
        EXPECT_EQ(UsedIndex(tiles), group->CurrentIndex());
        for (size_t i = 0; i < tiles.size(); ++i) {
            const int index = static_cast<int>(i);
            // The price shows on tiles that are not purchased and is hidden on owned ones,
            // whichever of them is in use.
            EXPECT_EQ(Visible(tiles[i]->priceWrapper), !group->IsPurchased(index)) << i;
            EXPECT_EQ(tiles[i]->price, group->Price(index)) << i;
            EXPECT_EQ(tiles[i]->priceText->text,
                      Tavrino::Utils::IntToString(group->Price(index), 0))
                << i;
            EXPECT_EQ(tiles[i]->notEnoughMoneyMessage, list.members->message);
        }
        EXPECT_FALSE(Visible(tiles[1]->buyBox));
        list.Close();
        // Closing takes time, and the hub must be active again before the loop opens the next
        // list.
        Seconds(1.0);
        EXPECT_TRUE(UIController::instance->modify->activeInHierarchy());
    }
}

TEST_F(ModifyListUITest, PaintTilesAllCostThePricePerColourAndShowTheirColour) {
    ModifyListUI& list = Open("paint");
    PaintGroup& paint = *Mods().bodyPaintGroup;
    const auto tiles = Tiles(list);
    for (size_t i = 0; i < tiles.size(); ++i) {
        // Colours have no price of their own: each tile takes the group's single price. The
        // picture is shared too, and just its tint differs.
        EXPECT_EQ(tiles[i]->price, paint.pricePerColor);
        EXPECT_EQ(tiles[i]->image->color, paint.elements[i]);
        EXPECT_EQ(tiles[i]->image->sprite, list.colorSprite);
    }
}

TEST_F(ModifyListUITest, PreviewThenCloseLeavesCarAndStoreAsStored) {
    ModifyListUI& list = Open("paint");
    PaintGroup& paint = *Mods().bodyPaintGroup;
    // The stored index and the body colour are both taken before the click, because the preview
    // changes the second and must leave the first alone.
    const int stored = paint.CurrentIndex();
    const platform::Color before = BodyColour();
    auto tiles = Tiles(list);
    tiles[2]->OnClick();
    EXPECT_EQ(BodyColour(), paint.elements[2]);
    EXPECT_TRUE(Visible(tiles[2]->buyBox));
    EXPECT_EQ(tiles[2]->buyBoxPriceText->text, Tavrino::Utils::IntToString(paint.pricePerColor, 0));
    EXPECT_EQ(paint.CurrentIndex(), stored);
    EXPECT_FALSE(paint.IsPurchased(2));
    // Closing without buying has to undo the preview, so the body gets its earlier colour back and
    // the store stays as it was.
    list.Close();
    Seconds(1.0);
    EXPECT_EQ(BodyColour(), before);
    EXPECT_EQ(paint.CurrentIndex(), stored);
    EXPECT_FALSE(paint.IsPurchased(2));
}

TEST_F(ModifyListUITest, ClickingAThenBBindsTheSharedBuyButtonToBAlone) {
    ModifyListUI& list = Open("rim");
    RimGroup& rims = *Mods().rimGroup;
    auto tiles = Tiles(list);
    // Both tiles point to the same button object. A listener left over from the first click would
    // therefore buy tile 1 as well when the button is pressed for tile 2.
    ASSERT_EQ(tiles[1]->buyButton, tiles[2]->buyButton);
    const int priceB = rims.elements[2]->price;
    CoinManager::SetAMOUNT(100000);
    tiles[1]->OnClick();
    tiles[2]->OnClick();
    EXPECT_EQ(tiles[2]->buyButton->onClick.listenerCount(), 1u);
    PressBuy(*tiles[2]);
    // Exactly one price is gone, so the press bought tile 2 and nothing else.
    EXPECT_EQ(CoinManager::AMOUNT(), 100000 - priceB);
    EXPECT_TRUE(rims.IsPurchased(2));
    EXPECT_FALSE(rims.IsPurchased(1));
    EXPECT_EQ(rims.CurrentIndex(), 2);
    EXPECT_EQ(SpentReports(), 1);
    // The tiles are fetched again so that the checks look at the list as it stands after the
    // purchase.
    tiles = Tiles(list);
    EXPECT_EQ(UsedIndex(tiles), 2);
    EXPECT_FALSE(Visible(tiles[2]->priceWrapper));
    EXPECT_TRUE(Visible(tiles[1]->priceWrapper));
    EXPECT_FALSE(Visible(tiles[2]->buyBox));
}

TEST_F(ModifyListUITest, BuyingWithExactCoinsSucceedsAndOneShortChangesNothing) {
    struct Case {
        int extra;
        bool bought;
    };
    // The order matters, because the first pass buys its target and the second starts from that
    // choice.
    for (const Case c : {Case{0, true}, Case{-1, false}}) {
        SCOPED_TRACE(c.extra);
        ModifyListUI& list = Open("frontBumper");
        BumperGroup& bumpers = *Mods().frontBumperGroup;
        const int stored = bumpers.CurrentIndex();
        // Picks an index other than the stored one. If 0 is stored at first, the first pass buys
        // 1, and the second finds 1 stored and tries 2.
        const int target = stored == 1 ? 2 : 1;
        const int price = bumpers.elements[static_cast<size_t>(target)]->price;
        // A price above zero keeps the balance of the short case, price - 1, from going negative.
        ASSERT_GT(price, 0);
        CoinManager::SetAMOUNT(price + c.extra);
        auto tiles = Tiles(list);
        tiles[static_cast<size_t>(target)]->OnClick();
        PressBuy(*tiles[static_cast<size_t>(target)]);
        EXPECT_EQ(CoinManager::AMOUNT(), c.bought ? 0 : price - 1);
        EXPECT_EQ(bumpers.IsPurchased(target), c.bought);
        EXPECT_EQ(bumpers.CurrentIndex(), c.bought ? target : stored);
        // Short of coins: the popup, the box stays open and the preview stays on the car.
        EXPECT_EQ(PopupText(), c.bought ? "" : list.members->message);
        // Holds in both cases: a bought bumper is fitted, and a refused one is still on the car as
        // a preview.
        EXPECT_TRUE(bumpers.elements[static_cast<size_t>(target)]->gameObject->activeSelf());
        tiles = Tiles(list);
        EXPECT_EQ(UsedIndex(tiles), c.bought ? target : stored);
        EXPECT_EQ(Visible(tiles[static_cast<size_t>(target)]->priceWrapper), !c.bought);
        if (!c.bought) {
            EXPECT_TRUE(Visible(tiles[static_cast<size_t>(target)]->buyBox));
        }
        list.Close();
        // Leaves time for the list to close before the next pass opens it again.
        Seconds(1.5);
    }
}

TEST_F(ModifyListUITest, ClickingABoughtTileSelectsItAndMovesTheMark) {
    ModifyListUI& list = Open("rim");
    RimGroup& rims = *Mods().rimGroup;
    // The purchase is written straight to the group, so the list is rebuilt before its tiles are
    // read.
    rims.SetPurchased(3, true);
    list.Build();
    auto tiles = Tiles(list);
    const int coins = CoinManager::AMOUNT();
    // Clicking an owned tile selects it at once: the index moves, the coins stay the same and no
    // buy box opens.
    tiles[3]->OnClick();
    EXPECT_EQ(rims.CurrentIndex(), 3);
    EXPECT_EQ(CoinManager::AMOUNT(), coins);
    EXPECT_FALSE(Visible(tiles[3]->buyBox));
    EXPECT_EQ(UsedIndex(Tiles(list)), 3);
}

TEST_F(ModifyListUITest, TheCameraTravelsToTheModificationViewAndBack) {
    ASSERT_TRUE(hub->camJoint && hub->menuCameraPositionRB);
    // The rig is the object that carries the joint, and the camera is expected 3 units to its
    // right at both ends of the trip. Both lambdas read the position anew on each call.
    auto rig = [this] { return hub->camJoint->gameObject().transform().position(); };
    auto camera = [this] { return engine().scene().Find("Main Camera")->transform().position(); };
    platform::Rigidbody2D* modifyView = hub->camJoint->connectedBody();
    ASSERT_NE(modifyView, hub->menuCameraPositionRB.get());
    EXPECT_NEAR((rig() - modifyView->position()).magnitude(), 0.0f, 0.05f);
    EXPECT_NEAR(camera().x - rig().x, 3.0f, 0.05f);
    hub->Close();
    // The joint is tied to the menu's body as soon as the hub closes, while the rig still has to
    // travel there. That is why the position is checked two seconds later.
    EXPECT_EQ(hub->camJoint->connectedBody(), hub->menuCameraPositionRB.get());
    Seconds(2.0);
    EXPECT_NEAR((rig() - hub->menuCameraPositionRB->position()).magnitude(), 0.0f, 0.05f);
    EXPECT_NEAR(camera().x - rig().x, 3.0f, 0.05f);
}

TEST_F(ModifyListUITest, LeavingTheHubReplacesTheCarAndShowsTheMenuAfterASecond) {
    Car* old = &ShownCar();
    // Tells whether the old car still exists: it tests true while the car lives and false once it
    // is destroyed. The raw pointer beside it is used just to compare addresses.
    platform::Ref<Car> oldRef(old);
    hub->Close();
    // One frame after closing, another car is already selected, yet the old one still exists and
    // the menu is hidden. Both change during the wait that follows.
    Frames(1);
    EXPECT_NE(CarManager::instance->SelectedCar(), old);
    EXPECT_TRUE(oldRef);
    EXPECT_FALSE(UIController::instance->menu->activeInHierarchy());
    Seconds(1.5);
    EXPECT_FALSE(oldRef);
    EXPECT_TRUE(UIController::instance->menu->activeInHierarchy());
    EXPECT_FALSE(UIController::instance->modify->activeInHierarchy());
}

}  // namespace
