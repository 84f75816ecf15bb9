/*
 * Checks how components carrying an ID compare, how random IDs are drawn, and how the IDs in use
 * are collected. Objects come from the engine fixture's Make, and the IDs to be compared are
 * assigned by hand, so the expected answers are exact.
 */
#include "identity/random_id_behaviour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "support/engine_fixture.h"

using Tavrino::RandomIDBehaviour;

namespace {
class Identified : public RandomIDBehaviour {};
// Has no ID at all, so comparing with it must fail on the type alone.
class Other : public platform::Component {};
}  // namespace

TEST_F(EngineTest, EqualityGoesByIdAndExistence) {
    auto& a = Make("a").AddComponent<Identified>();
    auto& b = Make("b").AddComponent<Identified>();
    auto& c = Make("c").AddComponent<Identified>();
    auto& other = Make("o").AddComponent<Other>();
    a.ID = b.ID = "AbCdEf0123";
    c.ID = "abcdef0123";
    EXPECT_TRUE(a.Equals(&b));
    EXPECT_FALSE(a.Equals(&c));  // case counts
    EXPECT_FALSE(a.Equals(nullptr));
    EXPECT_FALSE(a.Equals(&other));
}

TEST_F(EngineTest, EqualityIsFalseForADestroyedObjectWithTheSameId) {
    auto& a = Make("a").AddComponent<Identified>();
    a.ID = "SameSame00";
    auto& b = Make("b").AddComponent<Identified>();
    b.ID = a.ID;
    // Held through a Ref because it is read again after the frame in which the object goes away.
    platform::Ref<Identified> kept = &b;
    platform::Object::Destroy(b);
    EXPECT_TRUE(a.Equals(kept.get()));  // destroy is deferred: it still exists this frame
    Frames(1);
    EXPECT_FALSE(a.Equals(kept.get()));
}

TEST_F(EngineTest, RandomStringDrawsUniformlyFromTheSixtyCharacterAlphabet) {
    EXPECT_EQ(RandomIDBehaviour::RandomString(0), "");
    EXPECT_EQ(RandomIDBehaviour::RandomString(-3), "");
    EXPECT_EQ(RandomIDBehaviour::kAlphabet.size(), 60u);
    std::map<char, int> counts;
    const int draws = 60000;
    std::string all = RandomIDBehaviour::RandomString(draws);
    ASSERT_EQ(all.size(), static_cast<size_t>(draws));
    for (char ch : all) ++counts[ch];
    EXPECT_EQ(counts.count('y') + counts.count('z'), 0u);
    EXPECT_EQ(counts.size(), 60u);
    // 60000 draws over 60 characters give 1000 each on average. The standard deviation is about
    // 31, so a margin of 200 does not fail by chance.
    for (auto [ch, n] : counts) EXPECT_NEAR(n, draws / 60, 200) << ch;
}

TEST_F(EngineTest, CreateRandomIdGivesTenCharactersAndGeneratedCodesSkipsEmptyOnes) {
    auto& a = Make("a").AddComponent<Identified>();
    a.CreateRandomID();
    EXPECT_EQ(a.ID.size(), 10u);
    auto& hidden = Make("hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Identified>().ID = "Hidden0001";
    Make("empty").AddComponent<Identified>();
    auto codes = RandomIDBehaviour::GeneratedCodes();
    // An inactive object's ID still counts; only the blank one is left out.
    EXPECT_EQ(codes, (std::vector<std::string>{a.ID, "Hidden0001"}));
}
