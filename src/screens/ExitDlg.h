// SPDX-License-Identifier: MIT
#pragma once

#include "platform/scene/Prefab.h"
#include "ui/BaseDlg.h"

namespace engine {
class Animation;
}

// Asks whether to leave the game: "OkBtn" quits (the shell saves the record on the way
// out), "CloseBtn" and "CancelBtn" close the dialog. Its id comes from its object's name.
// `img` is the picture ShowImg() shows and hiding the dialog hides. No flow opens it yet.
// Created once with the interface; lives as long as the game scene.
class ExitDlg : public BaseDlg {
public:
    // The screen as the interface builds it: hidden, with its content and id.
    static engine::Prefab Template();
    engine::GameObject* img = nullptr;
    engine::Animation* anim = nullptr;

    ~ExitDlg() override;

    void ShowImg();
    void OnShow(const nlohmann::json& obj) override;
    void OnHide() override;
    void BtnClick(engine::GameObject& button);

    void Awake() override;
    void Build(engine::GameObject& object);

private:
    bool previewHidden_ = false;
    bool closing_ = false;
};
