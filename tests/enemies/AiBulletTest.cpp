// SPDX-License-Identifier: MIT
#include "AIEnemyFixture.h"
#include "enemies/EfItem.h"
#include "platform/physics/Rigidbody.h"

namespace enemies_test {
namespace {

// Throws grenades, bullets of kind 3, from a made-up hand and follows them to their end by fuse,
// by touch or after a slide. Each throw goes through the shared bullet pool, and a grenade counts
// as alive while that pool holds it. Damage is read from the hero's health or from the explosion
// effect in the effect pool. Fuses are in frames, so tests step to just before and just after the
// end.
class GrenadeTest : public EnemyTest {
protected:
    AiBullet& Throw(const glm::vec3& at, int fuse, bool front = false) {
        engine::GameObject& start = engine::GameObject::Create(world, "Hand");
        start.transform().SetPosition(at);
        // This position belongs to the pool, not to one grenade, so it is reset to give each throw
        // the same start.
        bullets->explosionPos = glm::vec3(0.0f);
        engine::GameObject* go = bullets->CreateBullet(3, &start.transform(), at, 40, nullptr, 10, fuse, front);
        // ASSERT cannot be used here, as it returns without a value and this method returns a
        // reference.
        EXPECT_NE(go, nullptr);
        return *go->GetComponent<AiBullet>();
    }
    int Effects(int index) const {
        int n = 0;
        for (auto& e : effects->itemList)
            if (e && e->index == index) ++n;
        return n;
    }
};

TEST_F(GrenadeTest, FuseHurtsOnlyWhenItsBlastConeSeesTheHero) {
    struct Case {
        glm::vec3 hero;
        float blood;
    } cases[] = {{{0.7f, 0, 0}, 960}, {{3, 0, 0}, 1000}};  // clear of its touch, inside or outside its cone
    for (const Case& c : cases) {
        // Health is refilled for each case, so a hit reads 1000 - 40 = 960 whatever the case
        // before did.
        hero->bloodVolume = 1000;
        PlaceHero(c.hero);
        AiBullet& grenade = Throw({0, 0.5f, 0}, 30);
        Step(29);
        EXPECT_TRUE(bullets->Holds(&grenade));
        EXPECT_FLOAT_EQ(hero->bloodVolume, 1000);
        Step(2);
        EXPECT_FALSE(bullets->Holds(&grenade)) << "gone when the fuse ends";
        EXPECT_FLOAT_EQ(hero->bloodVolume, c.blood);
        // At least one, not exactly one, since an effect of the case before may still be in the
        // list.
        EXPECT_GE(Effects(13), 1);
    }
}

TEST_F(GrenadeTest, ZeroFuseWaitsAndTouchBlastsWithTheExplosion) {
    AiBullet& grenade = Throw({0, 0.5f, 0}, 0);
    // 300 frames are five seconds, ten times the fuse of 30 used above, and a fuse of 0 must not
    // end the grenade in that time.
    Step(300);
    EXPECT_TRUE(bullets->Holds(&grenade));
    EXPECT_GE(grenade.transform().position().y, 0.0f) << "rests on the floor";
    EXPECT_NEAR(grenade.range->position().y, 0.03f, 1e-4f);
    // The grenade's body touching the hero's volume sets it off.
    hero->moveObj->GetComponentInChildren<PlayerTrigger>()->OnTriggerEnter(
        *grenade.mesh->gameObject().GetComponent<engine::SphereCollider>());
    EXPECT_FALSE(bullets->Holds(&grenade));
    ASSERT_EQ(Effects(9), 1);
    for (auto& e : effects->itemList) {
        if (e && e->index == 9) {
            // The effect carries the 40 that was given to the grenade in Throw.
            EXPECT_EQ(e->bloodNum, 40);
        }
    }
}

TEST_F(GrenadeTest, SlidingGrenadeDropsWhereTheHeroStood) {
    PlaceHero({2, 0, 0});
    AiBullet& grenade = Throw({0, 0.5f, 0}, 0, true);
    // While it slides the body is kinematic, so gravity does not pull it down before it reaches
    // the target.
    EXPECT_TRUE(grenade.rig->isKinematic());
    PlaceHero({9, 0, 9});  // the target stays where the hero was
    Step(60);
    EXPECT_FALSE(grenade.front);
    // It ends about 0.2 short of the hero's old place at x = 2; following the hero would have
    // taken it towards x = 9.
    EXPECT_NEAR(grenade.transform().position().x, 1.8f, 0.1f);
    EXPECT_LT(grenade.transform().position().y, 0.2f) << "dropped to the floor";
}

TEST_F(GrenadeTest, PauseStopsTheFuse) {
    hero->stopBool = true;  // the pause dialog is up
    AiBullet& grenade = Throw({0, 0.5f, 0}, 10);
    // 40 frames are four times the fuse, so the grenade would be gone if paused frames counted.
    // After the pause, 12 frames cover the whole fuse of 10.
    Step(40);
    EXPECT_TRUE(bullets->Holds(&grenade));
    hero->stopBool = false;
    Step(12);
    EXPECT_FALSE(bullets->Holds(&grenade));
}

}  // namespace
}  // namespace enemies_test
