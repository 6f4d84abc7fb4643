// SPDX-License-Identifier: MIT
#pragma once

#include "platform/scene/Behaviour.h"

class PlayerControl;

// On the hero's attack box, which is enabled exactly while the hero slides. Strikes are
// dealt by the hero's vision cone; the box only notices enemies it passes through.
// Lives as long as the hero.
class AttackHit : public engine::Behaviour {
public:
    PlayerControl* playerControl = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
