// SPDX-License-Identifier: MIT
#include "enemies/OtherItem.h"

#include "audio/SoundManager.h"
#include "enemies/EfPool.h"
#include "enemies/EnemyPool.h"
#include "platform/anim/Animation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "run/RunDlg.h"
#include "run/ScenesInfo.h"
#include "ui/UIManager.h"

namespace {
// Effects of a break: 19 for both kinds, and 18 (board splinters) or 20 (barrel staves).
constexpr int kBreakBoth = 19;
constexpr int kBreakBoard = 18;
constexpr int kBreakBarrel = 20;
}  // namespace

void OtherItem::Init(int /*_index*/) {
    beHitBool = true;
    opened_ = false;
    if (rotateObj) rotateObj->SetLocalRotation(startQu);
    // A chest shut again for its next level.
    if (engine::Animation* a = anim.Get(); a && a->HasClip("idle")) a->Play("idle");
}

void OtherItem::OnEnable() {
    beHitBool = true;
    opened_ = false;
}

void OtherItem::OnUpdate() {
    if (rotateBool && rotateObj) rotateObj->Rotate(rotateN * rotateS * engine::Time::deltaTime());
}

void OtherItem::XiangZiOpen() {
    if (opened_) return;
    opened_ = true;
    beHitBool = false;
    if (SoundManager* s = SoundManager::instance()) s->Play(Enums::SoundId::Reward);
    engine::Animation* a = anim.Get();
    if (a) a->Play("open");
    // The chest's skill choice opens once its lid is up.
    StartCoroutine(UIManager::AnimListener(a, "open", [] {
        if (RunDlg* hud = RunDlg::instance()) hud->RandomItem();
    }));
}

void OtherItem::TongPoSui() {
    if (engine::Animation* a = anim.Get()) a->Play("TongPosui");
}

void OtherItem::Break() {
    const Enums::AiEnemyId kind = aiEnemyItemInfo.aiEnemyId;
    if (kind != Enums::AiEnemyId::banzi && kind != Enums::AiEnemyId::Tong) return;
    if (m_unitState.InPool != Pool_Type::Work || opened_) return;
    opened_ = true;
    beHitBool = false;
    if (ScenesInfo* scenes = ScenesInfo::instance()) scenes->AddKillEnemy();
    const glm::vec3 at = transform().position();
    if (EfPool* ef = EfPool::instance()) {
        ef->CreateItem(kBreakBoth, at, nullptr, 0, false);
        ef->CreateItem(kind == Enums::AiEnemyId::banzi ? kBreakBoard : kBreakBarrel, at, nullptr, 0, false);
        const int reward = enemyPropItem.reward;
        // One coin per 5 of reward, between 3 and 12, so a burst reads without flooding.
        if (reward > 0) ef->Create(EfPool::kWorldCoin, at, std::clamp(reward / 5, 3, 12), reward, [] {});
    }
    if (EnemyPool* pool = EnemyPool::instance()) pool->Remove(this);
    restore();
}
