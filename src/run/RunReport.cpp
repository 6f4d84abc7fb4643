// SPDX-License-Identifier: MIT
#include "run/RunReport.h"

#include "core/AppData.h"
#include "core/CameraMove.h"
#include "core/GameReport.h"
#include "enemies/EfItem.h"
#include "enemies/EfPool.h"
#include "platform/anim/Animation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "run/PlayerControl.h"
#include "run/RunCountDown.h"
#include "run/RunDlg.h"
#include "run/ScenesInfo.h"
#include "run/StepsCountDown.h"
#include "run/Teach.h"

namespace game {

// Takes a snapshot of the run as JSON by reading the live singletons and changing nothing in them.
// The scene info, HUD, hero, camera and coin pool may each be absent, so every read through them
// is guarded and falls back to a neutral value; the keys are therefore present in each report, in
// the order they are assigned here.
nlohmann::ordered_json RunReport::Build() {
    nlohmann::ordered_json out;
    const ScenesInfo* s = ScenesInfo::instance();
    const RunDlg* hud = RunDlg::instance();
    out["lv_Id"] = AppData::instance().lv_Id;
    // Without a ScenesInfo this is false, so the report then says "time".
    const bool steps = s && s->gameType == Enums::GameType::steps;
    out["gameType"] = steps ? "steps" : "time";
    double left = 0.0;
    if (steps) {
        // The live counter wins over the level's own limit: with the counter at 7 and the scene's
        // steps at 20, left is 7; with no counter it is 20, and with no scene either it is 0.
        const StepsCountDown* c = hud ? hud->stepsCountDown : nullptr;
        left = c ? c->steps : (s ? s->steps : 0);
    } else {
        const RunCountDown* c = hud ? hud->runCountDown : nullptr;
        left = c ? c->allTime2 : (s ? s->allTime : 0);
    }
    out["left"] = left;
    // The dial's pulse: its scale now and the clip last asked of it.
    const LimitCounter* counter = nullptr;
    // The two counters are sibling types, so one branch is cast to the shared base to give the
    // conditional a common type.
    if (hud) counter = steps ? static_cast<const LimitCounter*>(hud->stepsCountDown) : hud->runCountDown;
    const engine::Animation* dial = counter ? counter->anim.Get() : nullptr;
    out["limitScale"] = dial ? dial->transform().localScale().x : 1.0f;
    out["limitClip"] = counter ? counter->lastAnim() : std::string();
    out["targets"] = s ? s->allKillEnemyNum : 0;
    out["kills"] = s ? s->killEnemyNum : 0;
    // Stays "playing" for any outcome other than won or lost, and when there is no scene.
    const char* outcome = "playing";
    if (s && s->outcome() == ScenesInfo::Outcome::won)
        outcome = "won";
    else if (s && s->outcome() == ScenesInfo::Outcome::lost)
        outcome = "lost";
    out["outcome"] = outcome;
    nlohmann::ordered_json hero;
    const PlayerControl* p = PlayerControl::instance();
    // The position comes from moveObj, not from the hero component's own object; the origin stands
    // in when either is missing.
    const glm::vec3 at = p && p->moveObj ? p->moveObj->transform().position() : glm::vec3(0.0f);
    hero["position"] = {at.x, at.y, at.z};
    hero["bloodVolume"] = p ? p->bloodVolume : 0.0f;
    hero["maxbloodVolume"] = p ? p->maxbloodVolume : 0.0f;
    hero["attackNum"] = p ? p->attackNum : 0.0f;
    hero["dieBool"] = p ? p->dieBool : false;
    out["hero"] = hero;
    // What the HUD and the camera show of the run: the boss bar, the kills' shakes.
    out["bossBar"] = hud && hud->bossBlood && hud->bossBlood->activeSelf();
    // Written even while the bar is hidden, so read it together with bossBar.
    out["bossBarHealth"] = hud ? hud->bloodNolume1 : 0.0f;
    const CameraMove* camera = CameraMove::instance();
    out["cameraShakes"] = camera ? camera->shakes() : 0;
    out["redWarning"] = hud && hud->redWarning && hud->redWarning->gameObject().activeInHierarchy();
    // Coins on their way to the counter, world and interface bursts alike.
    int coins = 0;
    // Entries whose Get() gives null are skipped.
    if (const EfPool* pool = EfPool::instance())
        for (const auto& unit : pool->itemList)
            if (const EfItem* coin = unit.Get();
                coin && (coin->index == EfPool::kWorldCoin || coin->index == EfPool::kUICoin))
                ++coins;
    out["coinsInFlight"] = coins;
    // The tutorial panel: whether it holds play, and what it says.
    const engine::GameObject* panel = hud ? hud->teach : nullptr;
    const Teach* teach = panel ? panel->GetComponent<Teach>() : nullptr;
    nlohmann::ordered_json tutorial;
    tutorial["teaching"] = AppData::instance().teaching;
    tutorial["shown"] = panel && panel->activeInHierarchy();
    tutorial["text"] = teach ? teach->str : std::string();
    tutorial["gameStart"] = p && p->gameStart;
    out["teach"] = tutorial;
    return out;
}

void RunReport::Register() {
    // Hands over a call to Build, not a finished result, so values are read when the callback
    // runs.
    GameReport::Register("run", [] { return Build(); });
}

}  // namespace game
