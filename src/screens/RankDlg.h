// SPDX-License-Identifier: MIT
#pragma once

#include "ui/BaseDlg.h"

namespace engine {
class Animation;
}

// The ranking board: a titled panel that says the ranking is not open yet, and a close button.
// No flow opens it yet. Created once with the interface; lives as long as the game scene.
class RankDlg : public BaseDlg {
public:
    engine::Animation* anim = nullptr;

    ~RankDlg() override;

    void OnShow(const nlohmann::json& obj) override;
    void OnHide() override;
    // "CloseBtn" closes with the "CenterOut" clip.
    void BtnClick(engine::GameObject& button);

    void Build(engine::GameObject& object);

private:
    bool previewHidden_ = false;
    bool closing_ = false;
};
