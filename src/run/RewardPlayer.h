// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Behaviour.h"

namespace engine {
class Animator;
class Camera;
class GameObject;
class ParticleSystem;
class World;
}  // namespace engine

// The hero preview stage of the home and result screens: a turntable with the chosen hero,
// its weapon and its trail, drawn over the interface by a camera of its own. The panels show
// the hero, a trail or a weapon by itself. Created once with the game scene (Create) and
// reached through instance() while it lives.
class RewardPlayer : public engine::Behaviour {
public:
    static constexpr int kHeroCount = 6;
    static constexpr int kWeaponCount = 7;
    static constexpr int kTrailCount = 6;
    // The layer only the preview camera draws.
    static constexpr int kPreviewLayer = 29;

    static RewardPlayer* instance();

    std::vector<engine::GameObject*> playerList, playerList2;
    engine::Animator* anim1 = nullptr;
    engine::Animator* anim2 = nullptr;
    engine::ParticleSystem* upEff = nullptr;
    int index = 0;
    std::vector<engine::GameObject*> typeList;  // 0 hero, 1 trail, 2 weapon
    std::vector<engine::GameObject*> trialList;
    std::vector<engine::GameObject*> weaponList, weaponList2, weaponList3;
    engine::GameObject* rotateObj = nullptr;
    float rotateSpeed = 50.0f;
    glm::vec3 ve{0.0f, 1.0f, 0.0f};
    std::string playerAnimName;
    engine::Camera* camera = nullptr;
    engine::GameObject* trailArm = nullptr;

    void Init(int id, bool _playAnim);
    void ShowType(int _index);
    void ShowTrialList(int _index);
    void ShowWeapon(int _index);
    void PlayAnim();

    // Builds the stage, its models and its camera, drawn at `depth` (above the interface's).
    static RewardPlayer& Create(engine::World& world, float depth = 11.0f);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
