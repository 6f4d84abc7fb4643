// SPDX-License-Identifier: MIT
// The hero controller's health: the values a run starts with and a trial's, the display
// over the hero, damage through the shield, death, revive and its invincibility.
#include "config/ConfigAssets.h"
#include "config/ConfigManager.h"
#include "config/SkinConfig.h"
#include "config/WeaponConfig.h"
#include "core/AppData.h"
#include "platform/render/Camera.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "run/PlayerControl.h"
#include "run/RunDlg.h"
#include "run/ScenesInfo.h"
#include "ui/UIManager.h"

namespace {

// The manager's config comes first; without a manager or its config, the shared assets stand in,
// so callers need no null check.
const SkinConfig& Skins() {
    if (ConfigManager* cm = ConfigManager::instance(); cm && cm->SkinConfig) return *cm->SkinConfig;
    return game::ConfigAssets::SharedLoaded().skinConfig;
}

const WeaponConfig& Weapons() {
    if (ConfigManager* cm = ConfigManager::instance(); cm && cm->weaponConfig) return *cm->weaponConfig;
    return game::ConfigAssets::SharedLoaded().weaponConfig;
}

}  // namespace

// Puts the run's starting values in place from AppData and clears the bonuses, shield and skills.
// TestTry has to come after that, since it overwrites health or attack with those of the hero or
// weapon on trial.
void PlayerControl::Recovery() {
    AppData& data = AppData::instance();
    attackNum = static_cast<float>(data.atk);
    maxbloodVolume = bloodVolume = data.maxbloodVolume;
    enpcHealthBar.maxValue = enpcHealthBar.value = static_cast<int>(bloodVolume);
    ATK_UP = 0.0f;
    REWARD_UP = false;
    DAMAGE_REDUCE = 0.0f;
    ATK_HIKE = false;
    otherHp = otherHpMax = 0.0f;
    skill_5 = skill_6 = skill_7 = skill_3 = skill_1 = 0.0f;
    TestTry();
    Hp();
}

void PlayerControl::TestTry() {
    AppData& data = AppData::instance();
    if (data.tryType == Enums::TryType::Hero) {
        // The tried hero takes the weapon, the animator and the after-images with it.
        ShowPlayerObj();
        // An id with no skin entry leaves the health that was set before.
        if (const SkinInInfo* skin = Skins().GetInfo(data.tryId)) {
            bloodVolume = maxbloodVolume = static_cast<float>(skin->hp);
            enpcHealthBar.maxValue = skin->hp;
            enpcHealthBar.value = static_cast<int>(bloodVolume);
        }
    } else if (data.tryType == Enums::TryType::Weapon) {
        ShowWeapon(data.tryId);
        if (const WeaponInInfo* weapon = Weapons().GetInfo(data.tryId)) attackNum = static_cast<float>(weapon->atk);
    }
    if (RunDlg* hud = RunDlg::instance()) hud->RefreshAtkHp();
}

void PlayerControl::Hp() {
    hpNumString_ = "x" + std::to_string(static_cast<int>(bloodVolume));
    if (hpNumText) hpNumText->text = hpNumString_;
    if (bloodVolume > 3.0f) {
        showHpTypeId = 1;
    } else {
        showHpTypeId = 0;
        // At 3 or less, one icon shows per whole point: with 2 left, 2 - 1 = 1 reaches indexes 0
        // and 1, so two icons show.
        for (size_t i = 0; i < hpIconList.size(); ++i)
            ShowHideObj(hpIconList[i], bloodVolume - 1.0f >= static_cast<float>(i));
    }
    for (size_t i = 0; i < showHpType.size(); ++i) ShowHideObj(showHpType[i], static_cast<int>(i) == showHpTypeId);
    if (RunDlg* hud = RunDlg::instance()) hud->RefreshAtkHp();
}

// Takes a hit from the shield first and from health only for what is left over. Nothing happens
// while the hero is invincible or dead, and a negative amount counts as 0.
void PlayerControl::ReduceBloodVolume(float _volume) {
    if (invincible || dieBool) return;
    if (RunDlg* hud = RunDlg::instance()) hud->tophpShowBool = true;
    const float v = _volume < 0.0f ? 0.0f : _volume;
    const int n = static_cast<int>(v);
    ShowEffect(4, glm::vec3(0.0f), bloodLossParent, n, false);
    if (otherHp > 0.0f) {
        otherHp -= v;
        // A shield of 10 hit for 15 drops to -5, so health loses the 5 that got through.
        if (otherHp < 0.0f) {
            const float overflow = -otherHp;
            bloodVolume -= overflow;
            enpcHealthBar.value -= static_cast<int>(overflow);
        }
        DAMAGE_REDUCESlider.SetFill(otherHpMax > 0.0f ? otherHp / otherHpMax : 0.0f);
    } else {
        bloodVolume -= v;
        enpcHealthBar.value -= n;
    }
    if (RunDlg* dlg = RunDlg::instance(); dlg && v > 0.0f) dlg->ShowHurt();
    if (bloodVolume > 0.0f) {
        PlaySound(Enums::SoundId::Player_atked);
        // In mid-slide the wound clip is skipped, so it can't cut into the slide's walk clip.
        if (!moveBoolIng) PlayAnim(Enums::AnimName::Wound, true);
    }
    Hp();
    if (bloodVolume <= 0.0f) Die(false);
    // Brings an overdrawn shield back to 0, or the next AddOtherHp would build on a negative
    // amount.
    if (otherHp <= 0.0f) {
        otherHp = 0.0f;
        DAMAGE_REDUCESlider.SetShown(false);
    }
}

void PlayerControl::AddOtherHp(float _value) {
    otherHpMax = maxbloodVolume;
    // The value is a share of maximum health and adds to the shield still standing: 0.3 of 100
    // gives 30, and a second one makes 60.
    otherHp += maxbloodVolume * _value;
    DAMAGE_REDUCESlider.SetFill(maxbloodVolume > 0.0f ? otherHp / maxbloodVolume : 0.0f);
    DAMAGE_REDUCESlider.SetShown(true);
}

void PlayerControl::Die(bool timeOver) {
    bloodVolume = 0.0f;
    gameOver = true;
    // From here ReduceBloodVolume and TestGameOver return at once, and a WinAnim still waiting
    // gives up.
    dieBool = true;
    if (timeOver) {
        PlayAnim(Enums::AnimName::Lose, true);
    } else {
        PlayAnim(Enums::AnimName::Die, true);
        PlaySound(Enums::SoundId::Player_dead);
    }
    gameStart = false;
    if (ScenesInfo* scenes = ScenesInfo::instance()) scenes->OutTime2();
    StartCoroutine(OutTime2());
    enpcHealthBar.SetShown(false);
    if (UIManager* ui = UIManager::instance()) ui->HideMoveTips();
}

engine::Routine PlayerControl::OutTime2() {
    // The flag that ReduceBloodVolume raised stays up for one more second after death.
    co_await engine::WaitForSeconds{1.0f};
    if (RunDlg* hud = RunDlg::instance()) hud->tophpShowBool = false;
}

void PlayerControl::BeReborn() {
    // Starting from 0 gives the revived hero the full span that InvincibleIng counts.
    invincibleToTime = 0;
    bloodVolume = maxbloodVolume;
    enpcHealthBar.maxValue = enpcHealthBar.value = static_cast<int>(bloodVolume);
    StandAtStart();
    TakeRunPose();
    ReturnBloodLossEffects();
    invincible = true;
    Hp();
    CleraTrailRendererList();
    if (ScenesInfo* scenes = ScenesInfo::instance()) scenes->isRevived = true;
}

void PlayerControl::InvincibleIng() {
    if (!invincible) {
        ShowHideObj(baohuzhao, false);
        return;
    }
    ShowHideObj(baohuzhao, true);
    // Counts calls, not seconds: with invincibleTime at 3, the third call clears the flag and the
    // fourth hides baohuzhao.
    invincibleToTime += 1;
    if (invincibleToTime >= invincibleTime) {
        invincibleToTime = 0;
        invincible = false;
    }
}

bool PlayerControl::bubbleShown() const { return baohuzhao && baohuzhao->activeSelf(); }
