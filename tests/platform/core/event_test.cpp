/*
 * Pins down how Event keeps and calls its handlers: in the order added, with changes made during a
 * Fire, through copies, and when a handler's owner dies. The plain tests use lambdas that write to
 * locals; the ownership test needs EngineTest, because destroyed objects only go when a frame
 * ends.
 */
#include "platform/core/event.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "support/engine_fixture.h"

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
    // Handle 0 stands for no handler, as an empty function is given no entry.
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
    // Declared ahead of the first handler, which captures it by reference; by the time Fire runs
    // it holds the second handler's real handle.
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
    // The copy has its own list, but its lambda still adds to the same sum: 5 from the copy,
    // nothing from the cleared original.
    Event<int> copy = event;
    event.Clear();
    copy.Fire(5);
    event.Fire(100);
    EXPECT_EQ(sum, 5);
}

namespace {

/// Records what it hears; a call after its death would also be a use after free, which the
/// sanitizers report.
class Listener : public platform::Component {
  public:
    // Points at a vector owned by the test, so what was heard can be read after the component is
    // gone.
    std::vector<int>* heard = nullptr;
    void Hear(int n) { heard->push_back(n); }
};

class OwnedEvent : public EngineTest {};

}  // namespace

TEST_F(OwnedEvent, AHandlerGoesWithItsOwnerAndTheOthersStay) {
    Event<int> event;
    std::vector<int> heard;
    platform::GameObject& gone = Make("Gone");
    auto& doomed = gone.AddComponent<Listener>();
    doomed.heard = &heard;
    auto& kept = Make("Kept").AddComponent<Listener>();
    std::vector<int> keptHeard;
    kept.heard = &keptHeard;
    // Passing the component first ties the entry to its life; without that the lambda's reference
    // would dangle once the object is destroyed.
    event.Add(doomed, [&doomed](int n) { doomed.Hear(n); });
    event.Add(kept, [&kept](int n) { kept.Hear(n); });
    int unowned = 0;
    event.Add([&](int) { ++unowned; });
    event.Fire(1);

    platform::Object::Destroy(gone);
    event.Fire(2);  // destroyed at the end of the frame only: still heard
    // Ending the frame carries out the destruction, so 3 reaches only the kept and the unowned
    // handler.
    Frames(1);
    event.Fire(3);
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    EXPECT_EQ(keptHeard, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(unowned, 3);
    EXPECT_EQ(event.size(), 2u);  // the dead owner's entry went
}
