// SPDX-License-Identifier: MIT
#include "config/DatasInfo.h"
#include "enemies/AiBulletPool.h"
#include "enemies/EnemyPool.h"
#include "platform/anim/Animation.h"
#include "platform/scene/GameObject.h"
#include "run/PlayerControl.h"
#include "run/RunDlg.h"
#include "run/ScenesInfo.h"
#include "screens/MainLayer.h"
#include "screens/RunScreenHooks.h"

namespace game {

namespace {

template <class Fn, class Value>
void Fill(Fn& hook, Value&& value) {
    if (!hook) hook = std::forward<Value>(value);
}

bool* HeroFlag(RunScreenHooks::HeroFlag flag) {
    PlayerControl* hero = PlayerControl::instance();
    if (!hero) return nullptr;
    using F = RunScreenHooks::HeroFlag;
    switch (flag) {
        case F::gameStart: return &hero->gameStart;
        case F::gameOver: return &hero->gameOver;
        case F::dieBool: return &hero->dieBool;
        case F::gameResult: return &hero->gameResult;
        case F::stopBool: return &hero->stopBool;
        case F::REWARD_UP: return &hero->REWARD_UP;
    }
    return nullptr;
}

float* HeroValue(RunScreenHooks::HeroValue value) {
    PlayerControl* hero = PlayerControl::instance();
    if (!hero) return nullptr;
    using V = RunScreenHooks::HeroValue;
    switch (value) {
        case V::bloodVolume: return &hero->bloodVolume;
        case V::attackNum: return &hero->attackNum;
        case V::ATK_UP: return &hero->ATK_UP;
        case V::skill_1: return &hero->skill_1;
        case V::DAMAGE_REDUCE: return &hero->DAMAGE_REDUCE;
        case V::skill_3: return &hero->skill_3;
        case V::skill_5: return &hero->skill_5;
        case V::skill_6: return &hero->skill_6;
        case V::skill_7: return &hero->skill_7;
    }
    return nullptr;
}

template <class Fn>
void WithHero(Fn&& fn) {
    if (PlayerControl* hero = PlayerControl::instance()) fn(*hero);
}

void BindScreens() {
    RunScreenHooks& h = RunScreenHooks::instance();
    Fill(h.heroFlag, HeroFlag);
    Fill(h.heroValue, HeroValue);
    Fill(h.heroInit, [](bool hike) { WithHero([hike](PlayerControl& p) { p.Init(hike); }); });
    Fill(h.heroRecovery, [] { WithHero([](PlayerControl& p) { p.Recovery(); }); });
    Fill(h.heroBeReborn, [] { WithHero([](PlayerControl& p) { p.BeReborn(); }); });
    Fill(h.heroTestGameOver, [] { WithHero([](PlayerControl& p) { p.TestGameOver(); }); });
    Fill(h.heroShowPlayerObj, [] { WithHero([](PlayerControl& p) { p.ShowPlayerObj(); }); });
    Fill(h.uiPlayerCameraDepth, [](float d) { WithHero([d](PlayerControl& p) { p.UiPlayerCameraDepth(d); }); });
    Fill(h.showUiPlayerCamera, [](bool show) {
        WithHero([show](PlayerControl& p) {
            if (p.uiPlayerCamera) p.uiPlayerCamera->SetActive(show);
        });
    });
    Fill(h.showTeachCamera, [](bool show) {
        WithHero([show](PlayerControl& p) {
            if (p.teachCamera) p.teachCamera->SetActive(show);
        });
    });
    Fill(h.clearOtherHp, [] {
        WithHero([](PlayerControl& p) {
            p.otherHp = p.otherHpMax = 0.0f;
            p.DAMAGE_REDUCESlider.SetShown(false);
        });
    });
    Fill(h.cameraMove, [](std::function<void()> act) {
        if (PlayerControl* hero = PlayerControl::instance()) {
            hero->mCameraMove(std::move(act), Enums::CameraState::End);
        } else if (act) {
            act();
        }
    });

    Fill(h.gameType, [] { return ScenesInfo::instance() ? ScenesInfo::instance()->gameType : Enums::GameType::time; });
    Fill(h.steps, [] { return ScenesInfo::instance() ? ScenesInfo::instance()->steps : 0; });
    Fill(h.allTime, [] { return ScenesInfo::instance() ? ScenesInfo::instance()->allTime : 0; });
    Fill(h.allLv, [] { return ScenesInfo::instance() ? ScenesInfo::instance()->allLv : 60; });
    Fill(h.themeIndex, [] { return ScenesInfo::instance() ? ScenesInfo::instance()->themeIndex : 0; });
    Fill(h.scenesId, [] { return ScenesInfo::instance() ? ScenesInfo::instance()->scenesId : 0; });
    Fill(h.aIEnemyIdList,
         [] { return ScenesInfo::instance() ? ScenesInfo::instance()->aIEnemyIdList : std::vector<int>{}; });
    Fill(h.clearRunTotals, [] {
        if (ScenesInfo* s = ScenesInfo::instance()) s->killNum = s->totaldamage = 0;
    });
    Fill(h.skillChoose, [] { return DatasInfo::instance() && DatasInfo::instance()->skillChoose; });
    // An opened chest offers the skill choice.
    Fill(h.randomItem, [] {
        if (RunDlg* d = RunDlg::instance()) d->RandomItem();
    });
    Fill(h.rewardStep, [] { return DatasInfo::instance() ? DatasInfo::instance()->rewardNum : 10.0f; });

    Fill(h.setAiMoveBool, [](bool move) {
        if (EnemyPool* pool = EnemyPool::instance()) pool->aiMoveBool = move;
    });
    Fill(h.heroItemInit, [] {
        if (MainLayer* home = MainLayer::instance()) home->HeroItemInit();
    });
    Fill(h.restoreAllBullets, [] {
        if (AiBulletPool* pool = AiBulletPool::instance()) pool->RestoreAll();
    });
}

}  // namespace

void BindRunScreenHooks() { BindScreens(); }

}  // namespace game
