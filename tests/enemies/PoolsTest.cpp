// SPDX-License-Identifier: MIT
#include "HazardFixture.h"
#include "config/DatasInfo.h"
#include "enemies/AiBulletPool.h"
#include "enemies/EfPool.h"
#include "enemies/HazardLayers.h"
#include "enemies/ObstaclesPool.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/TextLabel.h"

namespace hazards_test {
namespace {

// Checks how pooled obstacles, effects and bullets are handed out, configured, timed and returned.
// PoolsTest uses the pools made by BuildPools, while BulletTest fills a bullet pool with a small
// template of its own. Time is counted in frames of 1/60 s through Step, so lifetimes are checked
// on the exact frame or close to it. Returned units stay alive in their pool, which lets tests go
// on reading a reference after the unit has left the active list.
class PoolsTest : public HazardTest {
protected:
    void SetUp() override {
        HazardTest::SetUp();
        BuildPools();
        obstacles = ObstaclesPool::instance();
        effects = EfPool::instance();
    }
    // Dereferences the result without a null check, so use it only with an index that has a
    // template; the test for bad indices calls CreateItem directly.
    EfItem& Effect(int index, engine::Transform* parent = nullptr, int number = 0, bool add = false,
                   const glm::vec3& at = glm::vec3(0.0f)) {
        return *effects->CreateItem(index, at, parent, number, add)->GetComponent<EfItem>();
    }
    // A hero volume that can be moved into an effect.
    void ArmHero(const glm::vec3& at) {
        // Each call adds another collider, so arm once per test and then move the hero through its
        // transform.
        hero.SetTag(game::HazardLayers::kPlayerTag);
        hero.transform().SetPosition(at);
        hero.AddComponent<engine::SphereCollider>(0.3f).SetIsTrigger(true);
    }
    ObstaclesPool* obstacles = nullptr;
    EfPool* effects = nullptr;
};

TEST_F(PoolsTest, UnitsAreReusedFirstInFirstOutAndPlacedLikeTheirMarker) {
    std::vector<engine::GameObject*> first;
    for (int i = 0; i < 3; ++i)
        first.push_back(obstacles->CreateItem(4, &Marker({1.5f * static_cast<float>(i), 0, 3}, 90, 1.2f), nullptr));
    EXPECT_EQ(obstacles->_name, "Pool_Obstacles4");
    EXPECT_EQ(obstacles->m_Pool->transform().parent(), &obstacles->transform());
    EXPECT_EQ(obstacles->itemList.size(), 3u);
    obstacles->RestoreAll();
    EXPECT_TRUE(obstacles->itemList.empty());
    for (engine::GameObject* go : first) EXPECT_FALSE(go->activeInHierarchy());

    engine::Transform& parent = Marker({0, 0, 0});
    std::vector<engine::GameObject*> again;
    for (int i = 0; i < 3; ++i) again.push_back(obstacles->CreateItem(4, &Marker({-3, 0, 9}, 180, 0.8f), &parent));
    // Compares pointers in order: the unit returned first is handed out first. A last-in,
    // first-out pool would give the same three reversed.
    EXPECT_EQ(again, first);
    // Still 3 after six requests, so the second round created nothing.
    EXPECT_EQ(obstacles->m_Pool->getList<Obstacles>().createdNum(), 3);
    engine::Transform& t = again[0]->transform();
    EXPECT_EQ(t.parent(), &parent);
    // The units were last used at other places with yaw 90 and scale 1.2; none of that may survive
    // into the new use.
    EXPECT_NEAR(glm::distance(t.position(), glm::vec3(-3, 0, 9)), 0.0f, 1e-4f);
    EXPECT_NEAR(t.localEulerAngles().y, 180.0f, 0.01f);
    EXPECT_NEAR(t.localScale().x, 0.8f, 1e-5f);
}

TEST_F(PoolsTest, AnIndexWithoutTemplateIsReportedAndGivesNothing) {
    // One index past the templates and one negative: each gives null, reports one error and leaves
    // the active list alone.
    EXPECT_EQ(obstacles->CreateItem(26, &Marker({0, 0, 0}), nullptr), nullptr);
    EXPECT_EQ(effects->CreateItem(-1, glm::vec3(0), nullptr, 0, false), nullptr);
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_TRUE(obstacles->itemList.empty());
}

TEST_F(PoolsTest, EffectsLeaveAfterTheirLifetime) {
    for (int index : {0, 9, 21}) {
        SCOPED_TRACE(index);
        EfItem& ef = Effect(index);
        // The lifetime is read from the unit itself, so the check is that it stays through allTime
        // - 1 frames and leaves on the next.
        const int life = ef.allTime;
        Step(life - 1);
        EXPECT_TRUE(effects->Holds(&ef));
        Step();
        EXPECT_FALSE(effects->Holds(&ef));
        EXPECT_EQ(ef.state().InPool, Pool_Type::Idle);
    }
    // Every index builds.
    for (int i = 0; i < game::HazardTemplates::kEffectCount; ++i)
        EXPECT_NE(effects->CreateItem(i, {}, nullptr, 0, false), nullptr) << i;
    effects->RestoreAll();
    EXPECT_TRUE(effects->itemList.empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(PoolsTest, AnEnemyNumberShowsWhiteOnItsAnchorAndFadesOut) {
    engine::GameObject& anchor = engine::GameObject::Create(world, "bloodLossParent");
    anchor.transform().SetPosition({1, 2, 3});
    EfItem& ef = Effect(5, &anchor.transform(), 37);
    ASSERT_TRUE(ef.bloodLossItem);
    EXPECT_EQ(ef.bloodLossItem->text, "-37");
    EXPECT_EQ(ef.bloodLossItem->color, glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(ef.transform().parent(), &anchor.transform());
    EXPECT_EQ(ef.transform().localPosition(), glm::vec3(0.0f));
    Step(14);
    EXPECT_FALSE(ef.fade().IsActive());
    Step();
    EXPECT_TRUE(ef.fade().IsActive());  // the fade starts on the 15th frame
    Step(28);
    EXPECT_TRUE(effects->Holds(&ef));
    // This is frame 45, 30 frames after the fade began. Frame 44 is left unchecked, which allows
    // for rounding in the fade's time.
    Step(2);
    EXPECT_FALSE(effects->Holds(&ef));  // gone half a second later
}

TEST_F(PoolsTest, ANumberReturnedMidFadeLivesItsNextUseInFull) {
    EfItem& first = Effect(5, &hero.transform(), 8);
    Step(20);  // fading
    ASSERT_TRUE(first.fade().IsActive());
    // Returning the unit has to stop its running fade; otherwise the fade would carry on into the
    // next use.
    effects->RestoreAll();
    Step(5);
    EfItem& again = Effect(5, &hero.transform(), 9);
    // Without the same unit coming back, the rest would prove nothing about a leftover fade.
    ASSERT_EQ(&again, &first);
    // The old fade was due about 45 frames after the first use began, some 20 frames into this
    // one. The new use itself lasts about 45, so at 40 the number must still be there.
    Step(40);  // the old fade would have ended it by now
    EXPECT_TRUE(effects->Holds(&again));
    EXPECT_EQ(again.bloodLossItem->text, "-9");
}

TEST_F(PoolsTest, HeroNumbersAreRedForDamageAndHealColoursForHeals) {
    auto& datas = engine::GameObject::Create(world, "DatasInfo").AddComponent<DatasInfo>();
    // Heals start with the first colour and fade to the second; damage uses its own reds and
    // ignores this list.
    datas.colorList = {glm::vec4(0, 1, 0, 1), glm::vec4(0, 1, 0, 0.1f)};
    EfItem& hurt = Effect(4, &hero.transform(), 12);
    EXPECT_EQ(hurt.bloodLossItem->text, "-12");
    EXPECT_EQ(hurt.bloodLossItem->color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(hurt.endColor, glm::vec4(1, 0, 0, 0.2f));
    EfItem& heal = Effect(4, &hero.transform(), 12, true);
    EXPECT_EQ(heal.bloodLossItem->text, "+12");
    EXPECT_EQ(heal.bloodLossItem->color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(heal.endColor, glm::vec4(0, 1, 0, 0.1f));
}

TEST_F(PoolsTest, AnExplosionHurtsOnceAndOnlyInItsFirstTenFrames) {
    ArmHero({10, 0, 0});
    // The blast starts with the hero out of reach, so the damage can only come from entering it
    // while its box is on.
    EfItem& early = Effect(9, nullptr, 30, false, {0, 0, 0});
    Step();
    hero.transform().SetPosition({0, 0.4f, 0});
    Step(5);
    EXPECT_EQ(Lost(), 30);
    // The box is already off after 6 frames, short of the ten-frame limit: the hit itself closed
    // it, which is what keeps the damage to once.
    EXPECT_FALSE(early.boxOn());

    hero.transform().SetPosition({10, 0, 0});
    Step();
    EfItem& late = Effect(9, nullptr, 30, false, {0, 0, 0});
    Step(10);
    EXPECT_FALSE(late.boxOn());
    hero.transform().SetPosition({0, 0.4f, 0});  // walks in on its 11th frame
    Step(5);
    // Expects 0 although 30 was lost above: Lost() counts from its previous reading.
    EXPECT_EQ(Lost(), 0);
}

TEST_F(PoolsTest, ASelfDestructBlastTakesAllOfTheHerosHealth) {
    SetBlood(140);
    // No Step follows, so the blast must act during creation rather than through a collision. The
    // number passed is 0, so the amount comes from the hero's health.
    Effect(22);
    EXPECT_EQ(Lost(), 140);
    EXPECT_TRUE(player.dieBool);
}

TEST_F(PoolsTest, ACoinBurstOfNothingCreatesNothing) {
    effects->Create(EfPool::kWorldCoin, {0, 0, 0}, 0, 50, [] {});
    EXPECT_TRUE(effects->itemList.empty());
}

// Fires shots along z from the origin at a hero standing 10 units away, both with trigger spheres,
// using a bullet template that has only what a hit needs.
class BulletTest : public HazardTest {
protected:
    void SetUp() override {
        HazardTest::SetUp();
        bullets = &MakeOwner<AiBulletPool>();
        bullets->itemPrefab.push_back({"Bullet", [](engine::GameObject& go) {
                                           auto& b = go.AddComponent<AiBullet>();
                                           go.SetLayer(game::HazardLayers::kEffect);
                                           auto& s = go.AddComponent<engine::SphereCollider>(0.15f);
                                           s.SetIsTrigger(true);
                                           // The bullet works through this reference to its
                                           // collider, so the template has to set it.
                                           b.box = &s;
                                       }});
        // Copies the one template so that kinds 0 to 4 can all be fired.
        bullets->itemPrefab.resize(5, bullets->itemPrefab[0]);
        hero.SetTag(game::HazardLayers::kPlayerTag);
        hero.AddComponent<engine::SphereCollider>(0.3f).SetIsTrigger(true);
        hero.transform().SetPosition({0, 0, 10});
    }
    AiBullet& Fire(int kind) {
        // The aim {5, 0, 5} and the values 3 and 9 differ from what a straight shot ends up with,
        // so a test can tell that they were replaced.
        return *bullets->CreateBullet(kind, &Marker({0, 0, 0}), {5, 0, 5}, 25, nullptr, 3, 9, true)
                    ->GetComponent<AiBullet>();
    }
    AiBulletPool* bullets = nullptr;
};

TEST_F(BulletTest, StraightShotsFlyAtTheAimAtFifteenWhateverTheCallerAsks) {
    AiBullet& shot = Fire(4);
    // The shot aims at the hero's position, not at the point passed in.
    EXPECT_EQ(shot.endV3, glm::vec3(0, 0, 10));
    EXPECT_FLOAT_EQ(shot.moveSpeed, 15);
    EXPECT_EQ(shot.explodeTime, 0);
    Step(20);
    // 20 frames at 15 units per second make 5 units.
    EXPECT_NEAR(shot.transform().position().z, 5.0f, 1e-3f);
    // The spheres touch when 0.3 + 0.15 remains, after 9.55 units or about 39 frames, so 40 in
    // total are enough.
    Step(20);
    EXPECT_EQ(Lost(), 25);
    EXPECT_FALSE(bullets->Holds(&shot));
}

TEST_F(BulletTest, StraightShotsHoldStillAndHurtNobodyWhilePaused) {
    AiBullet& shot = Fire(1);
    Step(20);
    const glm::vec3 at = shot.transform().position();
    player.stopBool = true;
    Step(200);  // longer than a shot lives
    EXPECT_EQ(shot.transform().position(), at);
    // The age must freeze with the position; otherwise the shot would run out during a long pause.
    EXPECT_EQ(shot.timeNum, 20);
    EXPECT_TRUE(bullets->Holds(&shot));
    hero.transform().SetPosition(at);  // even the hero walking into it is spared
    Step(5);
    EXPECT_EQ(Lost(), 0);
    player.stopBool = false;
    hero.transform().SetPosition({0, 0, 10});
    // With the 20 frames flown before the pause this makes 50, past the 39 or so needed to reach
    // the hero.
    Step(30);
    EXPECT_EQ(Lost(), 25);
}

TEST_F(BulletTest, TheHarmlessShotVanishesOnTheHeroAndAStrayOneAfterItsLifetime) {
    AiBullet& harmless = Fire(0);
    Step(45);
    EXPECT_EQ(Lost(), 0);
    // 45 frames are far below the 150 a shot lives, so it was the hero that ended it.
    EXPECT_FALSE(bullets->Holds(&harmless));

    hero.transform().SetPosition({0, 0, 100});  // out of reach: the shot times out first
    AiBullet& stray = Fire(4);
    // In 150 frames a shot covers 37.5 units, well short of the hero at 100. It must be held after
    // 149 and gone on the next.
    Step(149);
    EXPECT_TRUE(bullets->Holds(&stray));
    Step();
    EXPECT_FALSE(bullets->Holds(&stray));
}

}  // namespace
}  // namespace hazards_test
