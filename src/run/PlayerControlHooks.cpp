// SPDX-License-Identifier: MIT
// The hero controller's seams to the run HUD and the ad bridge.
#include "platform/scene/GameObject.h"
#include "run/HeroHooks.h"
#include "run/PlayerControl.h"
#include "run/RunDlg.h"
#include "services/SDKControl.h"

// Fills the shared HeroHooks with callbacks that reach the run HUD and the ad bridge. Each one
// looks up its target when called and captures nothing, so binding can come before the HUD exists;
// with no target it does nothing or answers false.
void PlayerControl::BindScreenHooks() {
    game::HeroHooks& hooks = game::HeroHooks::instance();
    hooks.runHudExists = [] { return RunDlg::instance() != nullptr; };
    hooks.showKillAnim = [](int index) {
        if (RunDlg* hud = RunDlg::instance()) hud->ShowKillAnim(index);
    };
    hooks.refreshAtkHp = [] {
        if (RunDlg* hud = RunDlg::instance()) hud->RefreshAtkHp();
    };
    hooks.setTophpShowBool = [](bool show) {
        if (RunDlg* hud = RunDlg::instance()) hud->tophpShowBool = show;
    };
    hooks.videoAdPlaying = [] {
        SDKControl* sdk = SDKControl::sInstance();
        return sdk && sdk->videoAdPlayingBool;
    };
}
