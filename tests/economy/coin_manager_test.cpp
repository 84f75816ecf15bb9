/*
 * Tests the coin wallet in its three effects: the stored balance, the notice to listeners and the
 * analytics report. The fixture listens to both outlets, collecting notices in changes and events
 * in sink. Earning and spending use all three when coins move, while setting a balance stores and
 * tells but doesn't report. Further tests cover the report of the starting balance, the
 * developer's million and the text for missing coins.
 */
#include "economy/coin_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "economy/diamond_manager.h"
#include "economy/paraekle.h"
#include "platform/analytics/analytics_service.h"
#include "platform/analytics/recording_sink.h"
#include "platform/store/settings_store.h"
#include "support/engine_fixture.h"

namespace {

/// A coin report as the analytics service got it.
struct Report {
    std::string name;
    std::string transaction;
    double amount = 0.0;
    // Lets whole lists of reports be compared in a single expectation.
    bool operator==(const Report&) const = default;
};

class WalletTest : public EngineTest {
  protected:
    WalletTest() : sink(engine().Module<platform::AnalyticsService>().UseRecordingSink()) {
        WalletNotices::Current().changed.Add(
            Make("Listener"), [this](const BalanceChange& c) { changes.push_back(c); });
    }
    // Reduces events to name, transaction and amount; an event lacking either parameter is left
    // out. Checks that nothing at all was sent therefore look at sink.events() instead.
    std::vector<Report> Reports() const {
        std::vector<Report> out;
        for (const auto& e : sink.events()) {
            const auto* transaction = e.Find("transaction_context");
            const auto* amount = e.Find("amount");
            if (!transaction || !amount) continue;
            out.push_back({e.name, std::get<std::string>(transaction->value),
                           std::get<double>(amount->value)});
        }
        return out;
    }
    platform::RecordingSink& sink;
    std::vector<BalanceChange> changes;
};

}  // namespace

TEST_F(WalletTest, EarningAndSpendingStoreReportAndTellOnceWithTheCoinsThatMoved) {
    struct Case {
        const char* name;
        int balance;
        bool earn;
        int amount;
        bool done;  // Spend's answer
        int after;  // the stored balance
        int moved;  // the change told and reported (0: nothing told, nothing reported)
    };
    // Near the limit, a balance of INT_MAX - 3 has room for 3 of the 10 coins, so 3 is what gets
    // returned, told and reported. Spending is all or nothing: with 119 coins a price of 120 takes
    // none.
    const Case cases[] = {
        {"a pickup", 100, true, 25, true, 125, 25},
        {"earning nothing", 100, true, 0, true, 100, 0},
        {"a negative earning is no earning", 100, true, -5, true, 100, 0},
        {"near the limit only what fits arrives", INT_MAX - 3, true, 10, true, INT_MAX, 3},
        {"at the limit nothing arrives", INT_MAX, true, 10, true, INT_MAX, 0},
        {"a purchase", 300, false, 120, true, 180, -120},
        {"exactly the balance", 120, false, 120, true, 0, -120},
        {"one coin short", 119, false, 120, false, 119, 0},
        {"a free item", 5, false, 0, true, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoinManager::SetAMOUNT(c.balance);
        // Setting the balance sends a notice of its own, so both records are emptied after it and
        // before the call under test.
        sink.Clear();
        changes.clear();
        // Earn answers with the number of coins that arrived, Spend with whether the price could
        // be paid; a free item counts as paid.
        if (c.earn)
            EXPECT_EQ(CoinManager::Earn(c.amount, "pickup"), c.moved);
        else
            EXPECT_EQ(CoinManager::Spend(c.amount, "rim_purchased"), c.done);
        EXPECT_EQ(CoinManager::AMOUNT(), c.after);
        EXPECT_EQ(platform::Settings::GetInt("coin"), c.after) << "written straight to the store";
        if (c.moved == 0) {
            EXPECT_TRUE(changes.empty());
            EXPECT_TRUE(sink.events().empty());
            continue;
        }
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].amount, c.moved);
        EXPECT_EQ(changes[0].balance, c.after);
        EXPECT_EQ(changes[0].currency, Currency::Coin);
        // The notice carries a signed amount, the report a positive one under its own event name:
        // a purchase for 120 is told as -120 and reported as item_spent with 120.
        const Report want = c.moved > 0 ? Report{"item_acquired", "pickup", double(c.moved)}
                                        : Report{"item_spent", "rim_purchased", double(-c.moved)};
        EXPECT_EQ(Reports(), std::vector<Report>{want});
    }
}

TEST_F(WalletTest, ASetStoresUnboundedAndTellsButReportsNothing) {
    // Neither negative values nor the limits of int are clamped, unlike with Earn, and each set
    // gives exactly one notice.
    for (int value : {1500, -1500, INT_MIN, INT_MAX, 0}) {
        changes.clear();
        CoinManager::SetAMOUNT(value);
        EXPECT_EQ(CoinManager::AMOUNT(), value);
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].balance, value);
        EXPECT_TRUE(changes[0].transaction.empty());
    }
    DiamondManager::SetAMOUNT(1234567);
    EXPECT_EQ(platform::Settings::GetInt("diamond"), 1234567);
    EXPECT_EQ(changes.back().currency, Currency::Diamond);
    EXPECT_TRUE(sink.events().empty()) << "a set is no earning";
}

TEST_F(WalletTest, TheStartingBalanceIsReportedOncePerInstall) {
    CoinManager::SetAMOUNT(4200);
    CoinManager::ReportStartingBalance();
    CoinManager::ReportStartingBalance();
    EXPECT_EQ(Reports(), (std::vector<Report>{{"item_acquired", "starting_coins", 4200.0}}));
    RestartEngine();
    // The sink from the constructor belongs to the engine before the restart, so a new one is
    // requested to see what this launch sends.
    auto& again = engine().Module<platform::AnalyticsService>().UseRecordingSink();
    CoinManager::ReportStartingBalance();
    EXPECT_TRUE(again.events().empty()) << "stored: a later launch reports nothing";

    // A fresh install with nothing reports nothing, but is done with it as well.
    platform::Settings::DeleteKey("coin_start_reported");
    // With 0 coins there is nothing to report, yet the call must still set the flag. Otherwise the
    // 50 coins below would go out as a starting balance.
    CoinManager::SetAMOUNT(0);
    CoinManager::ReportStartingBalance();
    CoinManager::SetAMOUNT(50);
    CoinManager::ReportStartingBalance();
    EXPECT_TRUE(again.events().empty());
}

TEST_F(WalletTest, CoinekleAddsAMillionReportedAsTheDevelopers) {
    CoinManager::SetAMOUNT(250);
    Make("Dev").AddComponent<paraekle>().coinekle();
    EXPECT_EQ(CoinManager::AMOUNT(), 1000250);
    EXPECT_EQ(Reports(), (std::vector<Report>{{"item_acquired", "developer", 1000000.0}}));
}

TEST_F(WalletTest, AShortBalanceSaysHowManyCoinsAreMissing) {
    struct Case {
        int balance;
        int price;
        const char* text;
    };
    // The gap is price minus balance with dots between the thousands: 2500 - 1250 gives 1.250, and
    // a debt adds to it, so 1000000 - (-5) gives 1.000.005. If the balance covers the price, the
    // text is empty.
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
