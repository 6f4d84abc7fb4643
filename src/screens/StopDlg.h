// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/scene/Prefab.h"
#include "ui/BaseDlg.h"

namespace engine {
class Animation;
class GameObject;
class Text;
}  // namespace engine

class StopItem;

// The pause dialog over a halted run: the grade of every skill gathered so far and the
// choice to continue or to give up (which ends the run as a failure). Every second pause
// may ask for an interstitial. Created once with the interface; opened by the HUD's pause
// button, which has already halted the hero.
class StopDlg : public BaseDlg {
public:
    // The screen as the interface builds it: hidden, with its content and id.
    static engine::Prefab Template();
    engine::Text* atk = nullptr;
    engine::Text* hp = nullptr;
    std::vector<engine::GameObject*> itemList;
    std::vector<engine::GameObject*> itemId;
    engine::Animation* anim = nullptr;
    std::vector<engine::Text*> numList;

    ~StopDlg() override;

    void OnShow(const nlohmann::json& obj) override;
    void BtnClick(engine::GameObject& btn);
    std::vector<StopItem*> Items() const;

    void Build(engine::GameObject& object);
};
