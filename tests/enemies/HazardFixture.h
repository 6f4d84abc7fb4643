// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/RunAssembly.h"
#include "core/AppData.h"
#include "enemies/HazardTemplates.h"
#include "platform/log/Log.h"
#include "platform/prefs/Paths.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "run/PlayerControl.h"
#include "run/RunDlg.h"
#include "run/ScenesInfo.h"

namespace hazards_test {

// A world with the shipped assets and the run's controllers the hazards reach: a bare hero
// controller whose moving body is `hero`, the level controller that counts kills and the
// run HUD, as its template builds it, that banks coins and draws skill cards.
class HazardTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetAssets(GAME_SOURCE_DIR "/assets");
        RunDlg::Template().Instantiate();
        hud = RunDlg::instance();
        player.moveObj = &hero;
        player.rayPoint = &aim;
        world.Step();  // the hero wakes with its own health, then takes the test's
        player.bloodVolume = player.maxbloodVolume = 300;
        lastBlood = player.bloodVolume;
        scenes.allKillEnemyNum = 1000;  // no kill here decides the run
        logId = engine::AddLogListener([this](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Error) errors.push_back(text);
        });
    }
    void TearDown() override {
        engine::RemoveLogListener(logId);
        AppData::ResetInstance();
    }

    // The health the hero lost since the last call (or since it was last set).
    float Lost() {
        const float lost = lastBlood - player.bloodVolume;
        lastBlood = player.bloodVolume;
        return lost;
    }
    void SetBlood(float blood) { player.bloodVolume = lastBlood = blood; }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step();
    }

    // A marker placed as a level layout would place it.
    engine::Transform& Marker(const glm::vec3& position, float yaw = 0, float scale = 1) {
        engine::GameObject& go = engine::GameObject::Create(world, "Marker");
        go.transform().SetPosition(position);
        go.transform().SetLocalEulerAngles({0, yaw, 0});
        go.transform().SetLocalScale(glm::vec3(scale));
        return go.transform();
    }

    // The five pool owners with every template, as the game's run scene has them.
    void BuildPools() { game::BuildPools(world, engine::GameObject::Create(world, "Pools").transform()); }

    template <class Owner>
    Owner& MakeOwner() {
        return engine::GameObject::Create(world, Owner::kOwnerName).template AddComponent<Owner>();
    }

    engine::World world;
    engine::GameObject& hero = engine::GameObject::Create(world, "Hero");
    engine::GameObject& aim = engine::GameObject::Create(world, "RayPoint", &hero.transform());
    PlayerControl& player = engine::GameObject::Create(world, "Player").AddComponent<PlayerControl>();
    ScenesInfo& scenes = engine::GameObject::Create(world, "ScenesInfo").AddComponent<ScenesInfo>();
    RunDlg* hud = nullptr;
    float lastBlood = 0;
    int& kills = scenes.killEnemyNum;
    std::vector<std::string> errors;
    int logId = 0;
};

}  // namespace hazards_test
