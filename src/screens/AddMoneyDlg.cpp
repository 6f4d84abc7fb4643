// SPDX-License-Identifier: MIT
#include "screens/AddMoneyDlg.h"

#include <string>

#include "audio/SoundManager.h"
#include "platform/anim/Animation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuild.h"
#include "screens/SmallDlgKit.h"
#include "services/SDKControl.h"
#include "ui/RunScreenKit.h"
#include "ui/UIManager.h"

namespace {}  // namespace

AddMoneyDlg::~AddMoneyDlg() = default;

// Counterpart of OnShow: passes the kept previewHidden_ to RestoreHeroPreview before the base
// class hides the dialog.
void AddMoneyDlg::OnHide() {
    game::RestoreHeroPreview(previewHidden_);
    BaseDlg::OnHide();
}

void AddMoneyDlg::OnShow(const nlohmann::json& obj) {
    // BtnClickList leaves this set after a close, so without the reset a dialog shown again would
    // ignore its buttons.
    closing_ = false;
    // moneyNum must be set before this call: 250 shows "+250", replacing the "+100" that Build
    // puts there.
    game::SetText(moneyText, "+" + std::to_string(moneyNum));
    // A second show with no hide between keeps the first result instead of overwriting it.
    if (!previewHidden_) previewHidden_ = game::HideHeroPreview();
    BaseDlg::OnShow(obj);
    if (anim) {
        anim->Stop();
        anim->Play("CenterIn");
    }
}

void AddMoneyDlg::BtnClickList(engine::GameObject& button) {
    // One accepted click per show, so a double tap cannot request a second ad or start a second
    // close.
    if (closing_) return;
    if (SoundManager* sound = SoundManager::instance()) sound->Play(Enums::SoundId::UIBtn);
    float delay = 0.0f;
    if (button.name() == "GetBtn") {
        // The callback captures nothing from the dialog, so it can run after the dialog has
        // closed.
        SDKControl::Instance()->ShowVideoAd(game::AdPlacement::RewardMultiplier, [](bool success) {
            SDKControl::Instance()->DoStatisticsEvent(
                game::StatisticsEvent::AdWatch(game::StatisticsEvent::AdUnit::additiveAD, success));
        });
        delay = 1.0f;
    } else if (button.name() != "CloseBtn") {
        // An unknown name leaves closing_ unset, so the other buttons still work.
        return;
    }
    closing_ = true;
    if (!gameObject().activeInHierarchy()) return;
    StartCoroutine(game::CloseLater(anim, delay, [] {
        if (UIManager* ui = UIManager::instance()) ui->HideDlg<AddMoneyDlg>();
    }));
}

void AddMoneyDlg::Build(engine::GameObject& object) {
    // The handler holds a Ref and checks it on each click, so a click that finds the dialog gone
    // does nothing.
    engine::Ref<AddMoneyDlg> self(this);
    auto click = [self](engine::GameObject& button) {
        if (AddMoneyDlg* dlg = self.Get()) dlg->BtnClickList(button);
    };
    // Built first because it supplies the panel that parents the widgets below and the anim that
    // OnShow plays.
    const game::SmallDlgFrame frame = game::BuildSmallDlgFrame(object, {580, 620}, "Free_Coins", "", click);
    anim = frame.anim;
    engine::World& world = object.world();
    engine::Transform* panel = &frame.panel->transform();
    engine::Image& coin = engine::CreateImage(world, "Icon", panel, "icon_coin", {170, 170}, {0, 110});
    coin.raycastTarget = false;
    moneyText =
        &game::MakeText(panel, "MoneyText", "+100", 60, {360, 90}, {0, -40}, glm::vec4(1.0f, 0.85f, 0.25f, 1.0f));
    engine::Button& get =
        game::MakeButton(panel, "GetBtn", "btn_yellow", Enums::TextKey::GET, {380, 110}, {0, -200}, "icon_video");
    get.AddListener(click);
}

engine::Prefab AddMoneyDlg::Template() {
    engine::Prefab prefab;
    prefab.name = "AddMoneyDlg";
    prefab.active = false;
    prefab.build = [](engine::GameObject& object) {
        auto& dlg = object.AddComponent<AddMoneyDlg>();
        dlg.id = Enums::DlgId::AddMoneyDlg;
        dlg.Build(object);
    };
    return prefab;
}
