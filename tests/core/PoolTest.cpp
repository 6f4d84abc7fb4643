// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "core/CompUtil.h"
#include "core/Pool_Comp.h"
#include "core/Pooled_BehaviorUnit.h"
#include "core/Singletons.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/World.h"

namespace {
using engine::GameObject;

// A pooled unit that notes its initialisation phases.
class TestUnit : public Pooled_BehaviorUnit {
public:
    // Counters rather than flags, so a phase that ran twice shows up as 2 instead of passing as
    // done.
    int firsts = 0, seconds = 0;
    // Starts at NothingInited, so a later reading of FirstInited can only come from OnInitSecond
    // having run.
    InitState stateWhenSecond = InitState::NothingInited;

protected:
    void OnInitFirst() override { ++firsts; }
    void OnInitSecond() override {
        ++seconds;
        // Taken inside the hook because the state moves on afterwards: the tests expect
        // FirstInited here and SecondInited once initialisation is over.
        stateWhenSecond = m_initState;
    }
};
// Adds nothing to its base. Its distinct type is the point: it asks the pool for a list that was
// given no template.
class OtherUnit : public Pooled_BehaviorUnit {};

class PoolTest : public ::testing::Test {
protected:
    Pool_Comp& MakePool() {
        Pool_Comp* pool = Singletons::Get<Pool_Comp>("Pool_" + enemy.name);
        // Must come before the first take of a TestUnit. With the template, units are named
        // "Enemy(Clone)_0" and so on; a list without one names them after the type.
        pool->getList<TestUnit>().setTemplate(enemy);
        return *pool;
    }
    std::vector<std::string> Names(const std::vector<TestUnit*>& units) {
        std::vector<std::string> names;
        for (TestUnit* u : units) names.push_back(u->gameObject().name());
        return names;
    }

    engine::World world;
    engine::Prefab enemy{"Enemy", [](GameObject& go) { go.AddComponent<TestUnit>(); }};
};

TEST_F(PoolTest, PoolHasWorkAndIdleNodesFromTheStart) {
    Pool_Comp& pool = MakePool();
    EXPECT_EQ(pool.gameObject().name(), "Pool_Enemy");
    ASSERT_NE(pool.work(), nullptr);
    ASSERT_NE(pool.idle(), nullptr);
    EXPECT_EQ(pool.work()->gameObject().name(), "work");
    EXPECT_EQ(pool.idle()->gameObject().name(), "idle");
    EXPECT_TRUE(pool.work()->gameObject().activeSelf());
    EXPECT_FALSE(pool.idle()->gameObject().activeSelf());
    // Asking by the literal name must find the pool made from "Pool_" plus the prefab's name, not
    // build a second one.
    EXPECT_EQ(Singletons::Get<Pool_Comp>("Pool_Enemy"), &pool);
}

TEST_F(PoolTest, NewUnitsAreNamedInOrderAndFullyInitialised) {
    Pool_Comp& pool = MakePool();
    std::vector<TestUnit*> units;
    for (int i = 0; i < 3; ++i) units.push_back(pool.takeUnit<TestUnit>());
    EXPECT_EQ(Names(units), (std::vector<std::string>{"Enemy(Clone)_0", "Enemy(Clone)_1", "Enemy(Clone)_2"}));
    for (TestUnit* u : units) {
        EXPECT_EQ(u->initState(), InitState::SecondInited);
        EXPECT_EQ(u->firsts, 1);
        EXPECT_EQ(u->seconds, 1);
        // During its second phase the unit still reports the first as the last one finished, so
        // code in OnInitSecond can't rely on SecondInited.
        EXPECT_EQ(u->stateWhenSecond, InitState::FirstInited);
        EXPECT_EQ(u->state().InPool, Pool_Type::Work);
        EXPECT_EQ(u->transform().parent(), pool.work());
        EXPECT_TRUE(u->gameObject().activeInHierarchy());
    }
    world.Step();  // the first run does not initialise again
    EXPECT_EQ(units[0]->seconds, 1);
    EXPECT_EQ(pool.getList<TestUnit>().createdNum(), 3);
}

TEST_F(PoolTest, IdleUnitsAreReusedFirstInFirstOut) {
    Pool_Comp& pool = MakePool();
    std::vector<TestUnit*> units;
    for (int i = 0; i < 3; ++i) units.push_back(pool.takeUnit<TestUnit>());
    // The return order 1, 0, 2 tells the possible policies apart: last in, first out would hand
    // back 2, 0, 1, and creation order would give 0, 1, 2.
    for (int i : {1, 0, 2}) units[static_cast<size_t>(i)]->restore();
    for (TestUnit* u : units) {
        EXPECT_EQ(u->state().InPool, Pool_Type::Idle);
        EXPECT_EQ(u->transform().parent(), pool.idle());
        EXPECT_FALSE(u->gameObject().activeInHierarchy());
    }
    std::vector<TestUnit*> again;
    for (int i = 0; i < 3; ++i) again.push_back(pool.takeUnit<TestUnit>());
    EXPECT_EQ(again, (std::vector<TestUnit*>{units[1], units[0], units[2]}));
    // Still 3 after six takes, so the second three made nothing new.
    EXPECT_EQ(pool.getList<TestUnit>().createdNum(), 3);
    EXPECT_EQ(again[0]->transform().parent(), pool.work());
    // A fourth take makes a new unit with the next number.
    EXPECT_EQ(pool.takeUnit<TestUnit>()->gameObject().name(), "Enemy(Clone)_3");
}

// Long runs of takes and returns, as effects and bullets make: the order stays first in,
// first out and no unit is made while an idle one waits.
TEST_F(PoolTest, TheIdleQueueKeepsItsOrderOverManyTakesAndReturns) {
    Pool_Comp& pool = MakePool();
    std::deque<TestUnit*> model;
    std::vector<TestUnit*> out;
    // Five units are enough for the largest round below, which takes four, so the model is never
    // empty when its front is read and no sixth unit is needed.
    for (int i = 0; i < 5; ++i) out.push_back(pool.takeUnit<TestUnit>());
    for (TestUnit* u : out) {
        u->restore();
        model.push_back(u);
    }
    out.clear();
    for (int round = 0; round < 200; ++round) {
        // Gives 1, 2, 3, 4 and then 1 again. The uneven batch sizes, together with the reversed
        // returns, keep shuffling the queue.
        const size_t takes = static_cast<size_t>(round % 4) + 1;
        for (size_t k = 0; k < takes; ++k) {
            // An assertion that stops the test, since after one mismatch the model and the pool
            // would disagree in the rounds that follow too.
            ASSERT_EQ(pool.takeUnit<TestUnit>(), model.front()) << "round " << round;
            out.push_back(model.front());
            model.pop_front();
        }
        // Returned newest first, so the queue's order keeps changing.
        while (!out.empty()) {
            out.back()->restore();
            model.push_back(out.back());
            out.pop_back();
        }
        // All units are back at the end of a round, so both queues hold five.
        ASSERT_EQ(pool.getList<TestUnit>().idleCount(), model.size());
    }
    EXPECT_EQ(pool.getList<TestUnit>().createdNum(), 5);
}

TEST_F(PoolTest, RestoringTwiceOrWithoutAPoolChangesNothing) {
    Pool_Comp& pool = MakePool();
    TestUnit* unit = pool.takeUnit<TestUnit>();
    unit->restore();
    // A second entry in the idle queue would let two later takes receive the same unit, so the
    // repeated call must leave the count at 1.
    unit->restore();
    auto& list = pool.getList<TestUnit>();
    EXPECT_EQ(list.idleCount(), 1u);
    EXPECT_EQ(list.workCount(), 0u);

    // Built directly on a new object, so no pool list knows it. Restoring it still leaves it
    // marked Idle, but must not add it to the list of its type.
    TestUnit& stray = GameObject::Create("stray").AddComponent<TestUnit>();
    stray.restore();
    EXPECT_EQ(stray.state().InPool, Pool_Type::Idle);
    EXPECT_EQ(list.idleCount(), 1u);
}

TEST_F(PoolTest, UnitTypesHaveTheirOwnListsAndUnitsWithoutTemplateAreNamedAfterTheType) {
    Pool_Comp& pool = MakePool();
    OtherUnit* other = pool.takeUnit<OtherUnit>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->gameObject().name(), "OtherUnit_0");
    // Numbering is per list: the OtherUnit already took number 0 in its own, yet the first
    // TestUnit is 0 as well.
    EXPECT_EQ(pool.takeUnit<TestUnit>()->gameObject().name(), "Enemy(Clone)_0");
    other->restore();
    EXPECT_EQ(pool.getList<OtherUnit>().idleCount(), 1u);
    EXPECT_EQ(pool.getList<TestUnit>().idleCount(), 0u);
}

TEST_F(PoolTest, AUnitDestroyedFromOutsideIsNotHandedOutAgain) {
    Pool_Comp& pool = MakePool();
    TestUnit* unit = pool.takeUnit<TestUnit>();
    unit->restore();
    // The unit is idle and still queued when its object goes. After the step the old pointer must
    // not be used, so the test judges only by the next unit's name.
    world.Destroy(&unit->gameObject());
    world.Step();
    TestUnit* next = pool.takeUnit<TestUnit>();
    ASSERT_NE(next, nullptr);
    // The suffix 1 shows that a new unit was made and that the destroyed unit's number was not
    // given out again.
    EXPECT_EQ(next->gameObject().name(), "Enemy(Clone)_1");
}

TEST(CompUtilTest, CreateResetsThePlacementUnderItsParent) {
    engine::World world;
    engine::Transform& parent = GameObject::Create("parent").transform();
    // Position, scale and rotation are all set away from their defaults. A child that kept its
    // world placement while being parented would end up with local values that undo these, not
    // with zero, one and identity.
    parent.SetLocalPosition({1, 2, 3});
    parent.SetLocalScale({2, 2, 2});
    parent.SetLocalEulerAngles({0, 90, 0});
    engine::Transform& child = CompUtil::Create(&parent, "child");
    EXPECT_EQ(child.gameObject().name(), "child");
    EXPECT_EQ(child.parent(), &parent);
    EXPECT_EQ(child.localPosition(), glm::vec3(0));
    EXPECT_EQ(child.localScale(), glm::vec3(1));
    EXPECT_EQ(child.localRotation(), glm::quat(1, 0, 0, 0));
    // A null parent is accepted and gives an object at the top of the scene.
    EXPECT_EQ(CompUtil::Create(nullptr, "root").parent(), nullptr);
}

}  // namespace
