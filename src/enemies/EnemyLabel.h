// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Behaviour.h"

namespace engine {
class GameObject;
class MeshRenderer;
class TextLabel;
}  // namespace engine

class AiAtkHPInfo;

// The plate over an enemy's head: its attack after a sword, its health after a heart (or a
// heart per point when it has three or fewer) and a thin health bar under them. Faces the
// camera, and slides back in when it would stick out past a screen edge, so an enemy at the
// board's side keeps its numbers whole. Built once onto the enemy's template and kept for
// the enemy's life; Refresh lays it out again whenever a number changes.
class EnemyLabel : public engine::Behaviour {
public:
    // Builds the plate's icons and bar under `plate` and the rows' texts into `info`.
    static EnemyLabel& Build(engine::GameObject& plate, AiAtkHPInfo& info);

    // Lays the rows out for these numbers and sets the bar to value / max.
    void Refresh(int attack, int health, int value, int max);

    // Plate width in world units as last laid out, and the bar's filled share.
    float width() const { return width_; }
    float fill() const { return fill_; }
    // The plate's sideways shift of the last frame (world units along the camera's right),
    // and how far it rose to clear a plate placed before it (along the camera's up).
    float shift() const { return shift_; }
    float lift() const { return lift_; }

    // The plate's centre above the enemy's origin (world units, before the enemy's scale).
    static constexpr float kHeight = 2.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    float TextWidth(const engine::TextLabel& text) const;
    // The plates on the board, so each can keep clear of those placed before it.
    static std::vector<EnemyLabel*>& Live();

    AiAtkHPInfo* info_ = nullptr;
    engine::GameObject* sword_ = nullptr;
    engine::GameObject* heart_ = nullptr;
    engine::GameObject* attackRow_ = nullptr;
    engine::GameObject* barBack_ = nullptr;
    engine::GameObject* barFill_ = nullptr;
    glm::vec3 home_{0.0f};  // local position under the enemy, set at build
    float width_ = 0.0f;
    float fill_ = 1.0f;
    float shift_ = 0.0f;
    float lift_ = 0.0f;     // raised this far to clear another plate
    glm::vec4 rect_{0.0f};  // on screen as placed: left, bottom, right, top (pixels)
    long long placedFrame_ = -1;
};
