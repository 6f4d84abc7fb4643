// SPDX-License-Identifier: MIT
#include "app/RunAssembly.h"

#include <memory>
#include <string>
#include <vector>

#include "core/CameraMove.h"
#include "enemies/AIEnemyTemplates.h"
#include "enemies/AiBulletPool.h"
#include "enemies/EfPool.h"
#include "enemies/EnemyPool.h"
#include "enemies/HazardLayers.h"
#include "enemies/HazardTemplates.h"
#include "enemies/ItemObsPool.h"
#include "enemies/MyEnemyVision.h"
#include "enemies/ObstaclesPool.h"
#include "platform/log/Log.h"
#include "platform/prefs/Paths.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "run/LevelLibrary.h"
#include "run/PlayerControl.h"
#include "run/RewardPlayer.h"
#include "run/RunStarter.h"
#include "ui/UIManager.h"

namespace game {

namespace {

template <class T>
T& MakePoolOwner(engine::World& world, engine::Transform& parent) {
    return engine::GameObject::Create(world, T::kOwnerName, &parent).template AddComponent<T>();
}

// The run's camera pose: the whole board from the far wall, clear of the top bar, to the
// near wall, with the hero at either edge still on screen.
constexpr glm::vec3 kBoardCameraPosition{0.0f, 12.7f, -4.3f};
constexpr glm::vec3 kBoardCameraEuler{64.0f, 0.0f, 0.0f};

engine::Camera& CreateBoardCamera(engine::World& world) {
    engine::GameObject& object = engine::GameObject::Create(world, "Main Camera");
    object.SetTag("MainCamera");
    auto& camera = object.AddComponent<engine::Camera>();
    camera.fieldOfView = 60.0f;
    // Above and behind the board's near edge, looking down at it; the run pose comes from
    // the hero controller's camera move.
    object.transform().SetPosition(kBoardCameraPosition);
    object.transform().SetEulerAngles(kBoardCameraEuler);
    // The small jolt of every kill.
    object.AddComponent<CameraMove>();

    engine::GameObject& sun = engine::GameObject::Create(world, "Directional Light");
    sun.transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun.AddComponent<engine::Light>().intensity = 1.1f;
    return camera;
}

// The hero preview the result and home screens show.
void BindPreview(engine::World& world) {
    RewardPlayer& preview = RewardPlayer::Create(world);
    // Hidden until a screen asks for it (home, skins, result).
    preview.gameObject().SetActive(false);
    if (UIManager* ui = UIManager::instance()) ui->rewardPlayer = &preview.gameObject();
}

}  // namespace

void BuildPools(engine::World& world, engine::Transform& parent) {
    HazardLayers::NameLayers();
    EnemyPool& enemies = MakePoolOwner<EnemyPool>(world, parent);
    AIEnemyTemplates::FillPools(&enemies, &MakePoolOwner<AiBulletPool>(world, parent));
    // The props take their slots in the enemy list after the enemy kinds.
    HazardTemplates::FillPools(&MakePoolOwner<ObstaclesPool>(world, parent), &MakePoolOwner<ItemObsPool>(world, parent),
                               &enemies, &MakePoolOwner<EfPool>(world, parent));
}

void BuildRunScene(engine::World& world) {
    engine::Camera& camera = CreateBoardCamera(world);
    PlayerControl& hero = PlayerControl::CreateHero(world, &camera);
    hero.startV3 = kBoardCameraPosition;
    hero.startQu = kBoardCameraEuler;
    MyEnemyVision::AttachToHero(hero);

    BuildPools(world, engine::GameObject::Create(world, "Pools").transform());

    // The layouts the start's check read; they live as long as the process.
    std::vector<std::string> errors;
    const LevelLibrary& library = LevelLibrary::Shared(engine::Paths::assets(), &errors);
    for (const std::string& e : errors) engine::LogError(e);

    BuildRunControllers(world, &library.BuildLevelsInfo(world));
    BindPreview(world);
}

}  // namespace game
