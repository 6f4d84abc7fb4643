// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "RunFlowFixture.h"
#include "platform/anim/Animation.h"
#include "platform/render/ParticleSystem.h"
#include "run/GroundInfo.h"
#include "run/OpenDoor.h"

namespace runflow_test {
namespace {

// The gate of the ground on show, as the level controller drives it: shut while a level is
// played, and on a win its opening clip lights the ground's glow lines.
TEST_F(RunFlowTest, TheGateIdlesShutAndItsOpeningLightsTheGlowLines) {
    GroundInfo* ground = GroundInfo::instance();
    ASSERT_NE(ground, nullptr);
    ground->Init(0);
    ASSERT_EQ(ground->doorInfoList[0].openDoorList.size(), 1u);
    OpenDoor* door = ground->doorInfoList[0].openDoorList[0].Get();
    ASSERT_NE(door, nullptr);
    engine::GameObject& lines = ground->glowLines.Get()->gameObject();

    ground->OpenDoor(true);
    ground->ShowHideGlowLines(false);
    EXPECT_TRUE(door->anim->IsPlaying("DoorIdle"));
    Step(5);
    ground->OpenDoor(false);
    EXPECT_TRUE(door->anim->IsPlaying("DoorOpen"));
    Step();
    EXPECT_FALSE(lines.activeSelf());  // the glow waits for its moment in the clip
    Step(90);
    EXPECT_TRUE(lines.activeSelf());
    EXPECT_FALSE(door->anim->isPlaying());  // opened and held
}

TEST(OpenDoorTest, ADoorWhoseClipsAreLinkedAfterItWokeStillFiresItsEvents) {
    engine::Paths::SetAssets(GAME_SOURCE_DIR "/assets");
    engine::World world;
    world.MakeCurrent();
    GroundInfo& ground = engine::GameObject::Create(world, "GroundInfo").AddComponent<GroundInfo>();
    engine::GameObject& lines = engine::GameObject::Create(world, "GlowLines");
    lines.SetActive(false);
    ground.glowLines = &lines.AddComponent<engine::ParticleSystem>();
    // As a ground built while active assembles it: the door wakes before its clips exist.
    engine::GameObject& gate = engine::GameObject::Create(world, "gate");
    auto& door = gate.AddComponent<OpenDoor>();
    door.anim = &gate.AddComponent<engine::Animation>(std::initializer_list<std::string>{"DoorIdle", "DoorOpen"});
    door.Init();
    world.Step();
    door.OpenDoorIng();
    for (int i = 0; i < 90; ++i) world.Step();
    EXPECT_TRUE(lines.activeSelf());
}

}  // namespace
}  // namespace runflow_test
