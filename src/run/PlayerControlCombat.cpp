// SPDX-License-Identifier: MIT
// The hero controller's strikes: the swing and its slow motion, the damage a hit deals,
// the drain skill, the hit effects, and the win test after a slide or a kill.
#include <algorithm>
#include <cmath>

#include "audio/SoundManager.h"
#include "core/AppData.h"
#include "enemies/EfPool.h"
#include "platform/device/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "run/PathAgent.h"
#include "run/PlayerControl.h"
#include "run/ScenesInfo.h"

// Carries a strike from swing to win test, sharing the hero controller's fields. Attack picks the
// clip and slows time, and a coroutine restores normal speed; the clip's animation event calls
// CreateItemEfPool for the hit effect. DamageTo and DrainOnHit work out what a hit takes and gives
// back. TestGameOver, also run when a slide ends, starts WinAnim, which sends the hero to the
// exit.
void PlayerControl::ShowEffect(int kind, const glm::vec3& position, engine::GameObject* parent, int number,
                               bool addBloodNum) {
    if (EfPool* effects = EfPool::instance())
        effects->CreateItem(kind, position, parent ? &parent->transform() : nullptr, number, addBloodNum);
}

void PlayerControl::Attack() {
    PlaySound(Enums::SoundId::Player_ATK1);
    // While the scale is below 1, InputManager drops quick flicks; RecoveryTimeRoutine puts it
    // back to 1.
    engine::Time::SetTimeScale(0.08f);
    const AppData& data = AppData::instance();
    const int w = data.tryType == Enums::TryType::Weapon ? data.tryId : data.weaponId;
    switch (w) {
        case 0:
        case 2:
        case 3: attackName = Enums::AnimName::atk01; break;
        case 1: attackName = Enums::AnimName::atk02; break;
        case 4: attackName = Enums::AnimName::atk04; break;
        case 5: attackName = Enums::AnimName::atk05; break;
        case 6: attackName = Enums::AnimName::atk06; break;
        default: break;
    }
    PlayAnim(attackName, true);
    StartCoroutine(RecoveryTimeRoutine());
    if (SoundManager* sm = SoundManager::instance(); sm && sm->isVibrationOn()) {
        engine::Device::Vibrate();
        ++vibrations_;
    }
}

engine::Routine PlayerControl::RecoveryTimeRoutine() {
    co_await engine::WaitForSeconds{recoveryTime};
    engine::Time::SetTimeScale(1.0f);
}

void PlayerControl::CreateItemEfPool() {
    if (!attackHitPoint) return;
    const int w = AppData::instance().weaponId;
    int kind = -1;
    if (w >= 0 && w <= 3)
        kind = 1;
    else if (w == 4)
        kind = 17;
    if (kind >= 0) ShowEffect(kind, attackHitPoint->transform().position(), attackHitPoint, 0, false);
}

void PlayerControl::TestGameOver() {
    if (dieBool || resultBool) return;
    if (ScenesInfo* scenes = ScenesInfo::instance(); scenes && scenes->TestGameOver()) {
        // Set before the coroutine starts, so another call during its wait can't start a second
        // win walk.
        resultBool = true;
        StartCoroutine(WinAnim(Enums::AnimName::Run));
    }
}

engine::Routine PlayerControl::WinAnim(Enums::AnimName _animName) {
    co_await engine::WaitForSeconds{1.5f};
    // The hero can die during the wait, and a dead hero must not start running.
    if (dieBool) co_return;
    PlayAnim(_animName, false);
    if (_animName == Enums::AnimName::Run && aiPath) {
        // WalkOut counts from here to ten before it stops the path search.
        canSearchTime = 0;
        aiPath->destination = ExitPoint();
        aiPath->canMove = true;
    }
}

float PlayerControl::DamageTo(float amount, float enemyHp) const {
    if (ATK_HIKE) return enemyHp;
    // ATK_UP is a fraction added on top: 0.5 turns 10 into 15.
    if (ATK_UP > 0.0f) return amount * ATK_UP + amount;
    return amount;
}

int PlayerControl::DrainOnHit() {
    if (skill_6 <= 0.0f) return 0;
    // Rounded up: 0.1 of an attack of 25 is 2.5 and heals 3. The returned figure ignores the cap
    // at maximum health.
    const int h = static_cast<int>(std::ceil(skill_6 * attackNum));
    bloodVolume = std::min(maxbloodVolume, bloodVolume + static_cast<float>(h));
    enpcHealthBar.maxValue = static_cast<int>(maxbloodVolume);
    enpcHealthBar.value = static_cast<int>(bloodVolume);
    ShowEffect(4, glm::vec3(0.0f), bloodLossParent, h, true);
    if (attackHitPoint) ShowEffect(6, attackHitPoint->transform().position(), moveObj, 0, false);
    Hp();
    return h;
}
