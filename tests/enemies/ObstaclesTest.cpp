// SPDX-License-Identifier: MIT
#include "HazardFixture.h"
#include "config/DatasInfo.h"
#include "enemies/HazardLayers.h"
#include "enemies/Obstacles.h"
#include "enemies/ObstaclesBox.h"
#include "enemies/ObstaclesPool.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"

namespace hazards_test {
namespace {

using Enums::ObstaclesId;
using Enums::ShuAnimName;

// Builds obstacles through the pool and checks what the game relies on: the collision box, the
// distance a ray measures to it, and the side on which an impact animation plays. The fixture
// builds the pools and then keeps the pool's instance. Tests create a unit from a marker, attach
// an ObstaclesInfo they own, and step the world before reading the box, because the box copies its
// stand-off only after it is enabled. The choice of side is a static function, so it is also
// checked from a table without a world.
class ObstaclesTest : public HazardTest {
protected:
    void SetUp() override {
        HazardTest::SetUp();
        BuildPools();
        pool = ObstaclesPool::instance();
    }
    ObstaclesPool* pool = nullptr;
};

TEST_F(ObstaclesTest, EveryKindBuildsWithItsModelBoxAndStandOff) {
    // Sized once and not grown afterwards: the obstacles keep pointers into this vector, and a
    // reallocation would leave them dangling.
    std::vector<ObstaclesInfo> infos(game::EnumCount<ObstaclesId>());
    std::vector<Obstacles*> built;
    for (size_t k = 0; k < infos.size(); ++k) {
        infos[k].obstaclesId = static_cast<ObstaclesId>(k);
        // A different stand-off per kind, such as 0.57 for kind 7, shows up a box that took its
        // value from another obstacle.
        infos[k].des = 0.5f + 0.01f * static_cast<float>(k);
        // Five to a row, 1.5 apart, so boxes 1.2 wide do not overlap. Kind 7 stands at x 3, z 1.5,
        // turned by 270 degrees.
        engine::Transform& marker = Marker({1.5f * static_cast<float>(k % 5), 0, 1.5f * static_cast<float>(k / 5)},
                                           90.0f * static_cast<float>(k % 4), 1.2f);
        engine::GameObject* go = pool->CreateItem(static_cast<int>(k), &marker, nullptr);
        ASSERT_NE(go, nullptr);
        auto* obstacle = go->GetComponent<Obstacles>();
        ASSERT_NE(obstacle, nullptr);
        // Must be set before the first Step, since the box takes desObst from this info.
        obstacle->obstaclesInfo = &infos[k];
        built.push_back(obstacle);
    }
    Step(2);  // the box reads its stand-off shortly after it is enabled
    EXPECT_TRUE(errors.empty()) << errors.front();
    for (size_t k = 0; k < built.size(); ++k) {
        SCOPED_TRACE(std::string(game::EnumName(static_cast<ObstaclesId>(k))));
        Obstacles& o = *built[k];
        // rfind with position 0 is a prefix test. Including "(Clone)" keeps kind 1 from matching a
        // name that begins with "Obstacles10".
        EXPECT_EQ(o.gameObject().name().rfind("Obstacles" + std::to_string(k) + "(Clone)", 0), 0u);
        EXPECT_NEAR(o.transform().localScale().x, 1.2f, 1e-5f);
        EXPECT_GE(o.gameObject().GetComponentsInChildren<engine::MeshRenderer>().size(), 3u);
        ObstaclesBox* box = o.box();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->obstacles.Get(), &o);
        EXPECT_FLOAT_EQ(box->desObst, infos[k].des);
        EXPECT_EQ(box->gameObject().tag(), "Obstacle");
        EXPECT_EQ(box->gameObject().layer(), game::HazardLayers::kObstacle);
        EXPECT_TRUE(engine::LayerMask(DatasInfo::kRayLayers).Contains(box->gameObject().layer()));
        auto* collider = box->gameObject().GetComponent<engine::BoxCollider>();
        ASSERT_NE(collider, nullptr);
        // One cell times the layout's scale.
        const engine::Bounds b = collider->bounds();
        // The markers are turned by quarter turns only, so the square footprint measures 1.2 on
        // both axes; at 45 degrees the bounds would grow to about 1.7.
        EXPECT_NEAR(b.size().x, 1.2f, 1e-3f);
        EXPECT_NEAR(b.size().z, 1.2f, 1e-3f);
        // The animator reference must be set for exactly the kinds that HasImpact accepts, and
        // stay empty for the rest.
        EXPECT_EQ(static_cast<bool>(o.shuAnim), Obstacles::HasImpact(static_cast<ObstaclesId>(k)));
    }
}

TEST_F(ObstaclesTest, ARayFromTheSideStopsOnTheBoxOfTheObstacle) {
    ObstaclesInfo info{ObstaclesId::Obstacles3, 0.9f};
    engine::GameObject* go = pool->CreateItem(3, &Marker({3, 0, 0}, 0, 1.2f), nullptr);
    go->GetComponent<Obstacles>()->obstaclesInfo = &info;
    Step(2);
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({0, 0.5f, 0}, {1, 0, 0}, 100, DatasInfo::kRayLayers, hit));
    // The box is centred at x 3 and is 1.2 wide, so its near face lies at 3 - 0.6 = 2.4.
    EXPECT_NEAR(hit.point.x, 2.4f, 1e-3f);
    ASSERT_NE(hit.gameObject()->GetComponent<ObstaclesBox>(), nullptr);
    EXPECT_FLOAT_EQ(hit.gameObject()->GetComponent<ObstaclesBox>()->desObst, 0.9f);
}

struct SideCase {
    int direction;
    float yaw;
    ShuAnimName expected;
};

class ImpactSideTable : public ::testing::TestWithParam<SideCase> {};

TEST_P(ImpactSideTable, YawAndArrivalPickTheSide) {
    const SideCase c = GetParam();
    // Left is passed as the side played last, which is why the rows that cannot be resolved expect
    // Left.
    EXPECT_EQ(Obstacles::ImpactSide(c.direction, c.yaw, ShuAnimName::Left), c.expected);
}

// Yaw is taken modulo a full turn and with a small tolerance: 450 acts as 90, -90 as 270, and
// 89.9996 still counts as 90.
INSTANTIATE_TEST_SUITE_P(Sides, ImpactSideTable,
                         ::testing::Values(SideCase{0, 0, ShuAnimName::Left}, SideCase{1, 0, ShuAnimName::Right},
                                           SideCase{2, 0, ShuAnimName::Up}, SideCase{3, 0, ShuAnimName::Down},
                                           SideCase{0, 90, ShuAnimName::Up}, SideCase{1, 90, ShuAnimName::Down},
                                           SideCase{2, 180, ShuAnimName::Down}, SideCase{3, 270, ShuAnimName::Right},
                                           SideCase{1, 270, ShuAnimName::Up}, SideCase{2, 89.9996f, ShuAnimName::Right},
                                           SideCase{3, -90, ShuAnimName::Right}, SideCase{0, 450, ShuAnimName::Up},
                                           // Not a quarter turn, or no direction: the last side stays.
                                           SideCase{1, 45, ShuAnimName::Left}, SideCase{4, 0, ShuAnimName::Left},
                                           SideCase{-1, 90, ShuAnimName::Left}));

TEST_F(ObstaclesTest, AHeroMovingRightIntoATurnedBouncyObstaclePlaysDown) {
    engine::GameObject* go = pool->CreateItem(2, &Marker({0, 0, 3}, 90), nullptr);
    Obstacles* o = go->GetComponent<Obstacles>();
    Step();
    // Direction 1 is Right on an unturned obstacle; the marker's 90 degrees turn that into Down.
    o->PlayHuaPanAnim(1);
    EXPECT_EQ(o->shuAnimName, ShuAnimName::Down);
    // The side is stored during the call, while the animator's state is checked one frame later.
    Step();
    EXPECT_TRUE(o->shuAnim->IsInState("Down"));
    Step(60);  // the impact plays out and the obstacle rests again
    EXPECT_TRUE(o->shuAnim->IsInState("Idle"));

    // A plain kind has no impact animation and ignores the call.
    Obstacles* rock = pool->CreateItem(0, &Marker({0, 0, 6}), nullptr)->GetComponent<Obstacles>();
    rock->PlayHuaPanAnim(1);
    // With an impact animation, direction 1 on an unturned obstacle would have given Right.
    EXPECT_EQ(rock->shuAnimName, ShuAnimName::Left);
}

}  // namespace
}  // namespace hazards_test
