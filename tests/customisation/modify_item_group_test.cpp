/*
 * Tests how a group of modification items keeps its selection and purchases in the settings store
 * and puts the choice on the car. A paint group on a single sprite stands for the general
 * behaviour: the renderer's colour shows what was applied, the store shows what was kept.
 * Selecting, owning and applying are separate steps, and several tests do one without the others.
 * Lookup by ID for suspensions and the range checks of the colour array follow at the end.
 */
#include "customisation/modify_item_group.h"

#include <gtest/gtest.h>

#include "customisation/color_array.h"
#include "customisation/paint_group.h"
#include "customisation/suspension_group.h"
#include "platform/store/settings_store.h"
#include "platform/video/sprite_renderer.h"
#include "support/engine_fixture.h"

namespace {

using platform::Color;
using platform::Settings;
using Tavrino::CarSystem2D::PaintGroup;
using Tavrino::CarSystem2D::Suspension;
using Tavrino::CarSystem2D::SuspensionGroup;

// Prefix of the group's store keys: the index is appended for a purchase flag and "def" for the
// selection.
constexpr const char* kID = "Pg7aB3cD9e";
// Not 0, so a fallback to the first element can't pass for the default.
constexpr int kDefault = 1;
constexpr int kColours = 13;  // enough for two-digit indices

// Steps of 1/16 are exact in binary, so a shade is the same however the compiler folds the sum.
Color Shade(int i) {
    // Shade(4), for example, is (0.25, 0.5, 0.75, 1). Each index gives a different colour, so a
    // colour seen on the renderer tells which element was applied.
    const float step = 0.0625f * static_cast<float>(i);
    return Color(step, 0.5f, 1.0f - step, 1.0f);
}

/// A body paint group on an object that is built inactive, so the group wakes fully authored.
class ModifyItemGroupTest : public EngineTest {
  protected:
    // The object is switched off before the group is added and on again once ID, default and
    // elements are set, as the group applies its selection on waking. To have a stored value
    // picked up at creation, write it before calling this.
    PaintGroup& Build(bool active = true) {
        auto& car = Make("Car");
        car.SetActive(false);
        renderer = &car.AddComponent<platform::SpriteRenderer>();
        // Fully transparent, which no Shade is, so it can't be mistaken for an applied colour.
        renderer->color = Color(0, 0, 0, 0);
        auto& g = car.AddComponent<PaintGroup>();
        g.ID = kID;
        g._default = kDefault;
        for (int i = 0; i < kColours; ++i) g.elements.push_back(Shade(i));
        g.colorableObjects = {renderer};
        car.SetActive(active);
        return g;
    }
    platform::SpriteRenderer* renderer = nullptr;
};

TEST_F(ModifyItemGroupTest, EmptyStoreSelectsAndOwnsOnlyTheDefault) {
    auto& g = Build();
    EXPECT_EQ(g.CurrentIndex(), kDefault);
    EXPECT_EQ(g.Current(), Shade(kDefault));
    EXPECT_EQ(g.Default(), Shade(kDefault));
    EXPECT_EQ(renderer->color, Shade(kDefault));  // applied on creation
    for (int i = 0; i < kColours; ++i) EXPECT_EQ(g.IsPurchased(i), i == kDefault) << i;
}

TEST_F(ModifyItemGroupTest, PurchaseFlagsReadOnlyAStoredOne) {
    auto& g = Build();
    // The default stays owned even with its flag cleared.
    g.SetPurchased(kDefault, false);
    EXPECT_TRUE(g.IsPurchased(kDefault));
    struct Case {
        int stored;
        bool bought;
    };
    // Only a stored 1 means bought; 2 and -1 don't count, although they are not zero.
    for (Case c : {Case{1, true}, Case{2, false}, Case{0, false}, Case{-1, false}}) {
        Settings::SetInt(std::string(kID) + "4", c.stored);
        EXPECT_EQ(g.IsPurchased(4), c.bought) << c.stored;
    }
}

TEST_F(ModifyItemGroupTest, KeysAreTheIdFollowedByThePlainIndex) {
    auto& g = Build();
    struct Case {
        int index;
        const char* key;
        const char* notKey;
    };
    // The second key of each case is a near miss that must not be written, such as a padded 01 for
    // index 1, or the key of index 1 when index 10 is bought.
    for (Case c : {Case{1, "Pg7aB3cD9e1", "Pg7aB3cD9e01"}, Case{10, "Pg7aB3cD9e10", "Pg7aB3cD9e1"},
                   Case{12, "Pg7aB3cD9e12", "Pg7aB3cD9e1.2"}}) {
        g.SetPurchased(c.index, true);
        EXPECT_EQ(Settings::GetInt(c.key, 0), 1) << c.index;
        EXPECT_TRUE(g.IsPurchased(c.index));
        EXPECT_FALSE(Settings::HasKey(c.notKey)) << c.index;
        // Needed between cases: the key of index 1 is the one that must be absent for index 10.
        Settings::DeleteKey(c.key);
    }
    g.SetCurrentIndex(7);
    EXPECT_EQ(Settings::GetInt("Pg7aB3cD9edef", -1), 7);
}

TEST_F(ModifyItemGroupTest, AnInvalidSelectionThrowsAndKeepsTheStoredOne) {
    auto& g = Build();
    g.SetCurrentIndex(3);  // not bought: accepted, purchase is the caller's concern
    // With 13 colours the valid indices run from 0 to 12, so 13 is the first one too high.
    for (int bad : {kColours, -1, 100}) {
        EXPECT_THROW(g.SetCurrentIndex(bad), std::out_of_range) << bad;
        EXPECT_EQ(g.CurrentIndex(), 3) << bad;
    }
    EXPECT_THROW(g.ApplyUpgrade(kColours), std::out_of_range);
    // Written straight to the store, past the check in SetCurrentIndex, so the bad index is only
    // noticed when it is read.
    Settings::SetInt(std::string(kID) + "def", kColours);  // the list became shorter
    EXPECT_THROW(g.Current(), std::out_of_range);
    EXPECT_THROW(g.ApplyUpgrade(), std::out_of_range);
    // Still the default and not Shade(3), as SetCurrentIndex stores a choice without painting it.
    EXPECT_EQ(renderer->color, Shade(kDefault));  // keeps what it last showed
}

TEST_F(ModifyItemGroupTest, PreviewThenRevertLeavesCarAndStoreAsStored) {
    auto& g = Build();
    g.SetCurrentIndex(2);
    g.ApplyUpgrade();
    // With an index, ApplyUpgrade only paints; without one it paints the stored selection, which
    // is how a preview is taken back.
    g.ApplyUpgrade(9);
    EXPECT_EQ(renderer->color, Shade(9));
    EXPECT_EQ(g.CurrentIndex(), 2);
    EXPECT_FALSE(g.IsPurchased(9));
    g.ApplyUpgrade();
    EXPECT_EQ(renderer->color, Shade(2));
}

TEST_F(ModifyItemGroupTest, StoredSelectionIsAppliedOnCreationAndOnEveryEnable) {
    Settings::SetInt(std::string(kID) + "def", 5);
    auto& g = Build();
    EXPECT_EQ(renderer->color, Shade(5));
    g.gameObject().SetActive(false);
    g.SetCurrentIndex(6);
    // Wiped while the object is off, so Shade(6) can only come from the enable that follows.
    renderer->color = Color(0, 0, 0, 0);
    g.gameObject().SetActive(true);
    EXPECT_EQ(renderer->color, Shade(6));
}

TEST_F(ModifyItemGroupTest, FlagsSwitchOffTheAutomaticApplication) {
    Settings::SetInt(std::string(kID) + "def", 5);
    auto& car = Make("Car");
    car.SetActive(false);
    auto& r = car.AddComponent<platform::SpriteRenderer>();
    r.color = Color(0, 0, 0, 0);
    auto& g = car.AddComponent<PaintGroup>();
    g.ID = kID;
    g.elements = {Shade(0), Shade(5)};
    g.colorableObjects = {&r};
    // Both flags have to be off before SetActive(true), which both wakes and enables the group.
    g.UpdateOnAwake = false;
    g.UpdateOnEnable = false;
    car.SetActive(true);
    EXPECT_EQ(r.color, Color(0, 0, 0, 0));
}

TEST_F(ModifyItemGroupTest, FindIndexComparesColoursExactlyAndEachVisitsInOrder) {
    auto& g = Build();
    EXPECT_EQ(g.FindIndex(Shade(4)), 4);
    Color almost = Shade(4);
    // The largest float below 1: one such step in alpha is enough for no match. A miss gives 0,
    // the same answer as a match on the first element.
    almost.a = std::nextafter(1.0f, 0.0f);
    EXPECT_EQ(g.FindIndex(almost), 0);
    EXPECT_EQ(g.FindIndex(Color(0.123f, 0, 0, 1)), 0);
    std::vector<Color> seen;
    g.Each([&](const Color& c) { seen.push_back(c); });
    EXPECT_EQ(seen, g.elements);
}

TEST_F(ModifyItemGroupTest, SuspensionsAreFoundByTheirId) {
    auto& car = Make("Car");
    car.SetActive(false);
    auto& front = car.AddComponent<Suspension>();
    front.ID = "SfRnt12345";
    auto& rear = car.AddComponent<Suspension>();
    rear.ID = "SrEar12345";
    auto& group = car.AddComponent<SuspensionGroup>();
    group.ID = "SgRp012345";
    group.elements = {&front, &rear};
    // A different object with the rear's ID. Finding it at 1 shows that IDs are compared and not
    // addresses; an unknown ID falls back to 0.
    auto& copy = Make("Rebuilt").AddComponent<Suspension>();
    copy.ID = rear.ID;
    EXPECT_EQ(group.FindIndex(&copy), 1);
    auto& stranger = Make("Other").AddComponent<Suspension>();
    stranger.ID = "Xx00000000";
    EXPECT_EQ(group.FindIndex(&stranger), 0);
}

TEST(ObjectArray, ItemsAreRangeChecked) {
    Tavrino::Collections::ColorArray colours;
    colours.elements = {Color::white(), Color(1, 0, 0, 1)};
    EXPECT_EQ(colours.Length(), 2);
    EXPECT_EQ(colours.Item(1), Color(1, 0, 0, 1));
    colours.SetItem(0, Color(0, 0, 1, 1));
    EXPECT_EQ(colours.Item(0), Color(0, 0, 1, 1));
    EXPECT_THROW(colours.Item(2), std::out_of_range);
    EXPECT_THROW(colours.Item(-1), std::out_of_range);
    EXPECT_THROW(colours.SetItem(2, Color::white()), std::out_of_range);
}

}  // namespace
