// SPDX-License-Identifier: MIT
#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Behaviour.h"

class GhostEffect;
class PlayerControl;

// Leaves an after-image of the hero every `createTime` frames while it slides, through the
// GhostEffect on the same object. On the hero, as long as it lives.
class Ghost : public engine::Behaviour {
public:
    GhostEffect* m_GhostEffectCOM = nullptr;
    PlayerControl* _playerControl = nullptr;
    int createTime = 2;
    int time = 0;
    float fresnelStrength = 2.5f;
    float fresnelColorStrength = 0.9f;
    float alpha = 0.5f;
    float fadeoutTime = 0.2f;
    float mainTexStrength = 0.5f;

    GhostEffect* cachedGhostEffect();
    PlayerControl* playerControl();

    void Update() override;
};
