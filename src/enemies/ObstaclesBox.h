// SPDX-License-Identifier: MIT
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"
#include "platform/time/Routine.h"

class Obstacles;

// The hit box of an obstacle: the collider movers cast their rays into, and the stand-off
// `desObst` they keep in front of it. It reads the stand-off from its obstacle's record
// shortly after each enable, once the level controller has handed the record over. Lives
// with its obstacle.
class ObstaclesBox : public engine::Behaviour {
public:
    engine::Ref<Obstacles> obstacles;  // set by the template
    float desObst = 1.0f;

    // Takes the stand-off from the obstacle's record now (no-op without one).
    void ReadStandOff();

protected:
    void OnEnable() override;

private:
    engine::Routine WaitAndRead();
};
