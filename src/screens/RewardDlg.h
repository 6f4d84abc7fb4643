// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/render/Draw2D.h"
#include "platform/scene/Prefab.h"
#include "ui/BaseDlg.h"

namespace engine {
class Animation;
class GameObject;
class Text;
}  // namespace engine

// The reveal of a prize just won on the result screen's reward bar: the new hero, weapon or
// effect on the 3D preview, its name and what it brings, with the unlock sound. Its
// parameter is {"type": "Hero" | "Weapon" | "Effect", "id": index}. The close button comes
// after a moment, so the reveal is seen; it hides the dialog and the preview. Created once
// with the interface.
class RewardDlg : public BaseDlg {
public:
    static constexpr int kCloseDelayFrames = 120;

    engine::GameObject* closeBtn = nullptr;
    engine::Text* title = nullptr;
    engine::Text* itemName = nullptr;
    engine::Text* stats = nullptr;
    engine::Animation* anim = nullptr;

    // The screen as the interface builds it: hidden, with its content and id.
    static engine::Prefab Template();

    void OnShow(const nlohmann::json& param) override;
    void OnHide() override;
    void Update() override;
    void BtnClick(engine::GameObject& button);

    void Build(engine::GameObject& object);

private:
    int closeWait_ = 0;
    bool previewShown_ = false;
    engine::Rect2D savedView_{0.0f, 0.0f, 1.0f, 1.0f};
};
