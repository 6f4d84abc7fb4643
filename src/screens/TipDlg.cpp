// SPDX-License-Identifier: MIT
#include "screens/TipDlg.h"

#include "platform/anim/Animation.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/RunScreenKit.h"
#include "ui/UIManager.h"

namespace {}  // namespace

TipDlg::~TipDlg() = default;

std::string TipDlg::TextOf(const nlohmann::json& param) {
    // The key is tested first because operator[] on a const json object with a missing key is
    // undefined behaviour.
    if (!param.is_object() || !param.contains("_text")) {
        engine::LogWarning("TipDlg: shown without a \"_text\" entry");
        return {};
    }
    const nlohmann::json& value = param["_text"];
    // dump() would put quotes round a string, so strings are taken as they are; the number 5
    // becomes "5".
    return value.is_string() ? value.get<std::string>() : value.dump();
}

void TipDlg::OnShow(const nlohmann::json& obj) {
    goBool = true;
    goTime = 0;
    _text = TextOf(obj);
    game::SetText(mText, _text);
    BaseDlg::OnShow(obj);
    if (anim) {
        anim->Stop();
        anim->Play("CenterIn");
    }
}

void TipDlg::Update() {
    if (!goBool) return;
    goTime += 1;
    // With showTime 70 the tip hides on the 70th Update after OnShow, so its time on screen
    // depends on the frame rate.
    if (goTime < showTime) return;
    goTime = 0;
    // Cleared before hiding, so further updates do nothing until OnShow sets it again.
    goBool = false;
    if (UIManager* ui = UIManager::instance()) {
        ui->HideDlg<TipDlg>();
    } else {
        // With no interface manager to hide it, the tip runs its own closing step.
        OnHide();
    }
}

void TipDlg::Build(engine::GameObject& object) {
    const game::DialogFrame frame = game::BuildDialogFrame(object, {600, 120}, {0, 80}, "panel_dark", 0.0f);
    anim = frame.anim;
    // A tip never stands in the way of the screen below it.
    if (auto* panel = frame.panel->GetComponent<engine::Image>()) panel->raycastTarget = false;
    mText = &game::MakeText(&frame.panel->transform(), "Text", "", 40, {560, 100}, {0, 0},
                            glm::vec4(1.0f, 0.95f, 0.8f, 1.0f));
}

engine::Prefab TipDlg::Template() {
    engine::Prefab prefab;
    // The id is set inside build, before Build makes the content, so the dialog has it from the
    // start.
    prefab.name = "TipDlg";
    prefab.active = false;
    prefab.build = [](engine::GameObject& object) {
        auto& dlg = object.AddComponent<TipDlg>();
        dlg.id = Enums::DlgId::TipDlg;
        dlg.Build(object);
    };
    return prefab;
}
