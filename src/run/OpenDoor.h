// SPDX-License-Identifier: MIT
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace engine {
class Animation;
class ParticleSystem;
}  // namespace engine

// A gate in the board's far wall: shut ("DoorIdle") while a level is played and opened
// ("DoorOpen") when it is won. The ground controller builds it and starts both clips; the
// clip's events play the sound, the lock's burst (when the gate has one: the ground's
// gates have none) and the ground's glow lines. Lives with its ground.
class OpenDoor : public engine::Behaviour {
public:
    engine::Ref<engine::Animation> anim;         // clips "DoorIdle" and "DoorOpen"
    engine::Ref<engine::ParticleSystem> lock_1;  // the lock's burst, or none

    void Init();
    void OpenDoorIng();
    // Animation events of "DoorOpen".
    void OpenDoorSound();
    void Guang();
    void PlayLock_1();

protected:
    void Awake() override;

private:
    void BindEvents();
};
