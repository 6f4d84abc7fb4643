// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Prefab.h"
#include "ui/BaseDlg.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// The one revive of an attempt: offered for a rewarded video against a countdown of ticks
// (time-limited levels) or as a plain offer of the step allowance again (step-limited
// levels). Declining, or the countdown running out, leads to the result dialog. Each press
// of "QuickenBtn" takes one tick off the countdown. Created once with the interface;
// opened by the level controller while the attempt has not been revived.
class ReviveDlg : public BaseDlg {
public:
    // The screen as the interface builds it: hidden, with its content and id.
    static engine::Prefab Template();
    bool goTimeBool = true;
    engine::Text* countDownText = nullptr;
    int allTime = 9;
    int allTime2 = 0;
    int timeGo = 0;
    engine::Button* reviveBtn = nullptr;
    engine::Button* closeBtn = nullptr;
    int timeShowCloseBtn = 180;
    int timeShowGo = 0;
    bool timeShowBoool = true;
    engine::Animation* reviveAnim = nullptr;
    engine::Animation* centerAnim = nullptr;
    engine::Image* title = nullptr;
    std::vector<std::string> titleSprite{"title_ribbon", "title_ribbon"};
    engine::GameObject* stepsObj = nullptr;
    engine::Text* stepsText = nullptr;
    engine::GameObject* quickenBtn = nullptr;

    ~ReviveDlg() override;

    void OnShow(const nlohmann::json& obj) override;
    void CountDown();
    void OnClickBtnList(engine::GameObject& button);
    void Hide(std::function<void()> action);
    void LoadIngAnimBack3();
    // The two outcomes Hide runs.
    void ShowResult();
    void Revive();

    void Build(engine::GameObject& object);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void EnableButtons(bool enable);
    void Tick();
};
