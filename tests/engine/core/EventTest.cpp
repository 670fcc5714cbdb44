/*
 * Checks who hears an event when handlers come and go, above all while it is being raised.
 * Handlers write to counters or a log that the test reads after each raise. A subscription lives
 * as long as its token, or as its owner when one is passed, so the tests keep tokens in variables
 * even where they don't use them.
 */
#include "engine/core/Event.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

struct Probe : Object {};

TEST(Event, RaiseWithoutSubscribersDoesNothing) {
    Event<int> e;
    e.Raise(3);
    EXPECT_EQ(e.SubscriberCount(), 0u);
}

TEST(Event, HandlersRunInSubscriptionOrder) {
    Event<int> e;
    std::vector<std::string> log;
    auto a = e.Subscribe([&](int v) { log.push_back(std::string("a").append(std::to_string(v))); });
    auto b = e.Subscribe([&](int v) { log.push_back(std::string("b").append(std::to_string(v))); });
    e.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1"}));
}

TEST(Event, HandlerAddedDuringRaiseWaitsForNextRaise) {
    Event<> e;
    int late = 0;
    Subscription added;
    auto first = e.Subscribe([&] {
        // The guard subscribes once; without it the second raise would replace the token and drop
        // the handler under test.
        if (!added.Active()) added = e.Subscribe([&] { ++late; });
    });
    e.Raise();
    EXPECT_EQ(late, 0);
    e.Raise();
    EXPECT_EQ(late, 1);
}

// Unsubscribing takes effect from the next raise. Destroying the token, tested further down,
// silences the handler at once.
TEST(Event, HandlerUnsubscribedDuringRaiseStillRunsInThatRaise) {
    Event<> e;
    int secondRuns = 0;
    Subscription second;
    auto first = e.Subscribe([&] { e.Unsubscribe(second); });
    second = e.Subscribe([&] { ++secondRuns; });
    e.Raise();
    EXPECT_EQ(secondRuns, 1);
    e.Raise();
    EXPECT_EQ(secondRuns, 1);
}

// The handler list is shared with the raises in progress and copied only when it changes:
// a nested raise sees the change, the outer raise keeps walking what it started with.
TEST(Event, ListChangedDuringARaiseLeavesThatRaiseAloneAndReachesTheNextOne) {
    Event<int> e;
    std::vector<std::string> log;
    Subscription added;
    Subscription second;
    auto first = e.Subscribe([&](int depth) {
        log.push_back("first" + std::to_string(depth));
        // Ends the nested raise here, so the list is changed once and the recursion stops at depth
        // 1.
        if (depth > 0) return;
        e.Unsubscribe(second);
        added = e.Subscribe([&](int d) { log.push_back("added" + std::to_string(d)); });
        e.Raise(1);
    });
    second = e.Subscribe([&](int depth) { log.push_back("second" + std::to_string(depth)); });
    e.Raise(0);
    // The nested raise sees the new list, without "second" and with "added"; the outer one then
    // finishes its old list with second0.
    EXPECT_EQ(log, (std::vector<std::string>{"first0", "first1", "added1", "second0"}));
    log.clear();
    e.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first2", "added2"}));
    EXPECT_EQ(e.SubscriberCount(), 2u);
}

TEST(Event, HandlerWhoseTokenIsDestroyedDuringRaiseDoesNotRun) {
    Event<> e;
    int secondRuns = 0;
    // Held by pointer so that a handler can destroy the token in the middle of a raise.
    auto second = std::make_unique<Subscription>();
    auto first = e.Subscribe([&] { second.reset(); });
    *second = e.Subscribe([&] { ++secondRuns; });
    e.Raise();
    EXPECT_EQ(secondRuns, 0);
}

TEST(Event, HandlerMayUnsubscribeItself) {
    Event<> e;
    int runs = 0;
    Subscription self;
    self = e.Subscribe([&] {
        ++runs;
        e.Unsubscribe(self);
    });
    e.Raise();
    e.Raise();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(e.SubscriberCount(), 0u);
}

TEST(Event, DestroyedTokenUnsubscribes) {
    Event<> e;
    int runs = 0;
    {
        auto token = e.Subscribe([&] { ++runs; });
        e.Raise();
    }
    e.Raise();
    EXPECT_EQ(runs, 1);
}

// No token is kept here: the owner alone decides how long the handler lives. After the raise that
// skips it, it no longer counts as a subscriber.
TEST(Event, OwnedHandlerIsSkippedOnceOwnerIsGone) {
    Runtime rt;
    Runtime::Scope scope(rt);
    Event<int> e;
    int runs = 0;
    auto owner = std::make_unique<Probe>();
    e.Subscribe(*owner, [&](int) { ++runs; });
    e.Raise(1);
    owner.reset();
    e.Raise(2);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(e.SubscriberCount(), 0u);
}

}
}
