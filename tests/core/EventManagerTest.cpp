// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/EventManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace {

// A listener whose member operations record what they were called with.
struct Listener {
    std::vector<std::string> calls;
    void OnPlain() { calls.push_back("plain"); }
    void OnOther() { calls.push_back("other"); }
    void OnInt(int v) { calls.push_back("int " + std::to_string(v)); }
    void OnPair(int v, const std::string& s) { calls.push_back("pair " + std::to_string(v) + s); }
    int Twice(int v) { return 2 * v; }
    bool Yes() { return true; }
};

// A plain function has no receiver to record into, so its calls are counted in a global, which the
// test using it sets to zero first.
int g_freeCalls = 0;
void FreeFunction() { ++g_freeCalls; }

// Gives each test a new bus in its own world, two listeners of the same type to tell receivers
// apart, and a log capture, since the bus reports misuse through the log.
class EventManagerTest : public ::testing::Test {
protected:
    engine::World world;
    // The reference is to a component living in world, so world has to be declared, and so
    // constructed, before it.
    EventManager& bus = engine::GameObject::Create("EventManager").AddComponent<EventManager>();
    coretest::LogCapture log;
    Listener a, b;
    static constexpr EventKey kKey = EventKey::EventLanguageChange;
};

TEST_F(EventManagerTest, ChainRunsInOrderOfAddingAndTwiceAddedRunsTwice) {
    EXPECT_EQ(EventManager::instance(), &bus);
    bus.AddEvent(kKey, CallBack<>(&a, &Listener::OnPlain));
    bus.AddEvent(kKey, CallBack<>(&b, &Listener::OnOther));
    bus.AddEvent(kKey, CallBack<>(&a, &Listener::OnPlain));
    bus.AddEvent(kKey, CallBack<>(&FreeFunction));
    g_freeCalls = 0;
    bus.TriggerEvent(kKey);
    EXPECT_EQ(a.calls, (std::vector<std::string>{"plain", "plain"}));
    EXPECT_EQ(b.calls, (std::vector<std::string>{"other"}));
    EXPECT_EQ(g_freeCalls, 1);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(EventManagerTest, ArgumentsReachEveryShape) {
    bus.AddEvent(EventKey::EventNone, CallBack<int>(&a, &Listener::OnInt));
    // OnPair takes its string by const reference although the shape says std::string: the shape is
    // fixed by the CallBack type, not by the exact signature of the operation.
    bus.AddEvent(kKey, CallBack<int, std::string>(&a, &Listener::OnPair));
    bus.TriggerEvent(EventKey::EventNone, 7);
    // The types are spelled out because the literal "x" would otherwise be deduced as a character
    // pointer, which is not the shape of the chain.
    bus.TriggerEvent<int, std::string>(kKey, 3, "x");
    EXPECT_EQ(a.calls, (std::vector<std::string>{"int 7", "pair 3x"}));

    // Result shapes give the last callback's result.
    bus.AddEvent(EventKey::EventLoadAssetBundle, CallBackR<int, int>(&a, &Listener::Twice));
    bus.AddEvent(EventKey::EventLoadAssetBundle, CallBackR<int, int>([](int v) { return v + 100; }));
    // Twice would give 10, but the lambda added after it gives 5 + 100 = 105.
    EXPECT_EQ(bus.TriggerEventR<int>(EventKey::EventLoadAssetBundle, 5), 105);
    bus.AddEvent(EventKey::EventUpdateLoadProgress, CallBackR<bool>(&a, &Listener::Yes));
    EXPECT_TRUE(bus.TriggerEventR<bool>(EventKey::EventUpdateLoadProgress));
    EXPECT_TRUE(log.lines.empty());
}

// The first callback added fixes the shape of a key's chain. Adding or removing one of another
// shape is logged as an error, naming the shape required, and leaves the chain as it was.
TEST_F(EventManagerTest, CallbackOfAnotherShapeIsRefusedAndTheChainKept) {
    bus.AddEvent(kKey, CallBack<int>(&a, &Listener::OnInt));
    bus.AddEvent(kKey, CallBack<>(&a, &Listener::OnPlain));
    EXPECT_EQ(log.errors, (std::vector<std::string>{"callBack type is error: type mustCallBack<int>"}));
    EXPECT_EQ(bus.CountOf(kKey), 1u);
    bus.TriggerEvent(kKey, 1);
    EXPECT_EQ(a.calls, (std::vector<std::string>{"int 1"}));

    log.Clear();
    bus.DelEvent(kKey, CallBackR<int, int>(&a, &Listener::Twice));
    EXPECT_EQ(log.errors, (std::vector<std::string>{"callBack type is error: type mustCallBack<int>"}));
    EXPECT_EQ(bus.CountOf(kKey), 1u);

    // Triggering with other arguments finds no chain of that shape.
    log.Clear();
    bus.TriggerEvent(kKey, std::string("no"));
    // With no chain of the asked shape, a trigger with a result returns a default value, 0 for
    // int, and logs the same error as the one without.
    EXPECT_EQ(bus.TriggerEventR<int>(kKey, 1), 0);
    EXPECT_EQ(log.errors, (std::vector<std::string>{"this event list is null:EventLanguageChange",
                                                    "this event list is null:EventLanguageChange"}));
}

TEST_F(EventManagerTest, RemovalTakesTheLastEqualCallbackAndEmptiesTheKey) {
    bus.AddEvent(kKey, CallBack<>(&a, &Listener::OnPlain));
    bus.AddEvent(kKey, CallBack<>(&b, &Listener::OnPlain));
    bus.AddEvent(kKey, CallBack<>(&a, &Listener::OnPlain));
    // Equal means same receiver and same operation; a fresh lambda equals nothing added.
    bus.DelEvent(kKey, CallBack<>([] {}));
    // The receiver matches but the operation does not, so nothing is removed. A removal that finds
    // no equal callback logs nothing, which the empty log further down confirms.
    bus.DelEvent(kKey, CallBack<>(&a, &Listener::OnOther));
    EXPECT_EQ(bus.CountOf(kKey), 3u);
    // The chain is a, b, a; taking the last equal one leaves a, b, so each listener is called once
    // by the next trigger.
    bus.DelEvent(kKey, CallBack<>(&a, &Listener::OnPlain));
    EXPECT_EQ(bus.CountOf(kKey), 2u);
    bus.TriggerEvent(kKey);
    EXPECT_EQ(a.calls.size(), 1u);
    EXPECT_EQ(b.calls.size(), 1u);

    // The callback is kept in a variable because removal needs the same callable; writing the
    // lambda out again would make one that equals nothing in the chain.
    const CallBack<> kept([&] { a.calls.push_back("lambda"); });
    bus.AddEvent(kKey, kept);
    bus.DelEvent(kKey, kept);  // a copy of the same callable is equal
    bus.DelEvent(kKey, CallBack<>(&a, &Listener::OnPlain));
    bus.DelEvent(kKey, CallBack<>(&b, &Listener::OnPlain));
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(bus.HasEntry(kKey));  // the key keeps an empty entry

    // The empty entry makes the difference: a trigger or removal on this key now logs an error,
    // while a trigger on a key never used stays silent.
    bus.TriggerEvent(kKey);
    bus.DelEvent(kKey, CallBack<>(&a, &Listener::OnPlain));
    EXPECT_EQ(log.errors, (std::vector<std::string>{"this event list is null:EventLanguageChange",
                                                    "this event list is null:EventLanguageChange"}));
    // After emptying, a callback of any shape may start the chain again.
    bus.AddEvent(kKey, CallBack<int>(&a, &Listener::OnInt));
    EXPECT_EQ(bus.CountOf(kKey), 1u);
}

// Triggering an event nobody has ever listened to is normal and returns the default result.
// Removing from such a key is an error, with a text of its own that differs from the one for an
// emptied chain.
TEST_F(EventManagerTest, KeysNeverUsedAreSilentOnTriggerButReportedOnRemoval) {
    bus.TriggerEvent(EventKey::EventNone);
    EXPECT_EQ(bus.TriggerEventR<int>(EventKey::EventNone, 3), 0);
    EXPECT_TRUE(log.lines.empty());
    bus.DelEvent(EventKey::EventNone, CallBack<>(&a, &Listener::OnPlain));
    EXPECT_EQ(log.errors, (std::vector<std::string>{"not find this type:EventNone"}));
}

TEST_F(EventManagerTest, ACallbackMayChangeTheChainWhileItRuns) {
    int later = 0;
    const CallBack<> second([&] { ++later; });
    // The first callback removes the second while the chain is being run, so the trigger must not
    // walk the list that is being changed.
    bus.AddEvent(kKey, CallBack<>([&] { bus.DelEvent(kKey, second); }));
    bus.AddEvent(kKey, second);
    bus.TriggerEvent(kKey);  // the chain as it was when triggered runs whole
    EXPECT_EQ(later, 1);
    // By now only the first callback is left. Its removal finds nothing to take, and later stays
    // at 1.
    bus.TriggerEvent(kKey);
    EXPECT_EQ(later, 1);
}

// These names end up in the errors about a wrong shape, so their spelling is part of the log text.
// A CallBack without arguments has no angle brackets.
TEST(CallBackTest, ShapeNames) {
    EXPECT_EQ(CallBack<>::ShapeName(), "CallBack");
    // The extra parentheses keep the macro from splitting its arguments at the commas between the
    // template arguments.
    EXPECT_EQ((CallBack<int, float, std::string>::ShapeName()), "CallBack<int, float, std::string>");
    EXPECT_EQ(CallBackR<bool>::ShapeName(), "CallBackR<bool>");
    EXPECT_EQ((CallBackR<int, double, bool>::ShapeName()), "CallBackR<int, double, bool>");
    EXPECT_EQ((CallBackR<int, int, int, long>::ShapeName()), "CallBackR<int, int, int, long>");
}

}  // namespace
