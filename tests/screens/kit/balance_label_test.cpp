/*
 * Checks that a balance label shows its own currency's amount, with dots between thousands, and
 * refreshes when that balance is written. MakeLabel builds an object with a Text and a label; the
 * tests then change a wallet and read the Text on the object, not the label's pointer to it. Coins
 * and diamonds are changed separately to show that neither kind of label reacts to the other.
 */
#include "screens/kit/balance_label.h"

#include <gtest/gtest.h>

#include "economy/coin_manager.h"
#include "economy/diamond_manager.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

namespace {

using platform::GameObject;
using platform::Text;

class BalanceLabelTest : public EngineTest {
  protected:
    // The currency is set only after the component has been added, so UpdateText is called by hand
    // to show the right balance from the start.
    BalanceLabel& MakeLabel(const char* name, Currency currency, GameObject* parent = nullptr) {
        GameObject& o = Make(name, parent);
        o.AddComponent<Text>().text.assign(1, '?');  // a placeholder the label must replace
        auto& label = o.AddComponent<BalanceLabel>();
        label.currency = currency;
        label.UpdateText();
        return label;
    }
    // What the label's object shows, whether or not the label has taken its text yet.
    static const std::string& Shown(const BalanceLabel& label) {
        return label.GetComponent<Text>()->text;
    }
};

}  // namespace

TEST_F(BalanceLabelTest, AFreshInstallShowsZeroOnEveryLabel) {
    EXPECT_EQ(Shown(MakeLabel("Coins", Currency::Coin)), "0");
    EXPECT_EQ(Shown(MakeLabel("Diamonds", Currency::Diamond)), "0");
}

TEST_F(BalanceLabelTest, EveryChangeOfItsBalanceRefreshesItShownOrHidden) {
    auto& shown = MakeLabel("Shown", Currency::Coin);
    GameObject& hiddenScreen = Make("HiddenScreen");
    auto& hidden = MakeLabel("Hidden", Currency::Coin, &hiddenScreen);
    hiddenScreen.SetActive(false);
    auto& diamonds = MakeLabel("Diamonds", Currency::Diamond);

    // The changes build on each other, so their order matters: 1500 + 998500 gives 1.000.000, and
    // spending 1000 leaves 999.000. The last one replaces the sum with a debt.
    const struct {
        const char* how;
        void (*change)();
        const char* text;
    } changes[] = {
        {"a set", [] { CoinManager::SetAMOUNT(1500); }, "1.500"},
        {"an earning", [] { CoinManager::Earn(998500, "pickup"); }, "1.000.000"},
        {"a purchase", [] { CoinManager::Spend(1000, "rim_purchased"); }, "999.000"},
        {"a negative set", [] { CoinManager::SetAMOUNT(-1500); }, "-1.500"},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.how);
        c.change();
        EXPECT_EQ(Shown(shown), c.text);
        EXPECT_EQ(Shown(hidden), c.text);
        EXPECT_EQ(Shown(diamonds), "0") << "coin changes leave diamond labels alone";
    }
    DiamondManager::SetAMOUNT(1234567);
    EXPECT_EQ(Shown(diamonds), "1.234.567");
    EXPECT_EQ(Shown(shown), "-1.500");
}

TEST_F(BalanceLabelTest, AnInactiveLabelShowsTheBalanceWhenEnabledWithoutAnotherWrite) {
    GameObject& screen = Make("Screen");
    // The parent is switched off before the label is added, so the label has not been enabled and
    // the placeholder is still there to be seen.
    screen.SetActive(false);
    GameObject& o = Make("Coins", &screen);
    o.AddComponent<Text>().text = "?";
    auto& label = o.AddComponent<BalanceLabel>();
    // Written behind the wallet's back, as another process or an older build could have.
    platform::Settings::SetInt("coin", 2500);
    EXPECT_EQ(Shown(label), "?") << "never enabled yet";
    screen.SetActive(true);
    EXPECT_EQ(Shown(label), "2.500");
}

TEST_F(BalanceLabelTest, ALabelThatLostItsTextTakesItsObjectsTextAgain) {
    auto& label = MakeLabel("Coins", Currency::Coin);
    // The pointer is cleared while the Text stays on the object, so the next balance change has to
    // find it again through the object.
    label.text = nullptr;
    CoinManager::SetAMOUNT(7);
    ASSERT_TRUE(label.text);
    EXPECT_EQ(Shown(label), "7");
}
