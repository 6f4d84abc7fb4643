// SPDX-License-Identifier: MIT
#include "run/PlayerFrameEvent.h"

#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "run/PlayerControl.h"

// Links a hero model's animation events to the hero controller by name; a model without an
// Animator gets no handlers.
void PlayerFrameEvent::Awake() {
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) {
        animator->AddEventHandler("CreateItemEfPool", std::function<void()>([this] { CreateItemEfPool(); }));
        animator->AddEventHandler("AttackBack", std::function<void()>([this] { AttackBack(); }));
    }
}

void PlayerFrameEvent::AttackBack() {}

void PlayerFrameEvent::CreateItemEfPool() {
    // Counted before the hero lookup, so an event that finds no hero still adds to
    // createItemEfPoolCount.
    ++createCount_;
    if (PlayerControl* hero = PlayerControl::instance()) hero->CreateItemEfPool();
}
