// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/Enums.h"
#include "platform/scene/Prefab.h"
#include "platform/tween/Sequence.h"
#include "ui/BaseDlg.h"
#include "ui/ResultAtkHPInfo.h"

namespace engine {
class Animation;
class GameObject;
class Image;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

class ChooseItem;
class RunCountDown;
class StepsCountDown;

// The HUD over the board for the whole of a run: level label, limit counter slots, pause
// button, combo counter, multi-kill banner, coins gained, attack and health panel, boss
// bar, red edge warning, tutorial panel and the skill-choice slot. It starts the live part
// of a run (StartGame, StartGameNow). Shown at every start of a run and kept up under the
// ready, revive, result and pause dialogs; hidden when the player goes home. Created once
// with the interface and reached through instance() for the life of the game scene.
class RunDlg : public BaseDlg {
public:
    // The screen as the interface builds it: hidden, with its content and id.
    static engine::Prefab Template();
    // An enemy's top health panel; hidden at Init and not otherwise driven.
    struct UIAIInfo {
        engine::GameObject* aiTopHp = nullptr;
        engine::Image* aiHPImg = nullptr;
        engine::Text* aiHPText = nullptr;
    };

    Enums::BuyITemType buyITemType = Enums::BuyITemType::Skill_0;
    static RunDlg* instance();

    engine::GameObject* stopBtn = nullptr;
    // The skill-choice slot; its content and logic come with the run's skill picking.
    engine::GameObject* chooseItem = nullptr;
    static constexpr float kChooseItemY = 60.0f;  // the card area's height over the centre
    bool firstBool = true;
    bool freeBool = true;
    bool freeBool2 = true;
    bool preventBtnBool = false;
    // Grade backgrounds C, B, A, S (the pause dialog's skill grades).
    std::vector<std::string> bgSpriteList{"btn_round_green", "btn_round_blue", "btn_round_red", "btn_round_yellow",
                                          "btn_purple"};
    engine::GameObject* bg = nullptr;
    engine::GameObject* btnStartObj = nullptr;
    int chooseItemAnimTime = 0;
    // The skill choice's cards and draw (RunDlgSkills.cpp).
    std::vector<ChooseItem*> chooseItemList;
    std::vector<int> randomItemList;
    int randomNum = 0;
    int index = 0;
    std::vector<std::string> spriteList;       // skill icons by BuyITemType
    std::vector<glm::vec4> spriteColorList;    // their tints, by BuyITemType
    std::vector<std::string> icon2SpriteList;  // corner icons by a card's icon2Id
    std::vector<std::string> bgMaskList;       // "picked" overlays by a card's bgId
    int allNum = 0;
    int skill0 = 0, skill1 = 0, skill2 = 0, skill3 = 0, skill4 = 0, skill5 = 0, skill6 = 0, skill7 = 0;

    int lvMoneyNum = 0;
    engine::GameObject* topMoney = nullptr;
    engine::Text* topMoneyText = nullptr;
    double topMoneyNum = 0.0;
    int topMoneyShowTime = 60;
    int _topMoneyShowTime = 0;
    bool topMoneyShowBool = false;
    bool tophpShowBool = false;
    std::vector<UIAIInfo> uiAIInfoList;
    glm::vec3 topAiInfoV3{0.0f};
    engine::Animation* vibrationAnim = nullptr;
    engine::GameObject* comboObj = nullptr;
    bool comboBool = false;
    int comboTimeAll = 180;
    int comboTime = 0;
    engine::Text* comboText = nullptr;
    int comboNum = 0;
    engine::Animation* comboAnim = nullptr;
    engine::Animation* killAnim = nullptr;
    engine::Image* killNum = nullptr;
    std::vector<std::string> killSpriteList;  // 0 double, 1 triple, 2 mega kill (banner texts)
    engine::Animation* bossTipAnim = nullptr;
    glm::vec3 startV3{0.0f, 12.7f, -4.3f};
    glm::vec3 startQu{67.0f, 0.0f, 0.0f};
    engine::GameObject* bossBlood = nullptr;
    engine::Image* bossFillAm = nullptr;
    engine::Text* bossBloodNolume = nullptr;
    engine::Text* nowLv = nullptr;
    int nowLvNum = 1;
    int allLvNum = 30;
    engine::GameObject* teach = nullptr;
    RunCountDown* runCountDown = nullptr;
    StepsCountDown* stepsCountDown = nullptr;
    engine::Animation* redWarning = nullptr;
    ResultAtkHPInfo atkInfo;
    ResultAtkHPInfo hpInfo;
    engine::Image* heroIcon = nullptr;
    engine::Image* weaponIcon = nullptr;
    glm::vec2 v2{0.0f};
    float bloodNolume = 0.0f;
    float bloodNolume1 = 0.0f;
    const void* bossBarHolder_ = nullptr;
    float bossFillA = 0.0f;
    engine::Sequence mReduceBloodSequence;
    int showAtkHpFour = 0;

    ~RunDlg() override;

    void OnShow(const nlohmann::json& obj) override;
    void Init();
    void StartGame();
    void StartGameNow();
    void ShowRunCountDown(bool _show);
    void ShowRedWarning(bool _show);
    void ShowTeach(bool _show);
    void RefreshNowLv();
    void StartCombo();
    void ShowKillAnim(int _index);
    void AddTopMoneyNum(double _num);
    void LvAddMoneyNum(int _num) { lvMoneyNum += _num; }
    void RefreshAtkHp();
    void ShowBossBlood(float _bloodNolume);
    void ReduceBossBlood(float _blood);
    // The bar shows one enemy: the strongest boss-bar kind standing on the board. An enemy
    // claims it on spawn when it is stronger than the one shown (or none is), and only the
    // holder's hits move it, so a lesser guard beside the boss cannot take the bar over.
    bool ClaimBossBar(const void* enemy, float fullHealth);
    bool HoldsBossBar(const void* enemy) const { return enemy && enemy == bossBarHolder_; }
    // The red flash of a hit the hero takes.
    void ShowHurt();
    // The boss warning: its banner and the "boss_incoming" sound.
    void ShowBossWarning();
    // The bottom of the top band (or of the boss bar under it while that shows), as a
    // fraction of the screen height from the bottom: the board is framed below it.
    float BoardTop() const;
    glm::vec2 GetUIPosByScreen(glm::vec2 screenPos) const;
    void BtnClick(engine::GameObject& btn);
    void RandomItem();
    void ShowAbBtn();
    void ChooseItemAnim();
    // The start button after a later choice: StartGame, and the hero and enemies move again.
    void StartGameAfterChoice();
    // The three cards inside the choice panel (the template calls it once).
    void BuildChooseItems(engine::GameObject& panel);
    void ShowPlayerHp() {}
    void AIHPInfo() {}

    // Builds the HUD's widgets under `object` (the template calls it once).
    void Build(engine::GameObject& object);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::RectTransform* topBand_ = nullptr;
    engine::RectTransform* bossBar_ = nullptr;
    bool bossWarningDue_ = false;
    engine::CanvasGroup* hurtFlash_ = nullptr;
    engine::Tween hurtTween_;
    void ShowTopMoney();
    void ComboTime();
    void RefreshPanel(ResultAtkHPInfo& info, float value);
    engine::GameObject* BuildStatPanel(ResultAtkHPInfo& info, engine::Transform* parent, const char* name,
                                       const char* icon, glm::vec2 position);
};
