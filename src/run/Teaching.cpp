// SPDX-License-Identifier: MIT
#include "run/Teaching.h"

#include "audio/SoundManager.h"
#include "config/DatasInfo.h"
#include "core/AppData.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/time/Routine.h"
#include "run/PlayerControl.h"
#include "run/RunDlg.h"
#include "run/ScenesInfo.h"
#include "run/Teach.h"
#include "ui/UIManager.h"

namespace game {

// Starts the tutorial as a coroutine on the UI manager. BindTeaching places a Teaching object in
// the manager's tutorial slot, and BeginTutorial launches the routine, which resets the level
// data, opens the run dialog, readies the hero and, after a pause, starts play. Missing singletons
// are mostly skipped, but without a run dialog that has a tutorial panel the routine logs an error
// and ends.
void Teaching::BeginTutorial(UIManager& ui) { ui.StartCoroutine(TeachingRoutine(ui)); }

void Teaching::OnDestroy() {
    // The slot is cleared only if it still points here, so a later binding is kept.
    if (UIManager* ui = UIManager::instance(); ui && ui->tutorial == this) ui->tutorial = nullptr;
}

void BindTeaching(UIManager& ui, bool autoplay) {
    Teach::SetAutoplay(autoplay);
    ui.tutorial = &engine::GameObject::Create(ui.world(), "TutorialStart").AddComponent<Teaching>();
}

engine::Routine TeachingRoutine(UIManager& ui) {
    // The manager may be destroyed during the wait below, so it is held by a Ref and checked again
    // afterwards.
    engine::Ref<UIManager> self(&ui);
    if (DatasInfo* datas = DatasInfo::instance()) datas->skillChoose = false;
    if (SoundManager* sound = SoundManager::instance()) sound->Play(Enums::SoundId::BGM01, true);
    PlayerControl* hero = PlayerControl::instance();
    if (hero && hero->mCamera) hero->mCamera->gameObject().SetActive(true);
    if (ScenesInfo* scenes = ScenesInfo::instance()) {
        scenes->scenesId = 0;
        scenes->killNum = 0;
        scenes->totaldamage = 0;
        scenes->themeIndex = 0;
        const auto& all = AppData::instance().scenesLevelAll;
        if (!all.empty()) scenes->allLv = all[0];
    }

    RunDlg* run = ui.ShowDlg<RunDlg>();
    if (!run) run = RunDlg::instance();
    if (!run || !run->teach) {
        engine::LogError("Teaching: no run dialog with a tutorial panel");
        co_return;
    }
    Teach::Attach(*run->teach);
    run->RefreshNowLv();
    if (hero) hero->Recovery();
    ui.firstBool = false;
    if (hero) hero->Init(false);
    run->Init();
    if (hero) {
        hero->otherHp = hero->otherHpMax = 0.0f;
        hero->DAMAGE_REDUCESlider.SetShown(false);
    }

    co_await engine::WaitForSeconds{1.0f};
    if (!self.Get()) co_return;
    // Looked up again, since the pointer taken before the wait may no longer be valid.
    hero = PlayerControl::instance();
    // Captures nothing and finds the dialog when called, so it can run after this routine has
    // ended.
    auto start = [] {
        if (RunDlg* dlg = RunDlg::instance()) dlg->StartGame();
    };
    // With no hero there is no camera move to pass the callback to, so play starts directly.
    if (hero)
        hero->mCameraMove(start, Enums::CameraState::End);
    else
        start();
}

}  // namespace game
