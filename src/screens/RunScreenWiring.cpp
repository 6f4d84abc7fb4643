// SPDX-License-Identifier: MIT
#include "enemies/AiBulletPool.h"
#include "enemies/EnemyPool.h"
#include "platform/anim/Animation.h"
#include "platform/scene/GameObject.h"
#include "run/DatasInfo.h"
#include "run/PlayerControl.h"
#include "run/RunDlg.h"
#include "run/RunFlowHooks.h"
#include "run/ScenesInfo.h"
#include "screens/MainLayer.h"
#include "screens/RunScreenHooks.h"
#include "screens/TopLevelsDlg.h"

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

void BindRunFlow() {
    RunFlowHooks& f = RunFlowHooks::instance();
    Fill(f.runHudActive, [] { return RunDlg::instance() && RunDlg::instance()->gameObject().activeInHierarchy(); });
    Fill(f.startCombo, [] {
        if (RunDlg* d = RunDlg::instance()) d->StartCombo();
    });
    Fill(f.showRedWarning, [](bool show) {
        if (RunDlg* d = RunDlg::instance()) d->ShowRedWarning(show);
    });
    Fill(f.runCountDown, [] { return RunDlg::instance() ? RunDlg::instance()->runCountDown : nullptr; });
    Fill(f.stepsCountDown, [] { return RunDlg::instance() ? RunDlg::instance()->stepsCountDown : nullptr; });
    Fill(f.refreshNowLv, [] {
        if (RunDlg* d = RunDlg::instance()) d->RefreshNowLv();
    });
    Fill(f.runDlgInit, [] {
        if (RunDlg* d = RunDlg::instance()) d->Init();
    });
    Fill(f.runDlgStartGame, [] {
        if (RunDlg* d = RunDlg::instance()) d->StartGame();
    });
    Fill(f.clearLvMoney, [] {
        if (RunDlg* d = RunDlg::instance()) d->lvMoneyNum = 0;
    });
    Fill(f.hideBossTip, [] {
        if (RunDlg* d = RunDlg::instance(); d && d->bossTipAnim) d->bossTipAnim->gameObject().SetActive(false);
    });
    Fill(f.releaseButtons, [] {
        if (RunDlg* d = RunDlg::instance()) d->preventBtnBool = false;
    });
    Fill(f.topLevelsInit, [](bool change) {
        if (TopLevelsDlg* b = TopLevelsDlg::instance()) b->Init(change);
    });
    Fill(f.topLevelsAlpha, [](float alpha, float seconds, bool show) {
        if (TopLevelsDlg* b = TopLevelsDlg::instance()) b->Alpha(alpha, seconds, show);
    });
    Fill(f.topLevelsPlayIn, [](std::function<void()> done) {
        if (TopLevelsDlg* b = TopLevelsDlg::instance()) {
            b->PlayIn(std::move(done));
        } else if (done) {
            done();
        }
    });
}

}  // namespace

void BindRunScreenHooks() {
    BindScreens();
    BindRunFlow();
}

}  // namespace game
