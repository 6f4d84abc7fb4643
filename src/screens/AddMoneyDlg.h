// SPDX-License-Identifier: MIT
#pragma once

#include "platform/scene/Prefab.h"
#include "ui/BaseDlg.h"

namespace engine {
class Animation;
class Text;
}  // namespace engine

// The free-coins offer: shows `moneyNum`; "GetBtn" asks for a rewarded video (its answer
// is only reported to the statistics) and closes after 1 s, "CloseBtn" closes at once. It
// adds no money. No flow opens it yet. Created once with the interface; lives as long as
// the game scene.
class AddMoneyDlg : public BaseDlg {
public:
    // The screen as the interface builds it: hidden, with its content and id.
    static engine::Prefab Template();
    int moneyNum = 100;
    engine::Text* moneyText = nullptr;
    engine::Animation* anim = nullptr;

    ~AddMoneyDlg() override;

    void OnShow(const nlohmann::json& obj) override;
    void OnHide() override;
    void BtnClickList(engine::GameObject& button);

    void Build(engine::GameObject& object);

private:
    bool previewHidden_ = false;
    bool closing_ = false;
};
