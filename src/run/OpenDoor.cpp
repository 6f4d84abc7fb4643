// SPDX-License-Identifier: MIT
#include "run/OpenDoor.h"

#include "audio/SoundManager.h"
#include "platform/anim/Animation.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "run/GroundInfo.h"

void OpenDoor::Awake() { BindEvents(); }

// The clip player may be linked after the door woke (a ground built while active), so the
// events are bound again whenever a clip starts; binding replaces, never doubles.
void OpenDoor::BindEvents() {
    if (engine::Animation* a = anim.Get()) {
        a->AddEventHandler("OpenDoorSound", [this] { OpenDoorSound(); });
        a->AddEventHandler("Guang", [this] { Guang(); });
        a->AddEventHandler("PlayLock_1", [this] { PlayLock_1(); });
    }
}

void OpenDoor::Init() {
    BindEvents();
    if (engine::Animation* a = anim.Get()) a->Play("DoorIdle");
    if (engine::ParticleSystem* p = lock_1.Get()) p->gameObject().SetActive(false);
}

void OpenDoor::OpenDoorIng() {
    BindEvents();
    if (engine::Animation* a = anim.Get()) a->Play("DoorOpen");
}

void OpenDoor::OpenDoorSound() {
    if (SoundManager* s = SoundManager::instance()) s->Play(Enums::SoundId::OpenDoor);
}

void OpenDoor::Guang() {
    if (GroundInfo* ground = GroundInfo::instance()) ground->ShowHideGlowLines(true);
}

void OpenDoor::PlayLock_1() {
    if (SoundManager* s = SoundManager::instance()) s->Play(Enums::SoundId::OpenDoor);
    if (engine::ParticleSystem* p = lock_1.Get()) {
        p->gameObject().SetActive(true);
        p->Play();
    }
}
