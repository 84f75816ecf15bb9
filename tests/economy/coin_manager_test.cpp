/*
 * Checks that the coin and diamond balances live in the settings store and that labels show them
 * with dots between the thousands. SetAMOUNT writes the store and refreshes the labels of its own
 * currency, hidden ones included. A value put into the store directly reaches a label when it is
 * enabled or told to update. The tests read the Text on the label's object, so they see what is
 * really on show.
 */
#include "economy/coin_manager.h"

#include <gtest/gtest.h>

#include "economy/diamond_manager.h"
#include "economy/paraekle.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

namespace {

using platform::GameObject;
using platform::Text;

class WalletTest : public EngineTest {
  protected:
    template <class Label>
    Label& MakeLabel(const char* name, GameObject* parent = nullptr) {
        // The Text is added before the label, because a label takes its text from its own object.
        GameObject& o = Make(name, parent);
        o.AddComponent<Text>().text.assign(1, '?');  // a placeholder the label must replace
        return o.AddComponent<Label>();
    }
    // What the label's object shows, whether or not the label has taken its text yet.
    static const std::string& Shown(const BalanceLabel& label) {
        return label.GetComponent<Text>()->text;
    }
};

TEST_F(WalletTest, AFreshInstallShowsZeroOnEveryLabel) {
    auto& coins = MakeLabel<CoinManager>("Coins");
    auto& diamonds = MakeLabel<DiamondManager>("Diamonds");
    EXPECT_EQ(CoinManager::AMOUNT(), 0);
    // No balance has been written, so the zero comes from creating the label alone.
    EXPECT_EQ(Shown(coins), "0");
    EXPECT_EQ(Shown(diamonds), "0");
}

TEST_F(WalletTest, EveryWriteStoresUnboundedAndRefreshesAllLabelsIncludingHiddenOnes) {
    auto& shown = MakeLabel<CoinManager>("Shown");
    GameObject& hiddenScreen = Make("HiddenScreen");
    auto& hidden = MakeLabel<CoinManager>("Hidden", &hiddenScreen);
    // Hidden after the label has been live once; the case of a label that was never enabled is
    // tested separately below.
    hiddenScreen.SetActive(false);
    auto& diamonds = MakeLabel<DiamondManager>("Diamonds");

    const struct {
        int value;
        // Dots are set in groups of three from the right and the sign stays outside the grouping.
        // Negative balances are stored as given, with no clamp at zero.
        const char* text;
    } writes[] = {{1500, "1.500"}, {1000000, "1.000.000"}, {-1500, "-1.500"}, {0, "0"}};
    for (const auto& w : writes) {
        CoinManager::SetAMOUNT(w.value);
        EXPECT_EQ(CoinManager::AMOUNT(), w.value);
        EXPECT_EQ(platform::Settings::GetInt("coin"), w.value) << "written straight to the store";
        EXPECT_EQ(Shown(shown), w.text);
        EXPECT_EQ(Shown(hidden), w.text);
        EXPECT_EQ(Shown(diamonds), "0") << "coin writes leave diamond labels alone";
    }
    DiamondManager::SetAMOUNT(1234567);
    EXPECT_EQ(Shown(diamonds), "1.234.567");
    EXPECT_EQ(platform::Settings::GetInt("diamond"), 1234567);
}

TEST_F(WalletTest, AnInactiveLabelShowsTheBalanceWhenEnabledWithoutAnotherWrite) {
    GameObject& screen = Make("Screen");
    // Inactive before the label is made, so the label first wakes when the screen is switched on.
    screen.SetActive(false);
    auto& label = MakeLabel<CoinManager>("Coins", &screen);
    // Written behind the wallet's back, as another process or an older build could have.
    platform::Settings::SetInt("coin", 2500);
    EXPECT_EQ(Shown(label), "?") << "never enabled yet";
    screen.SetActive(true);
    EXPECT_EQ(Shown(label), "2.500");
}

TEST_F(WalletTest, BalanceIsNeverCached) {
    auto& label = MakeLabel<CoinManager>("Coins");
    platform::Settings::SetInt("coin", 42);
    // AMOUNT() reads the store again on each call, so it sees the new value at once, while the
    // label has to be told to update.
    EXPECT_EQ(CoinManager::AMOUNT(), 42);
    label.UpdateText();
    EXPECT_EQ(Shown(label), "42");
}

TEST_F(WalletTest, ALabelThatLostItsTextTakesItsObjectsTextAgain) {
    auto& label = MakeLabel<CoinManager>("Coins");
    // The write below has to find the Text again on the label's object instead of skipping the
    // label.
    label.text = nullptr;
    CoinManager::SetAMOUNT(7);
    ASSERT_TRUE(label.text);
    EXPECT_EQ(Shown(label), "7");
}

TEST_F(WalletTest, CoinekleAddsAMillion) {
    auto& label = MakeLabel<CoinManager>("Coins");
    CoinManager::SetAMOUNT(250);
    Make("Dev").AddComponent<paraekle>().coinekle();
    // 250 + 1,000,000 = 1,000,250, so the amount is added to the balance and does not replace it.
    EXPECT_EQ(CoinManager::AMOUNT(), 1000250);
    EXPECT_EQ(Shown(label), "1.000.250");
}

}  // namespace

TEST_F(WalletTest, AShortBalanceSaysHowManyCoinsAreMissing) {
    struct Case {
        int balance;
        int price;
        const char* text;
    };
    // The text gives price minus balance, 2500 - 1250 = 1250, and is empty when the balance covers
    // the price. A negative balance adds to the gap: 1,000,000 + 5 = 1,000,005.
    const Case cases[] = {{1250, 2500, "1.250 altın eksik"},
                          {1250, 1250, ""},
                          {0, 0, ""},
                          {-5, 1000000, "1.000.005 altın eksik"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        CoinManager::SetAMOUNT(c.balance);
        EXPECT_EQ(CoinManager::MissingText(c.price), c.text);
    }
}
