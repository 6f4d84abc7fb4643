// SPDX-License-Identifier: MIT
#include "run/PlayerTrigger.h"

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "run/HeroHooks.h"
#include "run/PlayerControl.h"

void PlayerTrigger::OnTriggerEnter(engine::Collider& other) {
    game::HeroHooks& hooks = game::HeroHooks::instance();
    engine::GameObject& go = other.gameObject();
    if (go.CompareTag("Grenade")) {
        if (hooks.grenadeBlast) hooks.grenadeBlast(go);
        return;
    }
    if (!go.CompareTag("ItemObs") || !playerControl || playerControl->gameOver || !hooks.itemObsKind) return;
    if (std::optional<Enums::ItemObsType> kind = hooks.itemObsKind(go, false)) {
        if (*kind == Enums::ItemObsType::ItemObs1) {
            playerControl->ReduceBloodVolume(playerControl->bloodVolume);
            return;
        }
        if (*kind == Enums::ItemObsType::ItemObs2) {
            if (hooks.itemObsTurn) hooks.itemObsTurn(go);
            return;
        }
    }
    if (std::optional<Enums::ItemObsType> parentKind = hooks.itemObsKind(go, true);
        parentKind && *parentKind == Enums::ItemObsType::ItemObs0)
        playerControl->ReduceBloodVolume(playerControl->bloodVolume);
}
