// SPDX-License-Identifier: MIT
#include "AIEnemyFixture.h"
#include "enemies/EfItem.h"
#include "enemies/Parabola.h"

namespace enemies_test {
namespace {

// Runs enemies frame by frame on their attack timers and checks when they halt, fire, throw and
// walk on. An enemy is spawned between two blocks, given its periods and then initialised; the
// tests step the world and read its state flags. What was fired is read from the shared bullet
// pool, counted by kind. Periods in the tuning are in seconds and the expectations in frames, 60
// to the second.
class TimerTest : public EnemyTest {
protected:
    // An enemy pacing a corridor along x, the hero far off its cone.
    AIEnemy& Pacer(Enums::AiEnemyId id, const EnemyPropItem& tuning) {
        enemies->aiMoveBool = true;
        Block({-6, 0.5f, 0});
        Block({6, 0.5f, 0});
        AIEnemy& enemy = Spawn(id, {0, 0.5f, 0}, 90);
        // Three periods are taken from the tuning, while a moveSpeed set there is ignored in
        // favour of 0.5. The fields are written before Init, so whatever it derives from them uses
        // the test's values.
        enemy.enemyPropItem.longRangeAttTime = tuning.longRangeAttTime;
        enemy.enemyPropItem.throwTime = tuning.throwTime;
        enemy.enemyPropItem.explodeTime = tuning.explodeTime;
        enemy.enemyPropItem.moveSpeed = 0.5f;
        enemy.Init(0);
        return enemy;
    }
    int Count(int kind) const {
        int n = 0;
        // Entries of the pool's list can be null, so each is tested before its kind is read; the
        // condition adds 0 or 1.
        for (auto& b : bullets->itemList) n += b && b->index == kind;
        return n;
    }
};

TEST_F(TimerTest, Boss1HaltsAfterItsWalkingFramesFiresThreeShellsAndWalksOn) {
    EnemyPropItem tuning;
    tuning.longRangeAttTime = 5;
    AIEnemy& boss = Pacer(Enums::AiEnemyId::boss1, tuning);
    int walking = 0;
    // A period of 5 gives 5 * 60 = 300 walking frames; the limit of 600 ends the loop if the boss
    // does not halt.
    for (int i = 0; i < 600 && !boss.stopBool; ++i) {
        walking += boss.moveBoolIng;
        Step();
    }
    ASSERT_TRUE(boss.stopBool);
    // The turn that starts the leg ends inside a frame, which the boss already counts.
    EXPECT_NEAR(walking, 300, 1);
    for (int i = 0; i < 60 && Count(2) < 3; ++i) Step();
    // This must be an ASSERT, because the next line reads the front of the list, which an empty
    // list does not have.
    ASSERT_EQ(Count(2), 3);
    Parabola* first = bullets->itemList.front()->GetComponent<Parabola>();
    EXPECT_EQ(first->target, hero->moveObj->transform().position()) << "the first shell straight at the hero";
    const glm::vec3 halted = boss.transform().position();
    for (int i = 0; i < 150; ++i) Step();
    EXPECT_FALSE(boss.stopBool);
    Step(10);
    EXPECT_TRUE(boss.moveBoolIng);
    EXPECT_NE(boss.transform().position(), halted) << "walks on along its old leg";
}

TEST_F(TimerTest, ThrowersThrowOnlyWithAPeriod) {
    struct Case {
        float throwTime;
        bool throws;
    } cases[] = {{0, false}, {1, true}};
    for (const Case& c : cases) {
        // Empties the pool so that a grenade of the case before is not counted in this one.
        bullets->RestoreAll();
        EnemyPropItem tuning;
        tuning.throwTime = c.throwTime;
        tuning.explodeTime = 3;
        AIEnemy& enemy = Pacer(Enums::AiEnemyId::aiEnemy13, tuning);
        int thrown = 0;
        for (int i = 0; i < 120; ++i) {  // a throw after 60 walking frames, its end event 36 later
            Step();
            // The peak is kept, not the final count, since a grenade may leave the list before the
            // loop ends.
            thrown = std::max(thrown, Count(3));
        }
        EXPECT_EQ(thrown > 0, c.throws) << c.throwTime;
        if (c.throws) {
            EXPECT_FALSE(enemy.moveAttackBool) << "the throw's end event cleared it";
        }
        enemy.restore();
    }
}

TEST_F(TimerTest, Boss17BurstFiresOneVolleyMoreThanItsCountThenCountsAgain) {
    EnemyPropItem tuning;
    AIEnemy& boss = Pacer(Enums::AiEnemyId::boss17, tuning);
    // Two of the timers are put far past the 400 frames of the loop, which leaves the third to
    // fire after 60.
    boss.ai17AtkTime1 = 100000;
    boss.ai17AtkTime2 = 100000;
    boss.ai17AtkTime3 = 60;
    boss.ai17BombNum = 2;
    boss.ai17AtkTime3Num = 2;
    int bombs = 0, markers = 0;
    bool burst = false;
    for (int i = 0; i < 400; ++i) {
        const size_t before = bullets->itemList.size();
        Step();
        // Growth of the list alone is added up, so bombs leaving it do not lower the total. A
        // count of 2 gives 2 + 1 volleys of 2 bombs, 6 in all.
        if (bullets->itemList.size() > before) bombs += static_cast<int>(bullets->itemList.size() - before);
        // Latches that the burst has begun. The boss also walks with the flag down before it, so
        // without the latch the loop would break on an early walking frame.
        burst = burst || boss.ai17AtkTime3Bool;
        if (burst && !boss.ai17AtkTime3Bool && boss.moveBoolIng) break;  // turned back after the last
    }
    for (auto& e : effects->itemList) markers += e && e->index == 23;
    EXPECT_TRUE(burst);
    EXPECT_EQ(bombs, 6) << "three volleys of two";
    EXPECT_GE(markers, 2);
    EXPECT_LT(boss.longRangeAttTime2, 60) << "the cycle counts again from 0";
}

}  // namespace
}  // namespace enemies_test
