// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "app/RunAssembly.h"
#include "core/AppData.h"
#include "enemies/EfItem.h"
#include "enemies/EfPool.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/Paths.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "run/PlayerControl.h"
#include "run/RunDlg.h"
#include "run/ScenesInfo.h"

namespace herotest {

// A world with the real hero on an empty board and a fresh save record in a scratch data
// folder; the level controller, the run HUD and the pools come in when a test asks for
// them. Pieces are boxes tagged as the slide ray expects.
class HeroBoard {
public:
    HeroBoard() {
        scratch_ = std::filesystem::temp_directory_path() / ("hero_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(scratch_);
        engine::Paths::SetAssets(std::filesystem::path(GAME_SOURCE_DIR) / "assets");
        engine::Paths::SetDataDir(scratch_);
        AppData::ResetInstance();
        world.MakeCurrent();
        engine::Time::SetTimeScale(1.0f);
        hero = &PlayerControl::CreateHero(world);
        world.Step();  // Start: Recovery
        hero->Init(false);
        hero->gameStart = true;
        world.Step();
    }
    ~HeroBoard() {
        AppData::ResetInstance();
        std::filesystem::remove_all(scratch_);
    }

    engine::GameObject& Piece(const std::string& tag, const glm::vec3& center, const glm::vec3& size) {
        engine::GameObject& go = engine::GameObject::Create(world, tag);
        go.SetTag(tag);
        go.SetLayer(8);
        go.transform().SetPosition(center);
        go.AddComponent<engine::BoxCollider>(size);
        return go;
    }
    // A wall on every side, its object `half` away from the origin, one unit thick.
    void Walls(float half) {
        Piece("Boundary", {-half, 0.5f, 0}, {1, 1, 40});
        Piece("Boundary", {half, 0.5f, 0}, {1, 1, 40});
        Piece("Boundary", {0, 0.5f, half}, {40, 1, 1});
        Piece("Boundary", {0, 0.5f, -half}, {40, 1, 1});
    }

    // The level controller the hero reports to, without a level container: asked to build,
    // it only resets its counts.
    ScenesInfo& Level() {
        if (!level_) level_ = &engine::GameObject::Create(world, "ScenesInfo").AddComponent<ScenesInfo>();
        return *level_;
    }
    // The run HUD as its template builds it, hidden.
    RunDlg& Hud() {
        if (!hud_) RunDlg::Template().Instantiate();
        hud_ = RunDlg::instance();
        return *hud_;
    }
    // The pools of the game scene with every effect the hero shows.
    void Pools() { game::BuildPools(world, engine::GameObject::Create(world, "Pools").transform()); }
    // The effects the effect pool has out: kind and number of each, in the order asked for.
    static std::vector<std::pair<int, int>> Effects() {
        std::vector<std::pair<int, int>> out;
        if (EfPool* pool = EfPool::instance())
            for (const auto& ref : pool->itemList)
                if (const EfItem* e = ref.Get()) out.emplace_back(e->index, e->bloodNum);
        return out;
    }

    engine::InputSystem& input() { return world.Service<engine::InputSystem>(); }
    glm::vec3 heroPosition() const { return hero->moveObj->transform().position(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }
    // Runs frames until the slide in progress ends (at most `limit`).
    void FinishSlide(int limit = 300) {
        for (int i = 0; i < limit && hero->moveBoolIng; ++i) world.Step();
    }
    // A one-finger drag that moves by `delta` pixels in each of `frames` frames, then lifts
    // (unless `lift` is false: the finger stays down).
    void Drag(glm::vec2 delta, int frames, int everyNth = 1, bool lift = true) {
        glm::vec2 at(270, 480);
        input().PointerDown(7, at);
        world.Step();
        for (int i = 0; i < frames; ++i) {
            if (i % everyNth == 0) {
                at += delta;
                input().PointerMove(7, at);
            }
            world.Step();
        }
        if (!lift) return;
        input().PointerUp(7);
        world.Step();
    }

    engine::World world;
    PlayerControl* hero = nullptr;

private:
    std::filesystem::path scratch_;
    ScenesInfo* level_ = nullptr;
    RunDlg* hud_ = nullptr;
};

}  // namespace herotest
