/*
 * Checks that an Event calls its handlers in the order they were added, forwards the fired
 * arguments, and stays consistent when its handler list changes, even from inside a handler.
 * Handlers are lambdas that write into the test's locals, so the calls leave a trace to compare
 * once Fire returns.
 */
#include "platform/core/event.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using platform::Event;

TEST(Event, FiresHandlersInOrderWithTheArguments) {
    using Call = std::tuple<char, int, std::string>;
    Event<int, const std::string&> event;
    std::vector<Call> calls;
    event.Add([&](int n, const std::string& s) { calls.emplace_back('a', n, s); });
    event += [&](int n, const std::string& s) { calls.emplace_back('b', n, s); };
    event.Fire(7, "x");
    EXPECT_EQ(calls, (std::vector<Call>{{'a', 7, "x"}, {'b', 7, "x"}}));
}

TEST(Event, FiringWithNoHandlersDoesNothingAndEmptyHandlersAreNotAdded) {
    Event<> event;
    event.Fire();
    // A null handler yields handle 0 and takes no place in the list.
    EXPECT_EQ(event.Add(nullptr), 0u);
    EXPECT_TRUE(event.empty());
}

TEST(Event, RemovedHandlersStopAndOthersStay) {
    Event<> event;
    int a = 0, b = 0;
    auto ha = event.Add([&] { ++a; });
    event.Add([&] { ++b; });
    EXPECT_TRUE(event.Remove(ha));
    EXPECT_FALSE(event.Remove(ha));
    event.Fire();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST(Event, ChangesDuringFireTakeEffectSafely) {
    Event<> event;
    std::vector<std::string> calls;
    // Declared before the first handler because that lambda captures it by reference; it gets its
    // real value below, before Fire runs.
    Event<>::Handle later = 0;
    event.Add([&] {
        calls.push_back("first");
        event.Remove(later);                           // skipped in this Fire
        event.Add([&] { calls.push_back("added"); });  // waits for the next Fire
    });
    later = event.Add([&] { calls.push_back("later"); });
    event.Fire();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));

    Event<> clearing;
    int after = 0;
    clearing.Add([&] { clearing.Clear(); });
    clearing.Add([&] { ++after; });
    clearing.Fire();
    EXPECT_EQ(after, 0);
}

TEST(Event, ACopyKeepsTheHandlersButFiresOnItsOwn) {
    Event<int> event;
    int sum = 0;
    event.Add([&](int n) { sum += n; });
    Event<int> copy = event;
    // A handler list shared with the copy would leave sum at 0; a Clear without effect would make
    // it 105.
    event.Clear();
    copy.Fire(5);
    event.Fire(100);
    EXPECT_EQ(sum, 5);
}
