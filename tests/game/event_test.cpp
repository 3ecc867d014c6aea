// The multicast event: handlers run in the order added, a removal (before its turn, twice, of a
// token it never gave) leaves the rest in order, and thousands of removals in a row keep it so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/Event.h"

namespace {

using Brisvan::Event;

TEST(EventTest, RemovalsLeaveTheOtherHandlersInOrder) {
    Event event, other;
    std::string calls;
    std::vector<Event::Token> tokens;
    for (char c : std::string("abcdef"))
        tokens.push_back(event.Add([&calls, c] { calls += c; }));
    const Event::Token foreign = other.Add([] {});

    event.Remove(tokens[1]);
    event.Remove(tokens[1]); // twice: nothing more
    event.Remove(foreign);   // another event's token: nothing
    event.Remove(0);
    EXPECT_EQ(event.HandlerCount(), 5u);
    event.Invoke();
    EXPECT_EQ(calls, "acdef");

    // Raised: one removed before its turn is not called, and one added waits for the next raise.
    Event raised;
    calls.clear();
    Event::Token self = 0, victim = 0;
    self = raised.Add([&] {
        calls += 'r';
        raised.Remove(victim);
        raised.Remove(self);
        raised.Add([&calls] { calls += 'z'; });
    });
    victim = raised.Add([&calls] { calls += 'v'; });
    raised.Add([&calls] { calls += 'w'; });
    raised.Invoke();
    EXPECT_EQ(calls, "rw");
    raised.Invoke();
    EXPECT_EQ(calls, "rwwz");
    EXPECT_EQ(raised.HandlerCount(), 2u);
    EXPECT_EQ(other.HandlerCount(), 1u);
}

TEST(EventTest, ThousandsRemovedInTurnKeepTheRestAndTheirOrder) {
    Event event;
    std::vector<int> calls;
    std::vector<Event::Token> tokens;
    for (int i = 0; i < 5000; ++i)
        tokens.push_back(event.Add([&calls, i] { calls.push_back(i); }));
    // Every one but each hundredth, from the front and from the back in turn.
    for (int i = 0; i < 2500; ++i) {
        if (i % 100 != 0) event.Remove(tokens[static_cast<std::size_t>(i)]);
        if ((4999 - i) % 100 != 0) event.Remove(tokens[static_cast<std::size_t>(4999 - i)]);
    }
    EXPECT_EQ(event.HandlerCount(), 50u);
    event.Invoke();
    ASSERT_EQ(calls.size(), 50u);
    for (std::size_t k = 0; k < calls.size(); ++k)
        EXPECT_EQ(calls[k], static_cast<int>(k) * 100);
    EXPECT_TRUE(event.HasHandlers());
}

} // namespace
