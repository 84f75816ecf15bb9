/*
 * Checks that picking or buying a neon light in the garage keeps four things in step: the tick in
 * the list, the group's stored choice, the coins with their spending report, and the glow under
 * the car. The fixture's helpers read each from its own source, so a test can press a tile and
 * then compare them. Index 0 stands for no light, which is why the purchases use higher indexes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "customisation/modify_area_fixture.h"
#include "customisation/neon_group.h"
#include "economy/coin_manager.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/map_manager.h"
#include "platform/ui/image.h"
#include "platform/video/sprite_renderer.h"
#include "screens/garage/modify_list_ui.h"
#include "vehicle/wheel2d.h"

namespace {

using namespace Tavrino::CarSystem2D;

/// The neon list of the modification area, and the glow it puts under the car.
class NeonListTest : public ModifyAreaTest {
  protected:
    ModifyListUI& Open() { return OpenScreen<ModifyListUI>("neon"); }
    NeonGroup& Neon() { return *Mods().neonGroup; }
    int Price(int index) { return Neon().elements.at(static_cast<size_t>(index))->price; }
    platform::Color Colour(int index) {
        return *Neon().elements.at(static_cast<size_t>(index))->color;
    }

    /// The car's underglow picture, lit or not.
    static const platform::SpriteRenderer* Glow(const Car& car) {
        for (auto* renderer : car.GetComponentsInChildren<platform::SpriteRenderer>(true))
            if (renderer->gameObject().name() == "Underglow") return renderer;
        return nullptr;
    }
    /// The colour the car on show glows in; clear while it has no light.
    platform::Color Shown() {
        const auto* glow = Glow(ShownCar());
        return glow && glow->gameObject().activeInHierarchy() ? glow->color
                                                              : platform::Color::clear();
    }
    // Gives the tile's index only if exactly one is ticked, and -1 for none or several. A test
    // that expects 2 therefore also proves that the former tick has gone: ticks on 0 and 2
    // together give -1.
    static int Ticked(const std::vector<ModifyItemUI*>& tiles) {
        std::vector<int> ticked;
        for (size_t i = 0; i < tiles.size(); ++i)
            if (Visible(tiles[i]->used)) ticked.push_back(static_cast<int>(i));
        return ticked.size() == 1 ? ticked.front() : -1;
    }
    // Presses the tile first and its buy button second, then runs a frame for the result to
    // appear. It does not tell whether the purchase went through, so callers check the balance and
    // the group. An index past the end throws.
    void Buy(ModifyListUI& list, int index) {
        auto tiles = Tiles(list);
        tiles.at(static_cast<size_t>(index))->OnClick();
        tiles.at(static_cast<size_t>(index))->buyButton->onClick.Invoke();
        Frames(1);
    }
    // Looks for a matching event anywhere in the sink, with the context in params[1] and the price
    // in params[2]. The size is tested before either is read, and the price becomes a double
    // before it is compared.
    bool Reported(int price) const {
        const platform::AnalyticsParam context{"transaction_context",
                                               std::string("neon_purchased")};
        const platform::AnalyticsParam amount{"amount", static_cast<double>(price)};
        return std::any_of(sink.events().begin(), sink.events().end(), [&](const auto& e) {
            return e.name == "item_spent" && e.params.size() >= 3 && e.params[1] == context &&
                   e.params[2] == amount;
        });
    }
};

TEST_F(NeonListTest, AFreshCarHasNoLightAndEveryColourIsOffered) {
    ModifyListUI& list = Open();
    const auto tiles = Tiles(list);
    ASSERT_EQ(tiles.size(), Neon().elements.size());
    ASSERT_GE(tiles.size(), 3u);
    EXPECT_EQ(Ticked(tiles), 0);
    EXPECT_EQ(Shown(), platform::Color::clear());
    EXPECT_FALSE(Visible(tiles[0]->priceWrapper));
    for (size_t i = 1; i < tiles.size(); ++i) {
        EXPECT_TRUE(Visible(tiles[i]->priceWrapper)) << i;
        EXPECT_GT(tiles[i]->price, 0) << i;
        EXPECT_EQ(tiles[i]->image->color, Colour(static_cast<int>(i))) << i;
    }
}

TEST_F(NeonListTest, BuyingALightChargesReportsSelectsAndLightsTheCar) {
    ModifyListUI& list = Open();
    // Forty coins above the price: a remainder of exactly 40 shows that the price was taken once
    // and in full.
    CoinManager::SetAMOUNT(Price(2) + 40);
    Buy(list, 2);
    EXPECT_EQ(CoinManager::AMOUNT(), 40);
    EXPECT_TRUE(Neon().IsPurchased(2));
    EXPECT_EQ(Neon().CurrentIndex(), 2);
    EXPECT_TRUE(Reported(Price(2)));
    EXPECT_EQ(Shown(), Colour(2));
    const auto tiles = Tiles(list);
    EXPECT_EQ(Ticked(tiles), 2);
    EXPECT_FALSE(Visible(tiles[2]->priceWrapper));
}

TEST_F(NeonListTest, ChoosingAnOwnedLightOrNoneMovesTheTickAtOnce) {
    ModifyListUI& list = Open();
    // Ownership is set straight on the group, with no coins spent, so the list is built again by
    // hand for its tiles to pick it up.
    Neon().SetPurchased(1, true);
    Neon().SetPurchased(3, true);
    list.Build();
    const int coins = CoinManager::AMOUNT();
    struct Step {
        int tile;
        platform::Color glow;
    };
    // From the starting choice 0 the tick goes to 1, on to 3 and back to 0, which covers none to
    // light, light to light and light to none.
    for (const Step& step :
         {Step{1, Colour(1)}, Step{3, Colour(3)}, Step{0, platform::Color::clear()}}) {
        SCOPED_TRACE(step.tile);
        Tiles(list).at(static_cast<size_t>(step.tile))->OnClick();
        EXPECT_EQ(Ticked(Tiles(list)), step.tile);  // without reopening the screen
        EXPECT_EQ(Neon().CurrentIndex(), step.tile);
        EXPECT_EQ(Shown(), step.glow);
    }
    EXPECT_EQ(CoinManager::AMOUNT(), coins);
    EXPECT_EQ(SpentReports(), 0);
}

TEST_F(NeonListTest, ShortOfCoinsThePopupAndNothingBoughtAndClosingPutsTheStoredLookBack) {
    ModifyListUI& list = Open();
    // One coin below the price, the closest refusal: a price of 500 would leave 499 in the wallet.
    // Buy still presses the tile first, so its preview is on the car before the purchase is
    // refused.
    CoinManager::SetAMOUNT(Price(1) - 1);
    Buy(list, 1);
    EXPECT_EQ(PopupText(), "Bu neonu satın almak için yeterli altının yok!");
    EXPECT_EQ(CoinManager::AMOUNT(), Price(1) - 1);
    EXPECT_FALSE(Neon().IsPurchased(1));
    EXPECT_EQ(Neon().CurrentIndex(), 0);
    EXPECT_EQ(SpentReports(), 0);
    EXPECT_EQ(Shown(), Colour(1));  // the preview stays while the offer is open
    list.Close();
    // Gives the screen time to finish closing. The stored index is still 0, so the car goes back
    // to no glow.
    Seconds(1.0);
    EXPECT_EQ(Shown(), platform::Color::clear());
}

TEST_F(NeonListTest, TheChoiceOutlivesARestartAndGlowsUnderTheCarInARun) {
    ModifyListUI& list = Open();
    CoinManager::SetAMOUNT(Price(4));
    Buy(list, 4);
    // Copied by value before the restart, so the later checks compare with the colour that was
    // bought and not with whatever the reloaded group holds.
    const platform::Color chosen = Colour(4);
    Restart();
    ASSERT_TRUE(CarManager::instance && CarManager::instance->SelectedCar());
    EXPECT_EQ(Shown(), chosen) << "the garage car after the restart";
    EXPECT_TRUE(CarManager::instance->SelectedCar()->modifyManager()->neonGroup->IsPurchased(4));

    StartRun(*MapManager::instance->maps.front());
    ASSERT_TRUE(RunUntil([] { return GamePlayManager::instance->isPlaying(); }));
    Frames(30);
    const Car& car = *CarManager::instance->SelectedCar();
    const auto* glow = Glow(car);
    ASSERT_NE(glow, nullptr);
    EXPECT_NE(glow->sprite, nullptr) << "the glow picture was not drawn";
    EXPECT_TRUE(glow->gameObject().activeInHierarchy());
    EXPECT_EQ(glow->color, chosen);
    // Under the body, between the wheels: below the body's origin, and its middle lies between
    // the two axles.
    const auto wheels = car.GetComponentsInChildren<Wheel2D>(true);
    ASSERT_EQ(wheels.size(), 2u);
    // Taking min and max makes the order of the two wheels irrelevant: wheels at x 1.4 and -1.2
    // give rear -1.2 and front 1.4.
    const float rear =
        std::min(wheels[0]->transform().position().x, wheels[1]->transform().position().x);
    const float front =
        std::max(wheels[0]->transform().position().x, wheels[1]->transform().position().x);
    const platform::Vector2 at = glow->transform().position();
    EXPECT_GT(at.x, rear);
    EXPECT_LT(at.x, front);
    EXPECT_LT(at.y, car.transform().position().y);
    for (const auto* part : car.GetComponentsInChildren<platform::SpriteRenderer>())
        if (part != glow) {
            // The comparison is strict, so a part that shares the glow's order fails the test.
            EXPECT_LT(glow->sortingOrder, part->sortingOrder) << part->gameObject().name();
        }
}

}  // namespace
