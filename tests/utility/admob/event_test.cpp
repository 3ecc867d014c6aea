// The registry's multicast events: handlers hear a raise in subscription order, and subscribing
// or unsubscribing from inside a handler changes who hears the next raise, never this one twice.
#include "utility/admob/Event.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Orvik::AdMob::Event;

TEST(AdEvent, HandlersHearEachRaiseOnceInOrderUntilUnsubscribed) {
    Event<const std::string&, int> e;
    std::vector<std::string> heard;
    EXPECT_FALSE(e.HasSubscribers());
    e.Raise("nobody", 0); // no subscribers: nothing happens
    const auto a =
        e.Subscribe([&](const std::string& s, int n) { heard.push_back("a:" + s + std::to_string(n)); });
    const auto b =
        e.Subscribe([&](const std::string& s, int n) { heard.push_back("b:" + s + std::to_string(n)); });
    EXPECT_EQ(e.Subscribe(nullptr), 0u);
    e.Raise("x", 1);
    EXPECT_TRUE(e.Unsubscribe(a));
    EXPECT_FALSE(e.Unsubscribe(a));
    e.Raise("y", 2);
    EXPECT_TRUE(e.Unsubscribe(b));
    EXPECT_FALSE(e.HasSubscribers());
    e.Raise("z", 3);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:x1", "b:x1", "b:y2"}));
}

TEST(AdEvent, ChangesMadeDuringARaiseApplyFromTheNextOne) {
    Event<> e;
    std::vector<std::string> heard;
    Event<>::Token second = 0;
    Event<>::Token late = 0;
    e.Subscribe([&] {
        heard.push_back("first");
        e.Unsubscribe(second); // not called in this raise any more
        if (!late) late = e.Subscribe([&] { heard.push_back("late"); });
    });
    second = e.Subscribe([&] { heard.push_back("second"); });
    const auto self = std::make_shared<Event<>::Token>();
    *self = e.Subscribe([&, self] {
        heard.push_back("once");
        e.Unsubscribe(*self);
    });
    e.Raise();
    e.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "once", "first", "late"}));
}

} // namespace
