// SPDX-License-Identifier: MIT
#include "screens/OffLineIncome.h"

#include "config/DatasInfo.h"
#include "core/App.h"
#include "core/AppData.h"
#include "platform/scene/GameObject.h"
#include "run/RunDlg.h"
#include "run/RunStarter.h"
#include "screens/MainLayer.h"
#include "screens/OffLineDlg.h"
#include "ui/UIManager.h"

namespace game {

namespace {

// Decides when time away is checked and when the income dialog may open. Update looks for the home
// layer coming into view: the first time it runs App::CheckTime, later it opens the dialog if
// enough seconds are banked. Regained focus runs the check too. App reaches this object through
// offLineScreens, which BindOffLineIncome sets and OnDestroy clears.
bool DialogUp() {
    const OffLineDlg* dlg = OffLineDlg::instance();
    return dlg && dlg->gameObject().activeInHierarchy();
}

}  // namespace

double OffLineThreshold() { return static_cast<double>(DatasInfo::Current().offLineTimeReward); }

void OffLineWatch::Update() {
    const MainLayer* home = MainLayer::instance();
    const bool shown = home && home->gameObject().activeInHierarchy();
    // True only on the frame where home turns from hidden to shown; homeShown_ carries the
    // previous frame's state.
    if (shown && !homeShown_) {
        if (App* app = App::instance()) {
            if (!checkedSinceStart_) {
                checkedSinceStart_ = true;
                app->CheckTime();
            } else if (static_cast<double>(AppData::instance().switchTime) >= OffLineThreshold() && !DialogUp()) {
                app->ShowOffLineDlg();  // the opening a run held back
            }
        }
    }
    homeShown_ = shown;
}

void OffLineWatch::OnApplicationFocus(bool focus) {
    if (!focus) return;
    // Counts as the start check, so home's next appearance looks at the banked time instead of
    // running CheckTime again.
    checkedSinceStart_ = true;
    if (App* app = App::instance()) app->CheckTime();
}

// A home layer that is absent or hidden counts as a run, as does a start still pending.
bool OffLineWatch::RunDlgActive() const {
    const RunDlg* hud = RunDlg::instance();
    const MainLayer* home = MainLayer::instance();
    return (hud && hud->gameObject().activeInHierarchy()) || !home || !home->gameObject().activeInHierarchy() ||
           RunStarter::pending();
}

bool OffLineWatch::OffLineDlgActive() const { return DialogUp(); }

void OffLineWatch::ShowOffLineDlg() {
    if (UIManager* ui = UIManager::instance()) ui->ShowDlg<OffLineDlg>();
}

void OffLineWatch::OnDestroy() {
    // Cleared only while it still points here, so a watcher bound later keeps its place.
    if (App* app = App::instance(); app && app->offLineScreens == this) app->offLineScreens = nullptr;
}

void BindOffLineIncome(engine::World& world, App& app) {
    app.offLineScreens = &engine::GameObject::Create(world, "OffLineWatch").AddComponent<OffLineWatch>();
}

}  // namespace game
