// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

#include "audio/SoundManager.h"
#include "platform/anim/Animation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "screens/SmallDlgKit.h"
#include "ui/BaseDlg.h"
#include "ui/UIManager.h"

namespace game {

// A dialog that only shows a title and a short message and closes: the notice and the
// ranking boards. `Self` is the concrete dialog, so closing hides exactly that class. The
// 3D hero preview, drawn above the interface, is hidden while it is up.
template <class Self>
class MessageDlg : public BaseDlg {
public:
    engine::Animation* anim = nullptr;

    void OnShow(const nlohmann::json& obj) override {
        closing_ = false;
        if (!previewHidden_) previewHidden_ = game::HideHeroPreview();
        BaseDlg::OnShow(obj);
        if (anim) {
            anim->Stop();
            anim->Play("CenterIn");
        }
    }

    void OnHide() override {
        game::RestoreHeroPreview(previewHidden_);
        BaseDlg::OnHide();
    }

    // "CloseBtn" closes with the "CenterOut" clip.
    void BtnClick(engine::GameObject& button) {
        if (closing_ || button.name() != "CloseBtn") return;
        if (SoundManager* sound = SoundManager::instance()) sound->Play(Enums::SoundId::UIBtn);
        closing_ = true;
        if (!gameObject().activeInHierarchy()) return;
        StartCoroutine(game::CloseLater(anim, 0.0f, [] {
            if (UIManager* ui = UIManager::instance()) ui->HideDlg<Self>();
        }));
    }

protected:
    // The frame, title and message (text keys of the language table) and the close button.
    void BuildMessage(engine::GameObject& object, const char* titleKey, const char* textKey) {
        engine::Ref<Self> self(static_cast<Self*>(this));
        auto click = [self](engine::GameObject& button) {
            if (Self* dlg = self.Get()) dlg->BtnClick(button);
        };
        anim = game::BuildSmallDlgFrame(object, {580, 460}, titleKey, textKey, click).anim;
    }

private:
    bool previewHidden_ = false;
    bool closing_ = false;
};

}  // namespace game
