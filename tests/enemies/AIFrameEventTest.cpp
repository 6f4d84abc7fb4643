// SPDX-License-Identifier: MIT
#include "AIEnemyFixture.h"
#include "core/EnumNames.h"
#include "enemies/AIFrameEvent.h"
#include "platform/anim/Animator.h"
#include "platform/render/ParticleSystem.h"

namespace enemies_test {
namespace {

// Calls the animation events of spawned enemies by hand and checks what each does at once, with no
// frames stepped in the tests themselves. The event receiver sits on the object that carries the
// enemy's animator, so it is fetched through aiAnim. Its calls reach the hero's health, the boss's
// fire effects, the shared bullet pool and the enemy's attack flag.
TEST_F(EnemyTest, Boss2DealsHalfItsAttackPerEventAndFiresTwiceEverySecond) {
    AIEnemy& boss = Spawn(Enums::AiEnemyId::boss2, {0, 0.5f, 0}, 45, 500, 30);
    auto* events = boss.aiAnim->gameObject().GetComponent<AIFrameEvent>();
    ASSERT_NE(events, nullptr);
    ASSERT_NE(boss.atkFire2, nullptr);
    // Each event takes half of the attack of 30, so health runs 1000 - 15 = 985, then 970 and 955.
    // The second fire shows on every other event, here the middle one.
    const struct {
        float blood;
        bool secondFire;
    } beats[] = {{985, false}, {970, true}, {955, false}};
    for (const auto& beat : beats) {
        // Switched off before each event, so that finding it active afterwards can only come from
        // that event.
        boss.atkFire2->gameObject().SetActive(false);
        events->Atk();
        EXPECT_FLOAT_EQ(hero->bloodVolume, beat.blood);
        EXPECT_EQ(boss.atkFire2->gameObject().activeSelf(), beat.secondFire);
        EXPECT_TRUE(boss.boss01Fire->gameObject().activeSelf());
    }
}

TEST_F(EnemyTest, ShotEventsFollowTheKindCopiedAtEnable) {
    struct Case {
        Enums::AiEnemyId id;
        int first, second;  // bullet kinds of StartCreatBullet and CreatBullet; -1 none
    } cases[] = {
        {Enums::AiEnemyId::aiEnemy1, 0, 1}, {Enums::AiEnemyId::aiEnemy5, 4, 4}, {Enums::AiEnemyId::aiEnemy14, -1, -1}};
    for (const Case& c : cases) {
        AIEnemy& enemy = Spawn(c.id, {0, 0.5f, 0});
        auto* events = enemy.aiAnim->gameObject().GetComponent<AIFrameEvent>();
        // Cleared after the spawn and before the events, so the list holds just what these two
        // calls create.
        bullets->RestoreAll();
        events->StartCreatBullet();
        events->CreatBullet();
        std::vector<int> kinds;
        for (auto& b : bullets->itemList)
            if (b) kinds.push_back(b->index);
        std::vector<int> expected;
        // A first kind of -1 leaves the expected list empty, so neither event may create a bullet.
        if (c.first >= 0) expected = {c.first, c.second};
        // Comparing whole vectors checks number and order too: aiEnemy1 must give 0 and then 1.
        EXPECT_EQ(kinds, expected) << game::EnumName(c.id);
        enemy.restore();
    }
}

TEST_F(EnemyTest, AttackBackEndsTheAttackOnlyWhenTheHeroIsGone) {
    AIEnemy& enemy = Spawn(Enums::AiEnemyId::aiEnemy13, {0, 0.5f, 0});
    auto* events = enemy.aiAnim->gameObject().GetComponent<AIFrameEvent>();
    enemy.attackBool = true;
    enemy.testPlayerBool = true;
    events->AttackBack();
    EXPECT_TRUE(enemy.attackBool);
    // With the hero no longer seen, the tutorial step alone decides: 2 keeps the attack flag, 4
    // lets it be cleared.
    enemy.testPlayerBool = false;
    AppData::instance().teaching = 2;
    events->AttackBack();
    EXPECT_TRUE(enemy.attackBool) << "the tutorial's second step holds the attack";
    AppData::instance().teaching = 4;
    events->AttackBack();
    EXPECT_FALSE(enemy.attackBool);
}

}  // namespace
}  // namespace enemies_test
