// SPDX-License-Identifier: MIT
// The hero controller's looks: which hero model, weapon and trail show, a trial's included.
#include <string>

#include "core/AppData.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "run/GhostEffect.h"
#include "run/PlayerControl.h"

void PlayerControl::ShowPlayerObj() {
    const AppData& data = AppData::instance();
    const int hero = data.tryType == Enums::TryType::Hero ? data.tryId : data.nowPlayerId;
    for (size_t i = 0; i < playerList.size(); ++i) ShowHideObj(playerList[i], static_cast<int>(i) == hero);
    if (hero < 0 || hero >= static_cast<int>(playerList.size()) || !playerList[static_cast<size_t>(hero)]) return;
    engine::GameObject& model = *playerList[static_cast<size_t>(hero)];
    // The weapons move to the shown model's hand.
    if (engine::Transform* slot = model.transform().FindDeep("WeaponSlot"))
        for (engine::GameObject* w : weaponList)
            if (w) w->transform().SetParent(slot, false);
    const int weapon = data.tryType == Enums::TryType::Weapon ? data.tryId : data.weaponId;
    ShowWeapon(weapon);
    if (auto* anim = model.GetComponent<engine::Animator>()) playerAnim = anim;
    if (ghostEffect) ghostEffect->McachedSkinnedMeshRenderer(&model);
}

void PlayerControl::ShowWeapon(int _index) {
    for (size_t i = 0; i < weaponList.size(); ++i) ShowHideObj(weaponList[i], static_cast<int>(i) == _index);
}

void PlayerControl::ShowTail() {
    // An effect on trial shows in the run, like a tried hero or weapon.
    const AppData& data = AppData::instance();
    const int tail = data.tryType == Enums::TryType::Effect ? data.tryId : data.tailId;
    for (size_t i = 0; i < tailList.size(); ++i) ShowHideObj(tailList[i], static_cast<int>(i) == tail);
}
