// SPDX-License-Identifier: MIT
#include <algorithm>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// Steps rigid bodies through whole frames and compares where they end up with simple mechanics.
// The parameterised test drops a ball with and without bounciness, and the others cover impulses,
// kinematic bodies, time scale and frozen axes. Frame counts stand for time, with 60 frames making
// one second at normal speed. The tolerances leave room for the error of stepping.
class FallTest : public PhysicsTest, public ::testing::WithParamInterface<float> {};

// A grenade-sized ball dropped on the board's floor lands, bounces as much as its
// bounciness asks, then rests on top and falls asleep.
TEST_P(FallTest, BallFallsAndRestsOnTheFloor) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& ball = Ball("Grenade", {0, 3, 0}, 0.15f);
    ball.GetComponent<Collider>()->SetBounciness(GetParam());
    Rigidbody& body = ball.AddComponent<Rigidbody>();
    body.SetMass(0.5f);

    float lowest = 3.0f;
    bool landed = false;
    float highestAfterLanding = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        world.Step();
        const float y = ball.transform().position().y;
        lowest = std::min(lowest, y);
        if (landed) highestAfterLanding = std::max(highestAfterLanding, y);
        // Landing is noted after the height is recorded, so the frame of impact is not taken for a
        // bounce: at a height of 0.159 it would count as 0.009, over the 0.005 allowed without
        // bounciness. The ball rests at its radius, 0.15.
        landed = landed || y < 0.16f;
    }
    EXPECT_GT(lowest, 0.12f) << "sank into the floor";
    EXPECT_NEAR(ball.transform().position().y, 0.15f, 0.01f);
    EXPECT_LT(glm::length(body.velocity()), 0.05f);
    EXPECT_TRUE(body.IsSleeping());
    const float bounce = highestAfterLanding - 0.15f;
    if (GetParam() > 0.0f)
        EXPECT_GT(bounce, 0.02f);
    else
        EXPECT_LT(bounce, 0.005f);
}

INSTANTIATE_TEST_SUITE_P(Bounciness, FallTest, ::testing::Values(0.0f, 0.5f));

TEST_F(PhysicsTest, ImpulseSetsVelocityAndBodyCarriesItsColliders) {
    GameObject& shell = GameObject::Create(world, "Shell");
    Rigidbody& body = shell.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetMass(2.0f);
    GameObject& volume = GameObject::Create(world, "Volume", &shell.transform());
    volume.AddComponent<SphereCollider>(0.2f).SetIsTrigger(true);
    // An impulse is divided by the mass: 6 / 2 = 3 units per second, hence 3 units after 60
    // frames.
    body.AddForce({0, 0, 6}, ForceMode::Impulse);
    EXPECT_NEAR(body.velocity().z, 3.0f, 1e-5f);
    world.Run(60);
    EXPECT_NEAR(shell.transform().position().z, 3.0f, 0.01f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, 100, Physics::kAllLayers, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Volume");
    // The collider sits on the child, but the hit names the parent's body, which carries it.
    EXPECT_EQ(hit.rigidbody(), &body);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndIgnoresGravity) {
    GameObject& go = Ball("Carried", {0, 1, 0}, 0.2f);
    Rigidbody& body = go.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    world.Run(30);
    EXPECT_EQ(go.transform().position(), glm::vec3(0, 1, 0));
    go.transform().SetPosition({2, 1, 0});
    world.Run(2);
    EXPECT_EQ(go.transform().position(), glm::vec3(2, 1, 0));
    // Made dynamic again, the body falls about 1.23 in half a second, from 1 to below 0.
    body.SetIsKinematic(false);
    world.Run(30);
    EXPECT_LT(go.transform().position().y, 0.0f);
}

// At half speed 60 frames are only 0.5 seconds, so the fall is 0.5 * 9.81 * 0.25 = 1.23 and not
// 4.9.
TEST_F(PhysicsTest, TimeScaleSlowsTheFall) {
    GameObject& a = Ball("A", {0, 10, 0}, 0.2f);
    a.AddComponent<Rigidbody>();
    world.clock().SetTimeScale(0.5f);
    world.Run(60);
    EXPECT_NEAR(10.0f - a.transform().position().y, 0.5f * 9.81f * 0.25f, 0.1f);
}

TEST_F(PhysicsTest, FrozenAxesStayPut) {
    GameObject& go = Ball("Slider", {0, 1, 0}, 0.2f);
    Rigidbody& body = go.AddComponent<Rigidbody>();
    body.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    // The upward 5 and gravity must both be lost on the frozen y axis, while the 1 along x gives
    // one unit in a second.
    body.AddForce({1, 5, 0}, ForceMode::VelocityChange);
    world.Run(60);
    EXPECT_NEAR(go.transform().position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(go.transform().position().x, 1.0f, 0.02f);
}

}  // namespace
}  // namespace physics_test
