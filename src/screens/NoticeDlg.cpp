// SPDX-License-Identifier: MIT
#include "screens/NoticeDlg.h"

#include "platform/anim/Animation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "screens/RunScreenHooks.h"
#include "screens/SmallDlgKit.h"
#include "ui/ScreenCatalog.h"
#include "ui/UIManager.h"

namespace {

[[maybe_unused]] const bool registered = [] {
    engine::Prefab prefab;
    prefab.name = "NoticeDlg";
    prefab.active = false;
    prefab.build = [](engine::GameObject& object) {
        auto& dlg = object.AddComponent<NoticeDlg>();
        dlg.id = Enums::DlgId::NoticeDlg;
        dlg.Build(object);
    };
    game::ScreenCatalog::Register("NoticeDlg", std::move(prefab));
    return true;
}();

}  // namespace

NoticeDlg::~NoticeDlg() = default;

void NoticeDlg::OnHide() {
    game::RestoreHeroPreview(previewHidden_);
    BaseDlg::OnHide();
}

void NoticeDlg::OnShow(const nlohmann::json& obj) {
    closing_ = false;
    if (!previewHidden_) previewHidden_ = game::HideHeroPreview();
    BaseDlg::OnShow(obj);
    if (anim) {
        anim->Stop();
        anim->Play("CenterIn");
    }
}

void NoticeDlg::BtnClick(engine::GameObject& button) {
    if (closing_ || button.name() != "CloseBtn") return;
    game::RunScreenHooks::PlaySound(Enums::SoundId::UIBtn);
    closing_ = true;
    if (!gameObject().activeInHierarchy()) return;
    StartCoroutine(game::CloseLater(anim, 0.0f, [] {
        if (UIManager* ui = UIManager::instance()) ui->HideDlg<NoticeDlg>();
    }));
}

void NoticeDlg::Build(engine::GameObject& object) {
    engine::Ref<NoticeDlg> self(this);
    auto click = [self](engine::GameObject& button) {
        if (NoticeDlg* dlg = self.Get()) dlg->BtnClick(button);
    };
    anim = game::BuildSmallDlgFrame(object, {580, 460}, "Notice", "Stay_Tuned", click).anim;
}
