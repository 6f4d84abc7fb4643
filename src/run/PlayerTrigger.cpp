// SPDX-License-Identifier: MIT
#include "run/PlayerTrigger.h"

#include "enemies/AiBullet.h"
#include "enemies/ItemObs.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "run/PlayerControl.h"

namespace {

// The component of type T on the parent of `go`, if any.
template <class T>
T* OnParent(engine::GameObject& go) {
    engine::Transform* parent = go.transform().parent();
    return parent ? parent->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

void PlayerTrigger::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& go = other.gameObject();
    if (go.CompareTag("Grenade")) {
        // The grenade's body touched the hero: it goes off at once.
        if (AiBullet* grenade = OnParent<AiBullet>(go)) grenade->Blast(true);
        return;
    }
    if (!go.CompareTag("ItemObs") || !playerControl || playerControl->gameOver) return;
    if (ItemObs* item = go.GetComponent<ItemObs>()) {
        if (item->itemObsType == Enums::ItemObsType::ItemObs1) {
            playerControl->ReduceBloodVolume(playerControl->bloodVolume);
            return;
        }
        if (item->itemObsType == Enums::ItemObsType::ItemObs2) {
            item->Turn();
            return;
        }
    }
    if (ItemObs* blade = OnParent<ItemObs>(go); blade && blade->itemObsType == Enums::ItemObsType::ItemObs0)
        playerControl->ReduceBloodVolume(playerControl->bloodVolume);
}
