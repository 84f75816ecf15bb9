/*
 * Exercises the cosmetic upgrade groups of a car: bumpers, spoilers, tyres, horn and glass film. A
 * test builds a group on an inactive object, fills in its elements, then activates the object so
 * the group starts with complete data. Upgrades are applied afterwards and judged by their effect
 * on scene objects, and for some groups by the settings stored under keys that begin with the
 * group's ID.
 */
#include <gtest/gtest.h>

#include "customisation/bumper_group.h"
#include "customisation/glass_film_group.h"
#include "customisation/horn_group.h"
#include "customisation/spoiler_group.h"
#include "customisation/tire_group.h"
#include "platform/audio/audio_source.h"
#include "platform/core/transform.h"
#include "platform/store/settings_store.h"
#include "platform/video/sprite_renderer.h"
#include "support/engine_fixture.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::Settings;
using namespace Tavrino::CarSystem2D;

class CosmeticGroupTest : public EngineTest {
  protected:
    /// A group on an inactive object; Wake activates it once the test has authored it.
    template <class G>
    G& Group(const char* id, GameObject* on = nullptr) {
        GameObject& holder = on ? *on : Make("Car");
        // Must come before AddComponent: on an active object the component would wake at once,
        // with no ID and no elements.
        holder.SetActive(false);
        auto& g = holder.AddComponent<G>();
        g.ID = id;
        return g;
    }
    static void Wake(platform::Component& c) { c.gameObject().SetActive(true); }
};

TEST_F(CosmeticGroupTest, ABumperShowsAloneAndTheOtherEndIsUntouched) {
    std::vector<GameObject*> front, rear;
    auto& frontGroup = Group<BumperGroup>("Fb0000000a");
    auto& rearGroup = Group<BumperGroup>("Rb0000000a");
    for (int i = 0; i < 3; ++i) {
        front.push_back(&Make("Front"));
        rear.push_back(&Make("Rear"));
        frontGroup.elements.push_back(std::make_shared<Bumper>(Bumper{0, nullptr, front.back()}));
        rearGroup.elements.push_back(std::make_shared<Bumper>(Bumper{0, nullptr, rear.back()}));
    }
    // The key is the group's ID followed by "def". Storing 1 before waking makes the rear group
    // start on its second bumper, which must then survive every change at the front.
    Settings::SetInt("Rb0000000adef", 1);
    Wake(frontGroup);
    Wake(rearGroup);
    for (int pick : {2, 0, 1}) {
        frontGroup.ApplyUpgrade(pick);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(front[i]->activeSelf(), i == pick) << pick << " front " << i;
            EXPECT_EQ(rear[i]->activeSelf(), i == 1) << pick << " rear " << i;
        }
    }
}

TEST_F(CosmeticGroupTest, TheAppliedSpoilerShowsEvenIfItWasHidden) {
    auto& group = Group<SpoilerGroup>("Sp0000000a");
    std::vector<GameObject*> objects;
    for (int i = 0; i < 4; ++i) {
        objects.push_back(&Make("Spoiler"));
        group.elements.push_back(&objects.back()->AddComponent<Spoiler>());
    }
    Wake(group);
    EXPECT_TRUE(objects[0]->activeSelf());
    // Whatever waking left behind, object 3 is now off, so the loop below passes only if
    // ApplyUpgrade switches it on itself.
    objects[3]->SetActive(false);
    group.ApplyUpgrade(3);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(objects[i]->activeSelf(), i == 3) << i;
}

TEST_F(CosmeticGroupTest, ATyreSwapsTyrePicturesAndScalesEveryRim) {
    auto& group = Group<TireGroup>("Ty0000000a");
    std::vector<GameObject*> rims;
    for (int i = 0; i < 2; ++i) {
        group.tireRenderers.push_back(&Make("Tyre").AddComponent<platform::SpriteRenderer>());
        rims.push_back(&Make("Rim"));
        group.rims.push_back(rims.back());
    }
    // The last value becomes both axes of each rim's localScale, so picking offroad shrinks the
    // rims to 0.9.
    auto road = std::make_shared<Tire>(Tire{0, nullptr, 1.0f});
    auto offroad = std::make_shared<Tire>(Tire{900, nullptr, 0.9f});
    group.elements = {road, offroad};
    Wake(group);
    for (auto* rim : rims) EXPECT_EQ(rim->transform().localScale(), platform::Vector2(1.0f, 1.0f));
    group.ApplyUpgrade(1);
    for (auto* rim : rims) EXPECT_EQ(rim->transform().localScale(), platform::Vector2(0.9f, 0.9f));
}

TEST_F(CosmeticGroupTest, TheHornLoopsQuietlyOnItsOwnSourceAndGoesWithoutOne) {
    auto& holder = Make("Horn");
    holder.SetActive(false);
    auto& source = holder.AddComponent<platform::AudioSource>();
    // Starts from the opposite of what is expected, so the loop flag seen later must have been set
    // by the group.
    source.SetLoop(false);
    auto& horn = Group<HornGroup>("Hn0000000a", &holder);
    horn.elements = {std::make_shared<Horn>()};
    Wake(horn);
    ASSERT_EQ(horn.source(), &source);
    EXPECT_TRUE(source.loop());
    EXPECT_FALSE(source.playOnAwake);
    EXPECT_FALSE(source.isPlaying());

    // This holder gets no AudioSource; the group has to wake and apply an upgrade without one.
    auto& silent = Group<HornGroup>("Hn0000000b");
    silent.elements = {std::make_shared<Horn>()};
    Wake(silent);
    EXPECT_EQ(silent.source(), nullptr);
    EXPECT_NO_THROW(silent.ApplyUpgrade(0));
}

// Prepares a group with three colours and four levels but leaves it asleep, so each test can still
// change settings or fields before calling Wake. Valid colours are 0 to 2 and valid levels 0 to 3.
class GlassFilmTest : public CosmeticGroupTest {
  protected:
    GlassFilmTest() {
        glass = &Group<GlassFilmGroup>(kID);
        glass->_default = 0;
        glass->elements = {Color(0.1f, 0.1f, 0.1f, 1), Color(0.2f, 0.3f, 0.5f, 1),
                           Color(0.4f, 0.2f, 0.1f, 1)};
        glass->levelPrices = {150, 300, 600, 900};  // a level priced 0 would count as owned
        glass->glassRenderer = &Make("Glass").AddComponent<platform::SpriteRenderer>();
    }
    Color Shown() const { return glass->glassRenderer->color; }
    static constexpr const char* kID = "Gf0000000a";
    GlassFilmGroup* glass = nullptr;
};

TEST_F(GlassFilmTest, EmptyStoreShowsTheDefaultColourAtTheFirstLevel) {
    Wake(*glass);
    // The red, green and blue come from the element and the alpha from the level: 0.2 at level 0
    // replaces the 1 the colour was authored with.
    EXPECT_EQ(Shown(), Color(0.1f, 0.1f, 0.1f, 0.2f));
    EXPECT_EQ(glass->Current(), Shown());
    // Owned although level 0 costs 150, because the default colour at the first level is free.
    // Changing either number of the pair loses that.
    EXPECT_TRUE(glass->IsPurchased(0, 0));
    EXPECT_FALSE(glass->IsPurchased(0, 1));
    EXPECT_FALSE(glass->IsPurchased(1, 0));
}

TEST_F(GlassFilmTest, PurchasesLiveUnderTheColourAndLevelPair) {
    Wake(*glass);
    glass->SetPurchased(1, 2, true);
    // Colour 1 and level 2 are appended to the ID in that order, so the reversed pair has a key of
    // its own ending in 21.
    EXPECT_EQ(Settings::GetInt("Gf0000000a12", 0), 1);
    EXPECT_TRUE(glass->IsPurchased(1, 2));
    EXPECT_FALSE(glass->IsPurchased(2, 1));
    glass->SetPurchased(0, 0, false);
    EXPECT_TRUE(glass->IsPurchased(0, 0));  // the free film stays free
}

TEST_F(GlassFilmTest, LevelWritesClampToTheLevels) {
    Wake(*glass);
    struct Case {
        int written, stored;
    };
    for (Case c : {Case{7, 3}, Case{-1, 0}, Case{2, 2}, Case{3, 3}, Case{0, 0}}) {
        glass->SetCurrentAlphaLevel(c.written);
        EXPECT_EQ(glass->CurrentAlphaLevel(), c.stored) << c.written;
        // The level's key is the ID, the current colour and "l". The fallback of -1 tells a
        // missing entry from a stored 0.
        EXPECT_EQ(Settings::GetInt("Gf0000000a0l", -1), c.stored) << c.written;
    }
}

TEST_F(GlassFilmTest, EveryColourKeepsItsOwnLevel) {
    Wake(*glass);
    glass->SetCurrentIndex(1);
    glass->SetCurrentAlphaLevel(2);
    glass->SetCurrentIndex(2);
    glass->SetCurrentAlphaLevel(1);
    glass->SetCurrentIndex(1);
    // Without arguments the stored choice is used: colour 1 with its own level 2, giving alpha
    // 0.5. The level 1 written for colour 2 in between must not leak in.
    glass->ApplyUpgrade();
    EXPECT_EQ(Shown(), Color(0.2f, 0.3f, 0.5f, 0.5f));
    EXPECT_EQ(glass->CurrentAlphaLevel(), 2);
    glass->ApplyUpgrade(2, 3);  // preview, stores nothing
    EXPECT_EQ(Shown(), Color(0.4f, 0.2f, 0.1f, 0.65f));
    EXPECT_EQ(glass->CurrentIndex(), 1);
    EXPECT_EQ(Settings::GetInt("Gf0000000a2l", -1), 1);
}

TEST_F(GlassFilmTest, OutOfRangeFilmsThrowAndLeaveTheGlass) {
    Wake(*glass);
    const Color before = Shown();
    // Each pair is just outside one end of a range. Explicit arguments are refused, not clamped as
    // level writes are, and the refusal must come before the renderer's colour is touched.
    for (auto [colour, level] :
         {std::pair{0, 4}, std::pair{0, -1}, std::pair{3, 0}, std::pair{-1, 0}}) {
        EXPECT_THROW(glass->ApplyUpgrade(colour, level), std::out_of_range)
            << colour << "," << level;
        EXPECT_EQ(Shown(), before);
    }
    // Written straight to the store because SetCurrentAlphaLevel would clamp 9 to 3. Stored values
    // are therefore range-checked when applied as well.
    Settings::SetInt("Gf0000000a0l", 9);  // stored by an older list of levels
    EXPECT_THROW(glass->ApplyUpgrade(), std::out_of_range);
    EXPECT_EQ(Shown(), before);
}

}  // namespace
