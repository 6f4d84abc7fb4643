// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Behaviour.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

// A simpler after-image: every `interval` seconds of game time it leaves a still copy of
// each of its object's parts where they stand, and each copy goes again after `lifeCycle`
// seconds. The hero uses the Ghost after-images instead; this one stays available for
// props. Disabling it removes every copy at once.
class Shadow : public engine::Behaviour {
public:
    float interval = 0.1f;
    float lifeCycle = 2.0f;
    float lastCombinedTime = 0.0f;
    std::vector<engine::MeshRenderer*> meshFilters;
    std::vector<engine::MeshRenderer*> meshRenderers;
    std::vector<engine::MeshRenderer*> skinedMeshRenderers;
    std::vector<engine::GameObject*> objs;

    // Placement of a copy; the copies are placed when made, so this does nothing.
    void InitFadeInObj(engine::GameObject* go, const glm::vec3& position, const glm::quat& rotation, float lifeCycle);

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    std::vector<float> born_;  // game time each entry of objs was made
};
