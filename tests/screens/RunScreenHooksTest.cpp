// SPDX-License-Identifier: MIT
#include "app/ScreenTable.h"
#include "screens/RunScreenHooks.h"

#include <gtest/gtest.h>

#include "config/DatasInfo.h"
#include "core/AppData.h"
#include "platform/anim/Animation.h"
#include "platform/prefs/Paths.h"
#include "platform/scene/World.h"
#include "run/PlayerControl.h"
#include "run/RunDlg.h"
#include "run/ScenesInfo.h"
#include "screens/StopDlg.h"
#include "ui/UIManager.h"

namespace {

using Hooks = game::RunScreenHooks;

// Checks that BindRunScreenHooks ties the static hook table to live objects: the hero's flags and
// values, the level's type, steps and enemy list, and the HUD's pause button. SetUp clears the
// hooks, builds screens, hero, ScenesInfo and DatasInfo in one world, steps it and binds last. The
// hooks, the AppData record and the teaching stage callback outlive a test, so TearDown resets all
// three.
class RunScreenHooksTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetAssets(GAME_SOURCE_DIR "/assets");
        AppData::instance() = AppData::CreateFresh();
        AppData::instance().teaching = 5;
        Hooks::Reset();
        world.MakeCurrent();
        UIManager::SetTeachingStage([] { return 5; });
        ui = &game::BuildScreens(world);
        hero = &PlayerControl::CreateHero(world);
        scenes = &engine::GameObject::Create(world, "ScenesInfo").AddComponent<ScenesInfo>();
        engine::GameObject::Create(world, "DatasInfo").AddComponent<DatasInfo>();
        world.Run(4);
        game::BindRunScreenHooks();
    }
    void TearDown() override {
        Hooks::Reset();
        UIManager::SetTeachingStage(nullptr);
        AppData::instance() = AppData::CreateFresh();
    }

    engine::World world;
    UIManager* ui = nullptr;
    PlayerControl* hero = nullptr;
    ScenesInfo* scenes = nullptr;
};

TEST_F(RunScreenHooksTest, BindingReachesTheHeroTheLevelAndTheHud) {
    // Each flag and value reads and writes the hero's own field.
    hero->gameOver = false;
    hero->bloodVolume = 7.0f;
    hero->skill_6 = 0.25f;
    EXPECT_FLOAT_EQ(Hooks::Value(Hooks::HeroValue::bloodVolume), 7.0f);
    EXPECT_FLOAT_EQ(Hooks::Value(Hooks::HeroValue::skill_6), 0.25f);
    // Flags are covered in both directions: this one is written through the hook and read on the
    // hero, the next the other way round.
    Hooks::SetFlag(Hooks::HeroFlag::REWARD_UP, true);
    EXPECT_TRUE(hero->REWARD_UP);
    hero->dieBool = true;
    EXPECT_TRUE(Hooks::Flag(Hooks::HeroFlag::dieBool));

    scenes->gameType = Enums::GameType::steps;
    scenes->steps = 14;
    // The repeated 1 shows that the list arrives as it stands, with order and duplicates kept.
    scenes->aIEnemyIdList = {1, 1, 11};
    EXPECT_EQ(Hooks::GameType(), Enums::GameType::steps);
    EXPECT_EQ(Hooks::instance().steps(), 14);
    EXPECT_EQ(Hooks::instance().aIEnemyIdList(), (std::vector<int>{1, 1, 11}));

    // The pause button halts the real hero; the counters the level drives are the HUD's.
    RunDlg* hud = ui->ShowDlg<RunDlg>();
    ASSERT_NE(hud, nullptr);
    // Cleared first, so that the true below can only come from the press.
    hero->stopBool = false;
    hud->BtnClick(*hud->stopBtn);
    EXPECT_TRUE(hero->stopBool);
    EXPECT_NE(ui->GetDlg<StopDlg>(Enums::DlgId::StopDlg, true), nullptr);
}

// A hook set before binding survives it: steps still answers 99, while allTime, emptied by the
// Reset, is filled in.
TEST_F(RunScreenHooksTest, BindingKeepsHooksAlreadySet) {
    Hooks::Reset();
    Hooks::instance().steps = [] { return 99; };
    game::BindRunScreenHooks();
    EXPECT_EQ(Hooks::instance().steps(), 99);
    EXPECT_TRUE(Hooks::instance().allTime);
}

}  // namespace
