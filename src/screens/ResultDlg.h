// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/Enums.h"
#include "platform/scene/Prefab.h"
#include "platform/time/Routine.h"
#include "ui/BaseDlg.h"

class AppData;

namespace engine {
class Animation;
class GameObject;
class Image;
class Text;
}  // namespace engine

// The end of every run: success or failure with the level number, the reward bar by which
// the next locked hero, weapon or effect is won (filled or collected through rewarded
// videos), and the ways on: next level, a retry, or home. Created once with the
// interface; shown by the level controller, the revive dialog and the pause dialog.
class ResultDlg : public BaseDlg {
public:
    // The screen as the interface builds it: hidden, with its content and id.
    static engine::Prefab Template();
    engine::Animation* anim = nullptr;
    Enums::TryType rewardType = Enums::TryType::No;
    int rewardId = 1;
    std::string titleStr;
    engine::Text* title = nullptr;
    std::vector<glm::vec4> titleColor{glm::vec4(1.0f, 0.84f, 0.25f, 1.0f), glm::vec4(0.85f, 0.9f, 1.0f, 1.0f)};
    int showId = 0;
    engine::GameObject* reward = nullptr;
    engine::GameObject* noReward = nullptr;
    engine::GameObject* clostBtn = nullptr;
    engine::GameObject* now100Btn = nullptr;
    engine::GameObject* nextBtn = nullptr;
    engine::GameObject* getBtn = nullptr;
    engine::GameObject* againBtn = nullptr;
    engine::Image* rawImage = nullptr;
    engine::Text* rawFilledNum = nullptr;
    engine::Text* lv = nullptr;
    engine::Text* rewardName = nullptr;
    std::string rewardNameStr;
    engine::GameObject* di = nullptr;
    // The three stars over the level: gold for a win, empty for a failure.
    std::vector<engine::Image*> stars;
    engine::GameObject* winMoney = nullptr;  // the money a won level pays, beside the level
    engine::Text* winMoneyText = nullptr;

    ~ResultDlg() override;

    void OnShow(const nlohmann::json& obj) override;
    void OnHide() override;
    void OnClickList(engine::GameObject& button);
    // Whether the prize stands on the 3D preview over the reward panel.
    bool prizeShown() const { return prizeShown_; }
    Enums::TryType ShowType();
    void ShowReward();
    // Pays and shows the money of a won level (none in the tutorial).
    void PayWin(AppData& data);
    // The first level of the current scene not yet won: where Next and a return home lead.
    int ProgressLevel() const;
    // Starts the level the scene's progress points at, after `delay` seconds.
    void StartGame(float delay);
    void LoadIngAnimBack2();

    // The label text of the close button.
    std::string CloseLabel() const;

    void Build(engine::GameObject& object);

private:
    // Puts the 3D preview over the reward panel's stage, or takes it away again.
    void ShowPrize(bool show);
    bool prizeShown_ = false;
    engine::GameObject* gift_ = nullptr;
    engine::Routine StartGameRoutine(float delay);
    int replayLevel_ = 0;  // the level Again replays; 0: the one the scene's progress points at
    void SetClose(glm::vec2 position, const char* label);
    engine::Image* panel_ = nullptr;
};
