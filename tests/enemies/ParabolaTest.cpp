// SPDX-License-Identifier: MIT
#include <cmath>

#include "AIEnemyFixture.h"
#include "enemies/EfItem.h"
#include "enemies/Parabola.h"

namespace enemies_test {
namespace {

// Checks the mortar shell's flight: the speed picked from the distance, the arc that follows from
// it, and the burst at the target or at a wall on the way. One test advances the Parabola by hand
// to measure the arc, the other steps the whole world so that pausing and obstacles take part.
struct Band {
    float distance, speed;
};

class SpeedBands : public ::testing::TestWithParam<Band> {};

// A distance on a boundary belongs to the slower band: 1 gives 0.7 and 1.01 gives 1.5.
TEST_P(SpeedBands, EachBandExcludesItsLowerBound) {
    EXPECT_FLOAT_EQ(Parabola::SpeedFor(GetParam().distance), GetParam().speed);
}

INSTANTIATE_TEST_SUITE_P(Shell, SpeedBands,
                         ::testing::Values(Band{0.5f, 0.7f}, Band{1, 0.7f}, Band{1.01f, 1.5f}, Band{2, 1.5f},
                                           Band{4, 2}, Band{4.01f, 2.5f}, Band{5, 2.5f}, Band{6, 3}, Band{7, 3.5f},
                                           Band{8, 4}, Band{9, 4.5f}, Band{10, 5}, Band{10.5f, 5.5f}));

TEST_F(EnemyTest, MortarShellFliesItsArcAndBurstsAtTheTarget) {
    engine::GameObject* go =
        bullets->CreateBullet(2, &hero->moveObj->transform(), {5, 0, 0}, 30, nullptr, 10, 0, false);
    ASSERT_NE(go, nullptr);
    // Launched from the hero's body at (50, 0, 50): move it to the origin and relaunch.
    go->transform().SetPosition({0, 0, 0});
    auto* arc = go->GetComponent<Parabola>();
    arc->Init(2, {5, 0, 0});
    // The distance is now 5, the top of its band, hence 2.5.
    EXPECT_FLOAT_EQ(arc->speed, 2.5f);
    // The flight takes 5 / 2.5 = 2 s, so the shell climbs for 1 s and needs 9.8 * 1 upwards.
    EXPECT_FLOAT_EQ(arc->verticalSpeed, 9.8f);
    // atan(9.8 / 2.5) is about 75.7 degrees.
    EXPECT_NEAR(arc->angle, 75.7f, 0.05f);
    // Euler angles are read back between 0 and 360, so a pitch of -75.7 appears as 284.3.
    EXPECT_NEAR(go->transform().eulerAngles().x, 360.0f - 75.7f, 0.1f) << "nose up";
    float peak = 0;
    int frames = 0;
    // About 120 frames are expected; the cap keeps a shell that does not land from hanging the
    // test.
    while (arc->moveBool && frames < 400) {
        arc->Step(1.0f / 60.0f);
        peak = std::max(peak, go->transform().position().y);
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0f, 2.0f, 0.05f) << "lands after about D / speed";
    EXPECT_NEAR(peak, 9.8f * 1.0f / 2.0f, 0.15f);
    EXPECT_NEAR(go->transform().position().x, 5.0f, 0.1f);
    EXPECT_FALSE(bullets->Holds(go->GetComponent<AiBullet>()));
    // The warning marker at launch and the burst carrying atk at the target.
    int markers = 0, bursts = 0;
    for (auto& e : effects->itemList)
        if (EfItem* item = e.Get()) {
            markers += item->index == 8;
            if (item->index == 9) {
                ++bursts;
                EXPECT_EQ(item->bloodNum, 30);
            }
        }
    // The shell is launched twice here, so more than one marker is accepted, but only one burst.
    EXPECT_GE(markers, 1);
    EXPECT_EQ(bursts, 1);
}

TEST_F(EnemyTest, ShellsHoldWhilePausedAndMortarsBurstOnObstacles) {
    hero->stopBool = true;  // the pause dialog is up
    engine::GameObject& start = engine::GameObject::Create(world, "Start");
    start.transform().SetPosition({0, 0.5f, 0});
    engine::GameObject* go = bullets->CreateBullet(2, &start.transform(), {0, 0, 6}, 30, nullptr, 10, 0, false);
    const glm::vec3 launched = go->transform().position();
    Step(30);
    EXPECT_EQ(go->transform().position(), launched);
    hero->stopBool = false;
    Block({0, 0.5f, 2}, {3, 6, 0.4f});
    for (int i = 0; i < 200 && go->GetComponent<Parabola>()->moveBool; ++i) Step();
    // The wall spans z 1.8 to 2.2 and the target is at 6, so 2.5 leaves room for a frame's
    // overshoot only.
    EXPECT_LT(go->transform().position().z, 2.5f) << "burst at the wall, not at the target";
}

}  // namespace
}  // namespace enemies_test
