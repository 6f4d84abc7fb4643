// SPDX-License-Identifier: MIT
#include "screens/OffLineIncome.h"

#include "core/App.h"
#include "platform/scene/GameObject.h"
#include "run/DatasInfo.h"
#include "run/RunDlg.h"
#include "screens/MainLayer.h"
#include "screens/OffLineDlg.h"
#include "ui/UIManager.h"

namespace game {

void OffLineWatch::Update() {
    const MainLayer* home = MainLayer::instance();
    const bool shown = home && home->gameObject().activeInHierarchy();
    if (shown && !homeShown_) Check();
    homeShown_ = shown;
}

void OffLineWatch::OnApplicationFocus(bool focus) {
    if (focus) Check();
}

void OffLineWatch::Check() {
    if (App* app = App::instance()) app->CheckTime();
}

void BindOffLineIncome(engine::World& world) {
    App::isRunDlgActive = [] {
        const RunDlg* hud = RunDlg::instance();
        return hud && hud->gameObject().activeInHierarchy();
    };
    App::isOffLineDlgActive = [] {
        const OffLineDlg* dlg = OffLineDlg::instance();
        return dlg && dlg->gameObject().activeInHierarchy();
    };
    App::showOffLineDlg = [] {
        if (UIManager* ui = UIManager::instance()) ui->ShowDlg<OffLineDlg>();
    };
    App::offLineTimeReward = [] {
        const DatasInfo* tuning = DatasInfo::instance();
        return tuning ? static_cast<double>(tuning->offLineTimeReward) : 600.0;
    };
    engine::GameObject::Create(world, "OffLineWatch").AddComponent<OffLineWatch>();
}

}  // namespace game
