// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BaseBehavior.h"
#include "core/MonoSingleton.h"
#include "core/MultiKeyDictionary.h"
#include "core/Singletons.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace {
using engine::GameObject;

class Manager : public MonoSingleton<Manager> {
public:
    Manager* seenInAwake = nullptr;
    // Stores what instance() returns at this moment, which shows whether registration came before
    // or after the class's own Awake.
    void Awake() override { seenInAwake = instance(); }
};

TEST(MonoSingletonTest, InstanceIsTheLastCreatedAndItsRootSurvivesSceneLoads) {
    engine::World world;
    // The scene builds nothing, so whatever is found after loading it has survived and was not
    // made anew.
    world.RegisterScene("Game", [](engine::World&) {});
    GameObject& root = GameObject::Create("Managers");
    // Placed under a parent on purpose: surviving the load has to cover the root, as
    // "Managers/first" is looked up through it afterwards.
    Manager& first = GameObject::Create("first", &root.transform()).AddComponent<Manager>();
    EXPECT_EQ(Manager::instance(), &first);
    EXPECT_EQ(first.seenInAwake, &first);  // registered before the class's own Awake
    Manager& second = GameObject::Create("second").AddComponent<Manager>();
    EXPECT_EQ(Manager::instance(), &second);

    world.LoadSceneNow("Game");
    EXPECT_EQ(GameObject::Find("Managers/first"), &first.gameObject());
    EXPECT_EQ(Manager::instance(), &second);

    world.DestroyImmediate(second.gameObject());
    // Null although the first manager is still alive: the slot doesn't fall back to an earlier
    // instance.
    EXPECT_EQ(Manager::instance(), nullptr);
}

TEST(MonoSingletonTest, FlaggedObjectGoesWithItsScene) {
    engine::World world;
    world.RegisterScene("Game", [](engine::World&) {});
    GameObject& go = GameObject::Create("scoped");
    // Kept inactive so that Awake waits. The flag has to be set before activation, because on an
    // active object Awake would already have run inside AddComponent.
    go.SetActive(false);
    Manager& manager = go.AddComponent<Manager>();
    manager._isDestory = true;
    go.SetActive(true);
    EXPECT_EQ(Manager::instance(), &manager);
    world.LoadSceneNow("Game");
    EXPECT_EQ(Manager::instance(), nullptr);
}

// Records its phases, in order.
class Phased : public BaseBehavior {
public:
    std::vector<std::string> calls;

protected:
    void OnInitFirst() override { calls.push_back("first"); }
    void OnInitSecond() override { calls.push_back("second"); }
    void OnUpdate() override { calls.push_back("update"); }
};

TEST(BaseBehaviorTest, EachPhaseRunsOnceWhicheverComesFirst) {
    using Calls = std::vector<std::string>;
    engine::World world;

    Phased& normal = GameObject::Create("normal").AddComponent<Phased>();
    // The first phase is complete as soon as the component is added to an active object; the
    // second waits for the first step.
    EXPECT_EQ(normal.initState(), InitState::FirstInited);
    EXPECT_EQ(normal.calls, Calls{"first"});
    world.Step();
    world.Step();
    // Two steps give two updates, so the second phase and the first update share a frame.
    EXPECT_EQ(normal.calls, (Calls{"first", "second", "update", "update"}));

    // An explicit DoInit before the object ever runs: later creation and first run add nothing.
    GameObject& early = GameObject::Create("early");
    early.SetActive(false);
    Phased& ahead = early.AddComponent<Phased>();
    // One call takes the object through both phases in order, even though it is inactive.
    ahead.DoInit(InitState::SecondInited);
    EXPECT_EQ(ahead.calls, (Calls{"first", "second"}));
    early.SetActive(true);
    world.Step();
    EXPECT_EQ(ahead.calls, (Calls{"first", "second", "update"}));

    // DoInit never goes back, and a lower target does nothing.
    ahead.DoInit(InitState::FirstInited);
    ahead.DoInit(InitState::NothingInited);
    EXPECT_EQ(ahead.initState(), InitState::SecondInited);
    // Still first, second and one update: neither lower target ran a phase again.
    EXPECT_EQ(ahead.calls.size(), 3u);
}

TEST(BaseBehaviorTest, NoUpdateBeforeTheSecondPhase) {
    engine::World world;
    GameObject& go = GameObject::Create("go");
    go.SetActive(false);
    Phased& p = go.AddComponent<Phased>();
    // The object is inactive, so only these direct calls reach Update and the test controls what
    // comes before them.
    p.Update();  // the frame hook on its own, before any phase
    EXPECT_TRUE(p.calls.empty());
    p.DoInit(InitState::FirstInited);
    p.Update();
    // The first phase alone is not enough; OnUpdate is held back until the second is done.
    EXPECT_EQ(p.calls, std::vector<std::string>{"first"});
}

class Registered : public BaseBehavior {};
class OtherRegistered : public BaseBehavior {};

TEST(SingletonsTest, GetMakesOneNamedObjectPerNameAndReplacesStaleEntries) {
    engine::World world;
    Registered* made = Singletons::Get<Registered>("Pool_Test");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "Pool_Test");
    EXPECT_EQ(made->transform().parent(), nullptr);
    EXPECT_EQ(Singletons::Get<Registered>("Pool_Test"), made);
    // A name taken by one type gives null for another, so callers must check the result when names
    // may clash.
    EXPECT_EQ(Singletons::Get<OtherRegistered>("Pool_Test"), nullptr);  // another type

    // Destroyed by other means: the next Get makes a new one.
    world.Destroy(&made->gameObject());
    // After this step the old pointer is dead. The new object is judged by its name, since it
    // could be given the same address.
    world.Step();
    Registered* remade = Singletons::Get<Registered>("Pool_Test");
    ASSERT_NE(remade, nullptr);
    EXPECT_EQ(remade->gameObject().name(), "Pool_Test");

    Singletons::Get<Registered>("Pool_Other");
    Singletons::Clear();
    // Looked up without a step in between, so Clear has to remove the objects at once rather than
    // at the end of a frame.
    EXPECT_EQ(GameObject::Find("Pool_Test"), nullptr);
    EXPECT_EQ(GameObject::Find("Pool_Other"), nullptr);
    Singletons::Destroy("never-made");  // nothing to do
}

TEST(MultiKeyDictionaryTest, IndexingMakesTheInnerMap) {
    MultiKeyDictionary<int, std::string, float> table;
    EXPECT_FALSE(table.ContainsKey(1, "a"));
    EXPECT_FALSE(table.ContainsKey(1));
    table[1]["a"] = 2.5f;
    EXPECT_TRUE(table.ContainsKey(1, "a"));
    EXPECT_FALSE(table.ContainsKey(1, "b"));
    // Merely reading table[2] creates its empty inner map, which is why the next line finds key 2.
    // Use ContainsKey to look without adding.
    EXPECT_TRUE(table[2].empty());
    EXPECT_TRUE(table.ContainsKey(2));
    EXPECT_FLOAT_EQ(table[1]["a"], 2.5f);
}

}  // namespace
