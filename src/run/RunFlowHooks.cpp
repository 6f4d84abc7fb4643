// SPDX-License-Identifier: MIT
#include "run/RunFlowHooks.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "run/DatasInfo.h"
#include "run/GroundInfo.h"
#include "run/HeroHooks.h"
#include "run/LevelLayout.h"
#include "run/ScenesInfo.h"
#include "run/StepsCountDown.h"

namespace game {

RunFlowHooks& RunFlowHooks::instance() {
    static RunFlowHooks hooks;
    return hooks;
}

void RunFlowHooks::Reset() { instance() = RunFlowHooks{}; }

void BindRunFlowHooks() {
    HeroHooks& hero = HeroHooks::instance();
    hero.testGameOver = [] { return ScenesInfo::instance() && ScenesInfo::instance()->TestGameOver(); };
    hero.buildLevel = [] {
        if (ScenesInfo* s = ScenesInfo::instance()) s->OutTime();
    };
    hero.lossHandOver = [] {
        if (ScenesInfo* s = ScenesInfo::instance()) s->OutTime2();
    };
    hero.exitPoint = [] {
        const ScenesInfo* s = ScenesInfo::instance();
        return s && s->endPoint ? s->endPoint->transform().position() : LevelBoard::kExit;
    };
    hero.killContinuity = [] { return ScenesInfo::instance() ? ScenesInfo::instance()->killContinuity : 0; };
    hero.setKillContinuity = [](int n) {
        if (ScenesInfo* s = ScenesInfo::instance()) s->killContinuity = n;
    };
    hero.gameType = [] { return ScenesInfo::instance() ? ScenesInfo::instance()->gameType : Enums::GameType::time; };
    hero.loadIngAnimBack1 = [] {
        if (ScenesInfo* s = ScenesInfo::instance()) s->LoadIngAnimBack1();
    };
    hero.markRevived = [] {
        if (ScenesInfo* s = ScenesInfo::instance()) s->isRevived = true;
    };
    hero.layerMask = [] { return DatasInfo::instance() ? DatasInfo::instance()->layerMask : DatasInfo::kRayLayers; };
    hero.reduceSteps = [] {
        auto& f = RunFlowHooks::instance().stepsCountDown;
        if (StepsCountDown* c = f ? f() : nullptr) c->ReduceSteps();
    };
}

}  // namespace game
