// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/RunAssembly.h"
#include "app/ScreenTable.h"
#include "config/ConfigManager.h"
#include "config/EnemyPropConfig.h"
#include "config/LevelInfoConfig.h"
#include "core/AppData.h"
#include "enemies/EnemyPool.h"
#include "enemies/NoShowAIEnemy.h"
#include "platform/log/Log.h"
#include "platform/prefs/Paths.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "run/PlayerControl.h"
#include "run/RunDlg.h"
#include "run/RunStarter.h"
#include "run/ScenesInfo.h"
#include "screens/ResultDlg.h"
#include "screens/ReviveDlg.h"
#include "ui/UIManager.h"

namespace runflow_test {

// The game scene's run as the game assembles it: interface, hero, pools and the run
// controllers over a level container, a fresh save record in a scratch folder, and small
// tables of our own so a case can say exactly which rows exist. Logged errors are kept.
class RunFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch_ = std::filesystem::temp_directory_path() / ("runflow_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(scratch_);
        engine::Paths::SetAssets(std::filesystem::path(GAME_SOURCE_DIR) / "assets");
        engine::Paths::SetDataDir(scratch_);
        AppData::ResetInstance();
        world.MakeCurrent();
        engine::Time::SetTimeScale(1.0f);
        logId_ = engine::AddLogListener([this](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Error) errors.push_back(text);
        });
        data().teaching = 4;
        data().teachingBool = true;
        ui = &game::BuildScreens(world);
        auto& config = engine::GameObject::Create(world, "ConfigManager").AddComponent<ConfigManager>();
        config.levelInfoConfig = &levels;
        hero = &PlayerControl::CreateHero(world);
        game::BuildPools(world, engine::GameObject::Create(world, "Pools").transform());
        levelsInfo = &engine::GameObject::Create(world, "LevelsInfo");
        for (const char* name : {"Teaching", "Forest", "Snow", "Office", "Desert"})
            engine::GameObject::Create(world, name, &levelsInfo->transform());
        scenes = &game::BuildRunControllers(world, levelsInfo);
        scenes->enemyData = &enemies;
        Step(5);  // screens registered, Start of everything
    }
    void TearDown() override {
        engine::RemoveLogListener(logId_);
        AppData::ResetInstance();
        std::filesystem::remove_all(scratch_);
    }

    static AppData& data() { return AppData::instance(); }
    // The run dialog on screen, as every start of a run shows it; its limit counters are
    // the run's.
    RunDlg& ShowHud() {
        ui->ShowDlg("RunDlg");
        return *RunDlg::instance();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step();
    }
    // Frames of game time for `seconds`.
    static int Frames(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }

    void LimitRow(const std::string& id, int allTime, int steps) {
        LevelInfo row;
        row.id = id;
        row.allTime = allTime;
        row.steps = steps;
        levels.infos.push_back(row);
    }
    void EnemyRow(const std::string& lv, std::vector<EnemyPropItem> items = {}) {
        EnemyPropInfo row;
        row.lv = lv;
        row.nemyPropItemList = std::move(items);
        enemies.infos.push_back(row);
    }
    // An empty layout "name" under container `container` (0 tutorial, k+1 theme k) with its
    // three placeholder holders; returns the layout.
    engine::GameObject& Layout(int container, const std::string& name) {
        engine::GameObject& lv = engine::GameObject::Create(world, name, levelsInfo->transform().GetChild(container));
        for (const char* holder : {"Obstacles", "AIEnemys", "Points"})
            engine::GameObject::Create(world, holder, &lv.transform());
        return lv;
    }
    NoShowAIEnemy& Target(engine::GameObject& layout, Enums::AiEnemyId kind, const glm::vec3& at,
                          bool moveBool = false) {
        engine::GameObject& marker = engine::GameObject::Create(world, "Marker", layout.transform().GetChild(1));
        marker.transform().SetPosition(at);
        auto& m = marker.AddComponent<NoShowAIEnemy>();
        m.aiEnemyItemInfo.aiEnemyId = kind;
        m.moveBool = moveBool;
        return m;
    }
    // The dialog of class T on screen, or null.
    template <class T>
    T* Shown() const {
        for (const auto& ref : ui->showDlgs)
            if (auto* d = dynamic_cast<T*>(ref.Get()); d && d->gameObject().activeInHierarchy()) return d;
        return nullptr;
    }
    template <class T>
    int ShownCount() const {
        int n = 0;
        for (const auto& ref : ui->showDlgs)
            if (dynamic_cast<T*>(ref.Get())) ++n;
        return n;
    }

    engine::World world;
    LevelInfoConfig levels;
    EnemyPropConfig enemies;
    UIManager* ui = nullptr;
    PlayerControl* hero = nullptr;
    engine::GameObject* levelsInfo = nullptr;
    ScenesInfo* scenes = nullptr;
    std::vector<std::string> errors;

private:
    std::filesystem::path scratch_;
    int logId_ = 0;
};

}  // namespace runflow_test
