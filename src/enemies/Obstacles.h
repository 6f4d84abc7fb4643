// SPDX-License-Identifier: MIT
#pragma once

#include "core/Enums.h"
#include "core/Pooled_BehaviorUnit.h"
#include "enemies/ObstaclesInfo.h"
#include "platform/scene/Object.h"

namespace engine {
class Animator;
}
class ObstaclesBox;

// A block of the board that stops the hero's slides and the enemies' legs. Its hit box
// (`ObstaclesBox`) tells movers how far in front of it they stop; the bouncy kinds also
// play an impact animation toward the side a mover arrived from. Taken from the obstacle
// pool for one level and returned when the next level is built.
class Obstacles : public Pooled_BehaviorUnit {
public:
    // The marker's record, handed over by the level controller; it outlives the level.
    const ObstaclesInfo* obstaclesInfo = nullptr;
    engine::Ref<engine::Animator> shuAnim;  // only on the kinds with an impact animation
    Enums::ShuAnimName shuAnimName = Enums::ShuAnimName::Left;

    void Init(int /*index*/) {}
    // Plays the impact state for a mover arriving in board direction `moveDirection`.
    void PlayHuaPanAnim(int moveDirection);
    // The side struck by a mover in `moveDirection` on an obstacle turned `yaw` degrees;
    // `previous` when the yaw is not a quarter turn or the direction is unknown.
    static Enums::ShuAnimName ImpactSide(int moveDirection, float yaw, Enums::ShuAnimName previous);
    // Kinds that play an impact animation (the only ones movers report arrivals to).
    static bool HasImpact(Enums::ObstaclesId id) {
        return id == Enums::ObstaclesId::Obstacles2 || id == Enums::ObstaclesId::Obstacles8;
    }
    bool HasImpact() const { return obstaclesInfo && HasImpact(obstaclesInfo->obstaclesId); }

    ObstaclesBox* box() const;
};
