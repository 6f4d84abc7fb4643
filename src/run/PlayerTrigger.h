// SPDX-License-Identifier: MIT
#pragma once

#include "platform/scene/Behaviour.h"

class PlayerControl;

// On the hero's trigger volume: grenades that touch it go off at once, blades and spikes
// cost all the hero's health (through the shield and invincibility), turning plates turn
// it. Bullets reach the hero through `playerControl`. Lives as long as the hero.
class PlayerTrigger : public engine::Behaviour {
public:
    PlayerControl* playerControl = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
};
