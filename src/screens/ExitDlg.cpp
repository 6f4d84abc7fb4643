// SPDX-License-Identifier: MIT
#include "screens/ExitDlg.h"

#include "audio/SoundManager.h"
#include "platform/anim/Animation.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuild.h"
#include "screens/SmallDlgKit.h"
#include "ui/RunScreenKit.h"
#include "ui/UIManager.h"

namespace {}  // namespace

// Runs a dialog that either quits the game or closes itself. The build step in Template adds the
// component, and Build lays out the frame, picture and buttons, whose clicks arrive in BtnClick
// and are told apart by object name. OnShow and OnHide bracket a showing, with closing_ and
// previewHidden_ carrying state from one call to the next.
ExitDlg::~ExitDlg() = default;

void ExitDlg::Awake() {
    const std::string& name = gameObject().name();
    if (const auto parsed = game::ParseEnum<Enums::DlgId>(name)) {
        // The object's name must match a DlgId entry exactly as ParseEnum reads it; otherwise id
        // keeps the value it had.
        id = *parsed;
    } else {
        engine::LogWarning("未找到对应的DlgId:" + name);
    }
}

void ExitDlg::ShowImg() { game::SetShown(img, true); }

void ExitDlg::OnShow(const nlohmann::json& obj) {
    closing_ = false;
    ShowImg();
    // Asked only while the flag is unset, so a second OnShow without an OnHide between cannot
    // overwrite a remembered true.
    if (!previewHidden_) previewHidden_ = game::HideHeroPreview();
    BaseDlg::OnShow(obj);
    if (anim) {
        anim->Stop();
        anim->Play("CenterIn");
    }
}

void ExitDlg::OnHide() {
    game::SetShown(img, false);
    game::RestoreHeroPreview(previewHidden_);
    BaseDlg::OnHide();
}

void ExitDlg::BtnClick(engine::GameObject& button) {
    // Once a close has begun, further clicks are dropped until OnShow clears the flag, so
    // CloseLater is not started twice.
    if (closing_) return;
    const std::string& name = button.name();
    if (name != "OkBtn" && name != "CloseBtn" && name != "CancelBtn") return;
    if (SoundManager* sound = SoundManager::instance()) sound->Play(Enums::SoundId::UIBtn);
    if (name == "OkBtn") {
        world().Quit();
        return;
    }
    closing_ = true;
    if (!gameObject().activeInHierarchy()) return;
    StartCoroutine(game::CloseLater(anim, 0.0f, [] {
        // The manager is looked up when the callback runs, not when the button is pressed, and
        // nothing happens if it is gone by then.
        if (UIManager* ui = UIManager::instance()) ui->HideDlg<ExitDlg>();
    }));
}

void ExitDlg::Build(engine::GameObject& object) {
    // The listeners hold a Ref instead of a bare pointer, so a click that comes after the dialog
    // is gone does nothing.
    engine::Ref<ExitDlg> self(this);
    auto click = [self](engine::GameObject& button) {
        if (ExitDlg* dlg = self.Get()) dlg->BtnClick(button);
    };
    const game::SmallDlgFrame frame = game::BuildSmallDlgFrame(object, {580, 560}, "Exit", "Exit_Ask", click);
    anim = frame.anim;
    engine::World& world = object.world();
    engine::Transform* panel = &frame.panel->transform();
    if (frame.body) game::Anchor(frame.body->gameObject(), {0.5f, 0.5f}, {0, -10});
    engine::Image& picture = engine::CreateImage(world, "Img", panel, "icon_home", {120, 120}, {0, 120});
    picture.raycastTarget = false;
    img = &picture.gameObject();
    img->SetActive(false);
    // The names given here must stay equal to the strings BtnClick compares. The two buttons are
    // 220 wide and placed 250 apart, which leaves a gap of 30.
    game::MakeButton(panel, "CancelBtn", "btn_blue", Enums::TextKey::Cancel, {220, 100}, {-125, -170})
        .AddListener(click);
    game::MakeButton(panel, "OkBtn", "btn_red", Enums::TextKey::OK, {220, 100}, {125, -170}).AddListener(click);
}

engine::Prefab ExitDlg::Template() {
    engine::Prefab prefab;
    prefab.name = "ExitDlg";
    prefab.active = false;
    prefab.build = [](engine::GameObject& object) {
        auto& dlg = object.AddComponent<ExitDlg>();
        dlg.id = Enums::DlgId::ExitDlg;
        dlg.Build(object);
    };
    return prefab;
}
