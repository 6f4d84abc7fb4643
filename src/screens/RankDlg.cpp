// SPDX-License-Identifier: MIT
#include "screens/RankDlg.h"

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
    prefab.name = "RankDlg";
    prefab.active = false;
    prefab.build = [](engine::GameObject& object) {
        auto& dlg = object.AddComponent<RankDlg>();
        dlg.id = Enums::DlgId::RankDlg;
        dlg.Build(object);
    };
    game::ScreenCatalog::Register("RankDlg", std::move(prefab));
    return true;
}();

}  // namespace

RankDlg::~RankDlg() = default;

void RankDlg::OnHide() {
    game::RestoreHeroPreview(previewHidden_);
    BaseDlg::OnHide();
}

void RankDlg::OnShow(const nlohmann::json& obj) {
    closing_ = false;
    if (!previewHidden_) previewHidden_ = game::HideHeroPreview();
    BaseDlg::OnShow(obj);
    if (anim) {
        anim->Stop();
        anim->Play("CenterIn");
    }
}

void RankDlg::BtnClick(engine::GameObject& button) {
    if (closing_ || button.name() != "CloseBtn") return;
    game::RunScreenHooks::PlaySound(Enums::SoundId::UIBtn);
    closing_ = true;
    if (!gameObject().activeInHierarchy()) return;
    StartCoroutine(game::CloseLater(anim, 0.0f, [] {
        if (UIManager* ui = UIManager::instance()) ui->HideDlg<RankDlg>();
    }));
}

void RankDlg::Build(engine::GameObject& object) {
    engine::Ref<RankDlg> self(this);
    auto click = [self](engine::GameObject& button) {
        if (RankDlg* dlg = self.Get()) dlg->BtnClick(button);
    };
    anim = game::BuildSmallDlgFrame(object, {580, 460}, "Rank", "Coming_Soon", click).anim;
}
