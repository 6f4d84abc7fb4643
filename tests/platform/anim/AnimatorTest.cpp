// SPDX-License-Identifier: MIT
#include <vector>

#include "AnimFixture.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace anim_test {
namespace {

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        hero = &GameObject::Create(world, "Hero");
        arm = &GameObject::Create(world, "Arm", &hero->transform());
        animator = &hero->AddComponent<Animator>(MakeController());
    }
    World world;
    GameObject* hero = nullptr;
    GameObject* arm = nullptr;
    Animator* animator = nullptr;
};

// `name` becomes the suffix of the generated test's name, so it must be unique and made of
// letters, digits or underscores.
struct PaceCase {
    const char* name;
    float timeScale;
    float speed;
    std::vector<long long> expectFrames;  // frames in which "Step" fires over 200 frames
};

// AnimatorTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class EventPaceTable : public AnimatorTest, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(EventPaceTable, EventFiresOncePerLoopAtItsTime) {
    const PaceCase& c = GetParam();
    std::vector<long long> frames;
    animator->AddEventHandler("Step", [&](const AnimationEvent& e) {
        EXPECT_EQ(e.intParameter, 7);
        frames.push_back(world.clock().frameCount());
    });
    world.clock().SetTimeScale(c.timeScale);
    animator->SetSpeed(c.speed);
    animator->Play("Walk");
    world.Run(200);
    EXPECT_EQ(frames, c.expectFrames);
}

// "Step" lies at 0.5 s of a 1 s loop. At normal pace that is frame 30 and then every 60 frames:
// 90, 150, with 210 past the end of the run. Half the time scale doubles both numbers (60, then
// 180), and double speed halves them (15, then every 30 up to 195).
INSTANTIATE_TEST_SUITE_P(Cases, EventPaceTable,
                         ::testing::Values(PaceCase{"Normal", 1.0f, 1.0f, {30, 90, 150}},
                                           PaceCase{"HalfTimeScale", 0.5f, 1.0f, {60, 180}},
                                           PaceCase{"DoubleSpeed", 1.0f, 2.0f, {15, 45, 75, 105, 135, 165, 195}},
                                           PaceCase{"SpeedZeroFreezes", 1.0f, 0.0f, {}},
                                           PaceCase{"TimeScaleZeroFreezes", 0.0f, 1.0f, {}}),
                         [](const auto& param) { return std::string(param.param.name); });

// 20 frames bring "Walk" to 20/60, short of its event at 0.5. The 100 frozen frames add nothing,
// so 10 more land on frame 30 and fire it once.
TEST_F(AnimatorTest, FrozenAnimatorResumesWhereItStopped) {
    int steps = 0;
    animator->AddEventHandler("Step", [&] { ++steps; });
    animator->Play("Walk");
    world.Run(20);
    animator->SetSpeed(0.0f);
    world.Run(100);
    EXPECT_EQ(steps, 0);
    EXPECT_NEAR(animator->GetNormalizedTime(), 20.0f / 60.0f, 1e-4f);
    animator->SetSpeed(1.0f);
    world.Run(10);
    EXPECT_EQ(steps, 1);
}

TEST_F(AnimatorTest, ClipStopsPlayingAtItsEndAndExitTimeReturnsToIdle) {
    animator->Play("Walk_end", 0, 0.0f);
    world.Run(29);
    EXPECT_EQ(animator->GetCurrentClipName(), "Walk_end");
    EXPECT_TRUE(animator->IsPlaying());
    // The arm rises 2 units in 30 frames, so after 29 it stands at 2 * 29 / 30, about 1.933.
    EXPECT_NEAR(arm->transform().localPosition().y, 2.0f * 29.0f / 30.0f, 1e-3f);
    world.Step();
    // The 30th frame reaches the end: the clip is done and the exit transition goes to Idle.
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_TRUE(animator->IsPlaying());
    // Idle's own curve starts at y 0, so the arm drops from the end of one clip to the start of
    // the next in the same frame.
    EXPECT_NEAR(arm->transform().localPosition().y, 0.0f, 1e-3f);
}

// The controller has no transition that leaves "Jump", so the time stops at exactly 1 and the pose
// holds at y 2 instead of wrapping or resetting.
TEST_F(AnimatorTest, ClipWithoutWayOutStaysOnItsLastPoseAndReportsDone) {
    animator->Play("Jump", 0, 0.0f);
    world.Run(29);
    EXPECT_TRUE(animator->IsPlaying());
    world.Run(1);
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_EQ(animator->GetCurrentClipName(), "Jump");
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), 1.0f);
    EXPECT_NEAR(arm->transform().localPosition().y, 2.0f, 1e-5f);
}

// 12 of 60 frames give 0.2, and a plain Play leaves that alone. An explicit time moves the running
// state, even back to 0. Layer -1 also finds the state.
TEST_F(AnimatorTest, PlayKeepsARunningStateUnlessATimeIsGiven) {
    animator->Play("Walk");
    world.Run(12);
    animator->Play("Walk");
    EXPECT_NEAR(animator->GetNormalizedTime(), 0.2f, 1e-4f);
    animator->Play("Walk", 0, 0.0f);
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), 0.0f);
    animator->Play("Walk", -1, 0.5f);
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), 0.5f);
}

TEST_F(AnimatorTest, TriggerFiresItsTransitionOnce) {
    animator->SetTrigger("Jump");
    world.Step();
    EXPECT_EQ(animator->GetCurrentStateName(), "Jump");
    animator->Play("Idle");
    // The transition to "Jump" starts from any state, so a trigger that was still set would pull
    // the animator out of Idle again in this step.
    world.Step();
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_TRUE(animator->GetBool("Idle"));
}

TEST_F(AnimatorTest, MissingStateIsLoggedOnceAndPlaysNothing) {
    std::vector<std::string> lines;
    const int id = AddLogListener([&](LogLevel, const std::string& line) { lines.push_back(line); });
    animator->Play("Walk");
    animator->Play("Dance");
    animator->Play("Dance");
    world.Step();
    // The listener writes to a local vector, so it is removed before the ASSERT below, which can
    // leave the function early.
    RemoveLogListener(id);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Animator 'TestHero' has no state 'Dance'");
    EXPECT_EQ(animator->GetCurrentStateName(), "Walk");
    EXPECT_FALSE(animator->HasState("Dance"));
}

// Switching the object off and on resets the parameters as well as the state: "Idle" returns to
// its default of true although it was set to false. No frame has to run for this.
TEST_F(AnimatorTest, ReactivationStartsFromTheDefaultState) {
    animator->Play("Walk");
    animator->SetBool("Idle", false);
    hero->SetActive(false);
    hero->SetActive(true);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_TRUE(animator->GetBool("Idle"));
}

TEST_F(AnimatorTest, HandlerThatPlaysAnotherStateEndsTheOldClipsEvents) {
    auto clip = std::make_shared<AnimationClip>(*MakeClip("Attack", 1.0f, false, "Hit", 0.2f));
    // Both events share the time 0.2 s and "Hit" comes first in the list. Its handler switches to
    // Idle, so "AttackBack" must be dropped although it was due in the same frame.
    clip->events.push_back({0.2f, "AttackBack"});
    auto ctrl = std::make_shared<AnimatorController>(*MakeController());
    // Added at the end because transitions refer to states by index; inserting it earlier would
    // shift their targets.
    ctrl->layers[0].states.push_back({"Attack", clip, "Attack", 1.0f});
    animator->SetController(ctrl);
    int backs = 0;
    animator->AddEventHandler("Hit", [&] { animator->Play("Idle"); });
    animator->AddEventHandler("AttackBack", [&] { ++backs; });
    animator->Play("Attack");
    world.Run(30);
    EXPECT_EQ(backs, 0);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
}

// Same setup for the simpler Animation component, which plays clips by name without a controller.
// "DoorOpen" lasts 30 frames and has its event on frame 15.
class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        door = &GameObject::Create(world, "Door");
        arm = &GameObject::Create(world, "Arm", &door->transform());
        anim = &door->AddComponent<Animation>();
        anim->AddClip(MakeClip("DoorIdle", 1.0f, true));
        anim->AddClip(MakeClip("DoorOpen", 0.5f, false, "OpenDoorSound", 0.25f));
    }
    World world;
    GameObject* door = nullptr;
    GameObject* arm = nullptr;
    Animation* anim = nullptr;
};

TEST_F(AnimationTest, PlaysOnceFiresItsEventAndHoldsTheLastPose) {
    int sounds = 0;
    anim->AddEventHandler("OpenDoorSound", [&] { ++sounds; });
    EXPECT_FLOAT_EQ(anim->GetClipLength("DoorOpen"), 0.5f);
    EXPECT_FLOAT_EQ(anim->GetClipLength("Nothing"), 0.0f);
    ASSERT_TRUE(anim->Play("DoorOpen"));
    world.Run(10);
    anim->Play("DoorOpen");  // still running: goes on
    // 10 + 19 frames make 29, one short of the end. Had the second Play restarted the clip, it
    // would still be running after the next frame.
    world.Run(19);
    EXPECT_TRUE(anim->IsPlaying("DoorOpen"));
    EXPECT_FALSE(anim->IsPlaying("DoorIdle"));
    world.Run(1);
    EXPECT_FALSE(anim->IsPlaying("DoorOpen"));
    EXPECT_FALSE(anim->isPlaying());
    world.Run(30);
    EXPECT_EQ(sounds, 1);
    EXPECT_NEAR(arm->transform().localPosition().y, 2.0f, 1e-5f);
    anim->Play("DoorOpen");  // finished: starts again
    world.Run(20);
    EXPECT_EQ(sounds, 2);
}

// A failed Play returns false and leaves the running clip alone; the repeated call adds no second
// log line.
TEST_F(AnimationTest, MissingClipIsLoggedOnceAndPlaysNothing) {
    std::vector<std::string> lines;
    const int id = AddLogListener([&](LogLevel, const std::string& line) { lines.push_back(line); });
    anim->Play("DoorIdle");
    EXPECT_FALSE(anim->Play("LockAnim"));
    EXPECT_FALSE(anim->Play("LockAnim"));
    RemoveLogListener(id);
    EXPECT_EQ(lines, (std::vector<std::string>{"Animation on 'Door' has no clip 'LockAnim'"}));
    EXPECT_TRUE(anim->IsPlaying("DoorIdle"));
}

// With a time scale of 0 a scaled player would never move; here 30 real frames finish the 0.5 s
// clip.
TEST_F(AnimationTest, UnscaledPlayerIgnoresTheTimeScale) {
    anim->SetUpdateMode(AnimationUpdateMode::UnscaledTime);
    world.clock().SetTimeScale(0.0f);
    anim->Play("DoorOpen");
    world.Run(30);
    EXPECT_FALSE(anim->isPlaying());
}

}  // namespace
}  // namespace anim_test
