// SPDX-License-Identifier: MIT
#include "AIEnemyFixture.h"
#include "core/EnumNames.h"
#include "enemies/OtherItem.h"

namespace enemies_test {
namespace {

struct FanCase {
    float angle;
    int rays;
    float first, last;
};

class RayLoop : public ::testing::TestWithParam<FanCase> {};

TEST_P(RayLoop, RaysRunFromMinusHalfToHalf) {
    const FanCase c = GetParam();
    const std::vector<float> angles = MyEnemyVision::RayAngles(c.angle, 60);
    ASSERT_EQ(static_cast<int>(angles.size()), c.rays);
    EXPECT_NEAR(angles.front(), c.first, 1e-3f);
    EXPECT_NEAR(angles.back(), c.last, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Fans, RayLoop,
                         ::testing::Values(FanCase{35, 62, -18, -18 + 61 * (35.0f / 60)},  // 17.5 rounds to 18
                                           FanCase{45, 59, -22, 21.5f},                    // 22.5 rounds to the even 22
                                           FanCase{30, 61, -15, 15}, FanCase{0.5f, 1, 0, 0},
                                           // half rounds to 0 with a step above the floor: one ray
                                           FanCase{0.8f, 1, 0, 0}, FanCase{1.0f, 1, 0, 0}, FanCase{0.6f, 1, 0, 0}));

TEST_F(EnemyTest, HeroConeStrikesAnEnemyOncePerLanding) {
    auto& coneObject = engine::GameObject::Create(world, "MyEnemyVision", &hero->moveObj->transform());
    hero->myEnemyVision = &coneObject;
    MyEnemyVision* cone = MyEnemyVision::AttachToHero(*hero);
    ASSERT_NE(cone, nullptr);
    cone->vision_angle = 30;
    cone->vision_range = 2;
    hero->visionDes = 2;
    hero->attackNum = 10;
    cone->Init();
    enemies->aiMoveBool = false;
    PlaceHero({0, 0, -1.2f});
    hero->moveDirection = 2;
    hero->endPoint = {0, 0, 3};
    AIEnemy& enemy = Spawn(Enums::AiEnemyId::aiEnemy13, {0, 0.5f, 0}, 45, 100);
    Step(2);
    EXPECT_FLOAT_EQ(enemy.enemyPropItem.hp, 90);
    EXPECT_FALSE(enemy.beHitBool);
    EXPECT_TRUE(enemy.hitAndFlyBool);
    Step(5);
    EXPECT_FLOAT_EQ(enemy.enemyPropItem.hp, 90) << "struck again before landing";
    // Knocked 3 units, then the jump back to its marker lands it in reach again.
    for (int i = 0; i < 200 && enemy.enemyPropItem.hp == 90; ++i) Step();
    EXPECT_FLOAT_EQ(enemy.enemyPropItem.hp, 80);
}

// The hit volume stands above the hero's feet: reach is measured on the floor, and a slide
// that carries the hero through an enemy within one frame still strikes it.
TEST_F(EnemyTest, HeroConeReachIsOnTheFloorAndCoversTheWholeSlide) {
    auto& coneObject = engine::GameObject::Create(world, "MyEnemyVision", &hero->moveObj->transform());
    hero->myEnemyVision = &coneObject;
    ASSERT_NE(MyEnemyVision::AttachToHero(*hero), nullptr);
    hero->visionDes = 1;
    hero->attackNum = 10;
    enemies->aiMoveBool = false;
    struct Case {
        const char* name;
        float from, to;
        bool slidingBefore, slidingAfter, struck;
    } cases[] = {
        {"standing just within reach", -0.95f, -0.95f, false, false, true},
        {"standing out of reach", -1.2f, -1.2f, false, false, false},
        {"slid through in one frame", -1.6f, 0.8f, true, true, true},
        {"slide ended past it", -1.6f, 0.8f, true, false, true},
        {"put past it, not sliding", -1.6f, 0.8f, false, false, false},
    };
    for (const Case& c : cases) {
        // The test puts the hero where a slide would have carried it.
        hero->moveSpeed = hero->addMoveSpeed = 0.0f;
        hero->moveDirection = 2;
        hero->endPoint = {0, 0, 5};
        hero->moveBoolIng = c.slidingBefore;
        PlaceHero({0, 0, c.from});
        AIEnemy& enemy = Spawn(Enums::AiEnemyId::aiEnemy13, {0, 0.5f, 0}, 180, 100);
        Step(2);
        // A slide's last step lands on its end point and ends it.
        if (!c.slidingAfter) hero->endPoint = {0, 0, c.to};
        PlaceHero({0, 0, c.to});
        Step();
        EXPECT_EQ(enemy.enemyPropItem.hp < 100, c.struck) << c.name;
        hero->moveBoolIng = false;
        PlaceHero({50, 0, 50});
        enemies->RestoreAll();
        Step(2);
    }
}

// Props break and chests open under the hero's strike, until the run is decided.
TEST_F(EnemyTest, HeroConeBreaksBarrelsAndOpensChestsUntilTheRunIsDecided) {
    auto& coneObject = engine::GameObject::Create(world, "MyEnemyVision", &hero->moveObj->transform());
    hero->myEnemyVision = &coneObject;
    MyEnemyVision* cone = MyEnemyVision::AttachToHero(*hero);
    cone->vision_angle = 30;
    cone->vision_range = 2;
    hero->visionDes = 2;
    struct Case {
        Enums::AiEnemyId id;
        int kills;
        bool heroStops;
        bool decided = false;  // the run is won or lost: the exit walk strikes nothing
    } cases[] = {{Enums::AiEnemyId::Tong, 1, false},
                 {Enums::AiEnemyId::XiangZi, 0, true},
                 {Enums::AiEnemyId::XiangZi, 0, false, true},
                 {Enums::AiEnemyId::Tong, 0, false, true}};
    for (const Case& c : cases) {
        kills = 0;
        hero->gameStart = true;
        hero->gameOver = c.decided;
        PlaceHero({0, 0, -1.2f});
        engine::GameObject& marker = engine::GameObject::Create(world, "Marker");
        engine::GameObject* go = enemies->CreateItem(static_cast<int>(c.id), &marker.transform(), nullptr);
        ASSERT_NE(go, nullptr);
        auto* prop = go->GetComponent<OtherItem>();
        ASSERT_NE(prop, nullptr);
        prop->Init(0);
        Step(2);
        EXPECT_EQ(prop->beHitBool, c.decided) << game::EnumName(c.id);
        if (!c.decided) {
            EXPECT_EQ(cone->aiEnemyId, c.id);
        }
        EXPECT_EQ(kills, c.kills);
        EXPECT_EQ(!hero->gameStart, c.heroStops);
        if (c.id == Enums::AiEnemyId::XiangZi) {
            EXPECT_EQ(prop->opened(), c.heroStops);
        }
        hero->gameOver = false;
        PlaceHero({50, 0, 50});
        enemies->RestoreAll();
        Step(2);
    }
}

TEST_F(EnemyTest, EnemyConeSeesTheHeroUnlessInvincibleOrHidden) {
    enemies->aiMoveBool = false;
    // Walled in but for +z, so the enemy turns to face +z.
    Block({-1.2f, 0.5f, 0}, {0.4f, 1, 4});
    Block({1.2f, 0.5f, 0}, {0.4f, 1, 4});
    Block({0, 0.5f, -1.2f}, {4, 1, 0.4f});
    Block({0, 0.5f, 6}, {4, 1, 0.4f});
    AIEnemy& enemy = Spawn(Enums::AiEnemyId::aiEnemy13, {0, 0.5f, 0}, 45, 100, 25);
    Step(30);
    ASSERT_EQ(enemy.moveDirection, 2);
    ASSERT_TRUE(enemy.myEnemyVision->gameObject().activeSelf());

    hero->invincible = true;
    PlaceHero({0, 0, 1.2f});
    Step(3);
    EXPECT_FALSE(enemy.testPlayerBool);
    EXPECT_FLOAT_EQ(hero->bloodVolume, 1000);

    hero->invincible = false;
    Step(2);
    EXPECT_TRUE(enemy.testPlayerBool);
    EXPECT_TRUE(enemy.attackBool);
    EXPECT_FLOAT_EQ(hero->bloodVolume, 975) << "first sight costs atk at once";
}

TEST_F(EnemyTest, TutorialSecondStepPausesTheRunInsteadOfHurting) {
    enemies->aiMoveBool = false;
    Block({-1.2f, 0.5f, 0}, {0.4f, 1, 4});
    Block({1.2f, 0.5f, 0}, {0.4f, 1, 4});
    Block({0, 0.5f, -1.2f}, {4, 1, 0.4f});
    Block({0, 0.5f, 6}, {4, 1, 0.4f});
    AIEnemy& enemy = Spawn(Enums::AiEnemyId::aiEnemy13, {0, 0.5f, 0}, 45, 100, 25);
    Step(30);
    AppData::instance().teaching = 2;
    PlaceHero({0, 0, 1.2f});
    Step(2);
    EXPECT_FALSE(hero->gameStart);
    EXPECT_FALSE(enemy.attackBool);
    EXPECT_FLOAT_EQ(hero->bloodVolume, 1000);

    // Let go inside the cone, the hero moves on: the hint does not stop it there again.
    hero->gameStart = true;
    Step(5);
    EXPECT_TRUE(hero->gameStart);
    // Out of sight and back in: a new entry is a new lesson.
    PlaceHero({50, 0, 50});
    Step(2);
    PlaceHero({0, 0, 1.2f});
    Step(2);
    EXPECT_FALSE(hero->gameStart);
    EXPECT_FLOAT_EQ(hero->bloodVolume, 1000);
}

TEST_F(EnemyTest, PassiveConeReportsAnInvincibleHeroAndObstaclesHide) {
    auto& go = engine::GameObject::Create(world, "Passive");
    auto& anchor = engine::GameObject::Create(world, "Anchor");
    anchor.transform().SetPosition({0, 0.5f, 0});
    auto& cone = go.AddComponent<MyEnemyVision>();
    cone.index = 2;
    cone.vision_angle = 90;
    cone.vision_range = 3;
    cone.target = engine::Ref<engine::Transform>(&anchor.transform());
    hero->invincible = true;
    PlaceHero({0, 0, 2});
    Step(2);
    EXPECT_TRUE(cone.testPlayerBool);
    // An obstacle between apex and hero hides it even off the outline's mask.
    cone.obstacle_mask = 0;
    Block({0, 0.5f, 1}, {3, 1, 0.2f});
    Step(2);
    EXPECT_FALSE(cone.testPlayerBool);
}

TEST_F(EnemyTest, FanIsDrawnForEnemiesAndCutByObstacles) {
    auto& anchor = engine::GameObject::Create(world, "Anchor");
    anchor.transform().SetPosition({0, 0.5f, 0});
    auto& go = engine::GameObject::Create(world, "Fan");
    go.AddComponent<engine::MeshRenderer>();
    auto& cone = go.AddComponent<MyEnemyVision>();
    cone.vision_angle = 30;
    cone.vision_range = 3;
    cone.target = engine::Ref<engine::Transform>(&anchor.transform());
    cone.Init();
    ASSERT_NE(cone.mesh->mesh, nullptr);
    // Per step of the fan: one fill triangle and a quad of the solid rim band; a quad for
    // each straight side.
    EXPECT_EQ(cone.mesh->mesh->triangles.size(), (60u * 3u + 4u) * 3u);
    EXPECT_LT(cone.mesh->mesh->colors.front().a, 0.8f) << "see-through fill";
    EXPECT_GT(cone.mesh->mesh->colors[1].a, 0.9f) << "solid rim";
    Block({0, 0.5f, 1.5f}, {0.5f, 1, 1});
    Step(2);
    ASSERT_EQ(cone.rayCount(), 61);
    EXPECT_NEAR(cone.vertices()[31].z, 1.0f, 1e-3f) << "middle ray stops at the block";
    EXPECT_NEAR(glm::length(cone.vertices()[1]), 3.0f, 1e-3f);
    go.SetActive(false);
    EXPECT_EQ(cone.mesh->mesh, nullptr);
    EXPECT_FALSE(cone.testBool);

    // Back with a narrower cone (a pooled enemy of another kind): only the new fan shows.
    cone.precision = 10;
    go.SetActive(true);
    ASSERT_NE(cone.mesh->mesh, nullptr);
    EXPECT_EQ(cone.mesh->mesh->vertices.size(), 1u + 3u * 11u + 8u);
    EXPECT_EQ(cone.mesh->mesh->triangles.size(), (10u * 3u + 4u) * 3u);
}

// A refresh casts only the rays whose answer can differ from the last one: the outline
// again when the cone or an obstacle in its reach moved, detection with the hero in reach.
TEST_F(EnemyTest, ConeCastsRaysOnlyWhereSomethingCanChange) {
    auto& anchor = engine::GameObject::Create(world, "Anchor");
    anchor.transform().SetPosition({0, 0.5f, 0});
    auto& go = engine::GameObject::Create(world, "Passive");
    go.AddComponent<engine::MeshRenderer>();
    auto& cone = go.AddComponent<MyEnemyVision>();
    cone.index = 2;
    cone.vision_angle = 30;
    cone.vision_range = 3;
    cone.obstacle_mask = 1 << game::HazardLayers::kObstacle;  // as enemies have it
    cone.target = engine::Ref<engine::Transform>(&anchor.transform());
    cone.Init();
    Step(1);
    EXPECT_EQ(cone.raysCast(), 61) << "the first outline";
    Step(1);
    EXPECT_EQ(cone.raysCast(), 0) << "nothing moved, the hero is far";

    engine::GameObject& block = Block({5, 0.5f, 1.5f}, {0.5f, 1, 1});
    Step(1);
    EXPECT_EQ(cone.raysCast(), 0) << "an obstacle out of reach changes nothing";
    block.transform().SetPosition({0, 0.5f, 1.5f});
    Step(1);
    EXPECT_EQ(cone.raysCast(), 61);
    EXPECT_NEAR(cone.vertices()[31].z, 1.0f, 1e-3f) << "the moved obstacle cuts the outline";
    Step(1);
    EXPECT_EQ(cone.raysCast(), 0);
    EXPECT_NEAR(cone.vertices()[31].z, 1.0f, 1e-3f) << "the kept outline is still cut";

    anchor.transform().SetEulerAngles({0, 90, 0});
    Step(1);
    EXPECT_EQ(cone.raysCast(), 61) << "a turned cone casts its outline again";
    EXPECT_NEAR(glm::length(cone.vertices()[31]), 3.0f, 1e-3f);

    // The hero near the fan's edge: detection rays only toward it, and they see it.
    PlaceHero({2.5f, 0, 0.8f});
    Step(1);
    EXPECT_GT(cone.raysCast(), 0);
    EXPECT_LT(cone.raysCast(), 40) << "no detection ray where the hero cannot be";
    EXPECT_TRUE(cone.testPlayerBool);
    PlaceHero({50, 0, 50});
    Step(1);
    EXPECT_EQ(cone.raysCast(), 0);
    EXPECT_FALSE(cone.testPlayerBool);
}

}  // namespace
}  // namespace enemies_test
