// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "platform/scene/Prefab.h"
#include "platform/time/Routine.h"
#include "ui/BaseDlg.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Text;
}  // namespace engine

// The offline-income dialog over the home screen: offers the income of the offline upgrade
// level once enough time away has been banked (the shell opens it and empties the bank).
// "GetBtn" collects the amount; "GetBtnX" asks for a rewarded video and collects twice the
// amount when it is watched; a video not watched leaves the dialog open with both buttons
// usable again, so the income is never lost. Created once with the interface; lives as long
// as the game scene, reached through instance().
class OffLineDlg : public BaseDlg {
public:
    // The screen as the interface builds it: hidden, with its content and id.
    static engine::Prefab Template();
    static OffLineDlg* instance();

    engine::Animation* anim = nullptr;
    engine::GameObject* icon = nullptr;
    engine::Text* moneyText = nullptr;
    int moneyNum = 0;  // the amount of this showing
    engine::Button* getBtn = nullptr;
    engine::Button* getBtnX = nullptr;

    ~OffLineDlg() override;

    // trunc((addOffLineNum * offLineLv + 1) * basicOffLine) with the scene's tuning (or its
    // defaults): the figure the home screen's upgrade panel shows.
    static int Amount(int offLineLv);

    void OnShow(const nlohmann::json& obj) override;
    void OnHide() override;
    // Back collects the plain amount, as "GetBtn" does: the earnings are never lost to it.
    bool OnBack() override;
    void BtnClickList(engine::GameObject& button);
    void ClickEnable(bool yes);
    // Closes after 1 s with the "CenterOut" clip.
    void OutHide();
    // What a rewarded video reported.
    void OnVideo(bool success);

    void Awake() override;
    void Build(engine::GameObject& object);

private:
    bool previewHidden_ = false;
    void Pay(double amount);
    engine::Routine WatchVideo(std::uint32_t request);

    bool closing_ = false;
    bool videoWaiting_ = false;
    std::uint32_t videoRequest_ = 0;
};
