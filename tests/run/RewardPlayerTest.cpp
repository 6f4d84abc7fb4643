// SPDX-License-Identifier: MIT
#include "run/RewardPlayer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/anim/Animator.h"
#include "platform/prefs/Paths.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace {

// Checks that the reward stage shows the chosen hero, weapon, type or trial entry and that its
// turntable rotates with world time. SetUp sets the asset folder and makes the world current
// before it creates the stage, then steps once; each test gets its own world and stage. Init picks
// the hero whose animator later plays the state chosen by ShowWeapon.
class RewardPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetAssets(GAME_SOURCE_DIR "/assets");
        world.MakeCurrent();
        stage = &RewardPlayer::Create(world);
        world.Step();
    }
    // Collects every active index rather than the first, so comparing with a one-entry list also
    // catches an older entry that was left on.
    static std::vector<int> Shown(const std::vector<engine::GameObject*>& list) {
        std::vector<int> shown;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i]->activeSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    }

    engine::World world;
    // Points to the stage living in the world above and does not own it.
    RewardPlayer* stage = nullptr;
};

TEST_F(RewardPlayerTest, EachCallShowsExactlyItsEntry) {
    EXPECT_EQ(RewardPlayer::instance(), stage);
    ASSERT_EQ(stage->playerList.size(), 6u);
    ASSERT_EQ(stage->weaponList.size(), 7u);
    ASSERT_EQ(stage->typeList.size(), 3u);

    stage->Init(2, true);
    EXPECT_EQ(stage->index, 2);
    EXPECT_EQ(Shown(stage->playerList), std::vector<int>{2});
    EXPECT_EQ(Shown(stage->playerList2), std::vector<int>{2});
    EXPECT_EQ(stage->anim1, stage->playerList[2]->GetComponent<engine::Animator>());

    stage->ShowType(1);
    EXPECT_EQ(Shown(stage->typeList), std::vector<int>{1});
    stage->ShowTrialList(4);
    EXPECT_EQ(Shown(stage->trialList), std::vector<int>{4});

    // Weapon i plays the show state of its number: weapon 3 plays "Show04".
    stage->ShowWeapon(3);
    for (auto* list : {&stage->weaponList, &stage->weaponList2, &stage->weaponList3})
        EXPECT_EQ(Shown(*list), std::vector<int>{3});
    EXPECT_EQ(stage->playerAnimName, "Show04");
    // The state name is stored at once, but the animator is read only after a step has let it
    // enter that state.
    world.Step();
    EXPECT_EQ(stage->anim1->GetCurrentStateName(0), "Show04");

    // The seventh weapon has no show state of its own: the last name stays.
    stage->ShowWeapon(6);
    EXPECT_EQ(stage->playerAnimName, "Show04");
}

TEST_F(RewardPlayerTest, TurntableTurnsFiftyDegreesASecondOnlyWhileShown) {
    const float start = stage->rotateObj->transform().localEulerAngles().y;
    world.Run(60);
    // 60 steps are one second, hence 50 degrees.
    EXPECT_NEAR(stage->rotateObj->transform().localEulerAngles().y - start, 50.0f, 1.0f);
    // Hidden for another second, the table must stay at 50 degrees instead of reaching 100. It is
    // shown again only to be read, with no step in between.
    stage->rotateObj->SetActive(false);
    world.Run(60);
    stage->rotateObj->SetActive(true);
    EXPECT_NEAR(stage->rotateObj->transform().localEulerAngles().y - start, 50.0f, 1.0f);
}

}  // namespace
