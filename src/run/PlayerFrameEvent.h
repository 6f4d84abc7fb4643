// SPDX-License-Identifier: MIT
#pragma once

#include "platform/scene/Behaviour.h"

// On each hero model: receives the attack clips' animation events. CreateItemEfPool
// spawns the weapon's hit effect through the hero controller; AttackBack marks the end
// of the swing and does nothing. Registers its handlers with the model's animator when
// it wakes. Lives as long as the model.
class PlayerFrameEvent : public engine::Behaviour {
public:
    void AttackBack();
    void CreateItemEfPool();

    void Awake() override;

    int createItemEfPoolCount() const { return createCount_; }

private:
    int createCount_ = 0;
};
