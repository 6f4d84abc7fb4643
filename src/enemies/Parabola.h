// SPDX-License-Identifier: MIT
#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Behaviour.h"

class AiBullet;

// Flies a shell on a ballistic arc to its target (mortar kind 2, boss bomb kind 5): the
// ground speed comes from the launch distance, the vertical speed makes it land on the
// target, and the nose turns from up to down over the flight. Kind 2 bursts on obstacles
// and the board's edge, kind 5 passes through. Lives on the pooled shell.
class Parabola : public engine::Behaviour {
public:
    static constexpr float g = 9.8f;
    glm::vec3 target{0.0f};
    float speed = 10.0f;
    float verticalSpeed = 0.0f;
    glm::vec3 moveDirection{0.0f};
    float angleSpeed = 0.0f, angle = 0.0f;
    bool moveBool = false;
    AiBullet* aiBullet = nullptr;
    int index = 0;
    float des = 0.0f;
    float time = 0.0f;

    // Ground speed of a shell launched `distance` from its target.
    static float SpeedFor(float distance);

    void Init(int _index, const glm::vec3& _target);
    // One frame of flight (public so tests can fly a shell without the hero's pause).
    void Step(float dt);

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Land(const glm::vec3& at);
    void SetPitch(float pitch);
};
