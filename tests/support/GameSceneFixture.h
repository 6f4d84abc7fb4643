// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/RunAssembly.h"
#include "app/ScreenTable.h"
#include "core/AppData.h"
#include "enemies/AiBulletPool.h"
#include "enemies/EnemyPool.h"
#include "platform/prefs/Paths.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "run/PlayerControl.h"
#include "run/RunDlg.h"
#include "run/ScenesInfo.h"
#include "ui/UIManager.h"

namespace game::testing {

// The game scene's interface and run as the game assembles them (every screen, the board
// camera, the hero, the pools, the level library, the level controller with its tuning
// record, the hero preview), over a fresh save record with the tutorial done. A case
// reaches the parts the way the game does: `PlayerControl::instance()`,
// `ScenesInfo::instance()`, the HUD's limit counters, the pools.
class GameSceneFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine::Paths::SetAssets(GAME_SOURCE_DIR "/assets"); }

    void SetUp() override {
        AppData::instance() = AppData::CreateFresh();
        AppData::instance().teaching = 4;
        AppData::instance().teachingBool = true;
        world.MakeCurrent();
        ui = &BuildScreens(world);
        BuildRunScene(world);
        hero = PlayerControl::instance();
        scenes = ScenesInfo::instance();
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(scenes, nullptr);
        world.Run(4);
    }

    void TearDown() override { AppData::instance() = AppData::CreateFresh(); }

    // The run's HUD on screen, as every start of a run shows it.
    RunDlg& Hud() {
        ui->ShowDlg<RunDlg>();
        return *RunDlg::instance();
    }
    // Hero and enemies both free to move, as a live run has them.
    bool PlayLive() const {
        const EnemyPool* pool = EnemyPool::instance();
        return hero->gameStart && pool && pool->aiMoveBool;
    }
    // Hero and enemies both held.
    bool PlayHeld() const {
        const EnemyPool* pool = EnemyPool::instance();
        return !hero->gameStart && pool && !pool->aiMoveBool;
    }
    void SetPlay(bool live) {
        hero->gameStart = live;
        EnemyPool::instance()->aiMoveBool = live;
    }

    // Clicks the active button named `name` under `root`; fails when there is none.
    void Click(engine::GameObject& root, const std::string& name) {
        engine::Transform* found = Search(root.transform(), name);
        ASSERT_NE(found, nullptr) << name;
        auto* button = found->gameObject().GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << name;
        button->Click();
    }
    static engine::Transform* Search(engine::Transform& t, const std::string& name) {
        if (t.gameObject().name() == name) return &t;
        for (int i = 0; i < t.childCount(); ++i)
            if (engine::Transform* found = Search(*t.GetChild(i), name)) return found;
        return nullptr;
    }
    static bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }
    // Steps frames until `done` or `limit` frames passed; true when done.
    bool RunUntil(const std::function<bool()>& done, int limit = 120) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            world.Step();
        }
        return done();
    }
    template <class Dlg>
    bool IsShown() const {
        const Dlg* dlg = ui->GetDlg<Dlg>(Enums::DlgId::NoneDlg, false);
        return dlg && dlg->gameObject().activeInHierarchy();
    }

    engine::World world;
    UIManager* ui = nullptr;
    PlayerControl* hero = nullptr;
    ScenesInfo* scenes = nullptr;
};

}  // namespace game::testing
