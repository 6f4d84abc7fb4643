// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "enemies/HazardTemplates.h"
#include "enemies/RunHooks.h"
#include "platform/log/Log.h"
#include "platform/prefs/Paths.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "run/HeroHooks.h"

namespace hazards_test {

// A world with the shipped assets, and a stand-in hero behind the run seams that notes what
// hazards do to it.
class HazardTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetAssets(GAME_SOURCE_DIR "/assets");
        game::RunHooks::Reset();
        auto& h = game::RunHooks::instance();
        h.heroMoveObj = [this] { return &hero.transform(); };
        h.heroRayPoint = [this] { return &aim.transform(); };
        h.heroBloodVolume = [this] { return blood; };
        h.heroReduceBloodVolume = [this](float amount) {
            hits.push_back(amount);
            blood -= amount;
        };
        h.heroGameOver = [this] { return gameOver; };
        h.heroSetEndPoint = [this](const glm::vec3& p) { endPoint = p; };
        h.heroSetObstacles = [this](Obstacles* o) { heroObstacles = o; };
        h.heroQuMoveObj = [this](const glm::quat& q) { heroTurn = q; };
        h.runPaused = [this] { return paused; };
        h.addKillEnemy = [this] { ++kills; };
        h.randomItem = [this] { ++skillChoices; };
        h.addTopMoneyNum = [this](double m) { money.push_back(m); };
        h.showHideGlowLines = [this](bool show) { glow.push_back(show); };
        logId = engine::AddLogListener([this](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Error) errors.push_back(text);
        });
    }
    void TearDown() override {
        engine::RemoveLogListener(logId);
        game::RunHooks::Reset();
        game::HeroHooks::Reset();
    }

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

    template <class Owner>
    Owner& MakeOwner() {
        return engine::GameObject::Create(world, Owner::kOwnerName).template AddComponent<Owner>();
    }

    engine::World world;
    engine::GameObject& hero = engine::GameObject::Create(world, "Hero");
    engine::GameObject& aim = engine::GameObject::Create(world, "RayPoint", &hero.transform());
    float blood = 300;
    std::vector<float> hits;
    bool gameOver = false;
    bool paused = false;
    glm::vec3 endPoint{-99.0f};
    Obstacles* heroObstacles = nullptr;
    glm::quat heroTurn{1, 0, 0, 0};
    int kills = 0;
    int skillChoices = 0;
    std::vector<double> money;
    std::vector<bool> glow;
    std::vector<std::string> errors;
    int logId = 0;
};

}  // namespace hazards_test
