// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/Enums.h"
#include "platform/render/Draw2D.h"
#include "platform/scene/Prefab.h"
#include "platform/time/Routine.h"
#include "platform/tween/Sequence.h"
#include "screens/HeroEffectInfo.h"
#include "screens/UpInfo.h"
#include "ui/BaseLayer.h"
#include "ui/ResultAtkHPInfo.h"

namespace engine {
class Animation;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

class SceneItem;

// The home layer, the hub between runs: the money, the hero preview with the hero's health
// and attack, the upgrades of attack, health and offline income, the settings panel, the
// buttons to the sign-in calendar and the skin gallery, the scene cards that start a
// scene's next level, and the start button that plays the save's current level. Every
// showing rebuilds it from the save record. Created once with the interface, shown and
// hidden by UIManager; instance() is the live one.
class MainLayer : public BaseLayer {
public:
    // The design's bands, in canvas units: the top band (money, settings, the stats pills)
    // reaches kTopBandDepth below the top edge (or the notch), the panels from the upgrades
    // down to the start button kPanelsHeight above the bottom edge. The middle between
    // them is the hero's, with the sign-in and hero buttons at its left.
    static constexpr float kTopBandDepth = 192.0f;
    static constexpr float kPanelsHeight = 713.0f;
    static constexpr float kSideButton = 104.0f;
    static constexpr glm::vec2 kSideCaption{120.0f, 34.0f};

    // The screen as the interface builds it: hidden, with its content and id.
    static engine::Prefab Template();
    static MainLayer* instance();

    engine::Animation* setAnim = nullptr;
    std::string setAnimName = "SetAnimHide";
    std::vector<engine::GameObject*> soundType;
    std::vector<engine::GameObject*> vibrationType;
    UpInfo upInfo;
    int nowLvNum = 0;
    int addLvNum = 1;
    int nowAtkNum = 0;
    int addAtkNum = 0;
    int nowHpNum = 0;
    int addHpNum = 0;
    int nowOffLineNum = 0;
    int addOffLineNum = 0;
    engine::Sequence mAtkSequence;
    engine::Sequence mHpSequence;
    engine::Sequence mOffLineSequence;
    glm::vec3 upIconStart{68.9f, 37.5f, 0.0f};
    glm::vec3 big{1.0f, 1.0f, 1.0f};
    glm::vec3 natural{0.83f, 0.83f, 0.83f};
    HeroEffectInfo heroEffectInfo;
    std::vector<SceneItem*> sceneItemList;
    bool unLockSceneIng = false;
    engine::GameObject* scrollView = nullptr;
    glm::vec3 longV3{0.0f, 0.0f, 0.0f};
    glm::vec2 longV2{720.0f, 480.0f};
    std::vector<engine::GameObject*> upAndBuyInfo;  // by Enums::MainBtnType
    std::vector<engine::GameObject*> buyType;       // by Enums::BuyBtnType
    std::function<void()> buyAct;
    engine::Text* buyNum = nullptr;
    engine::Text* signDay = nullptr;
    ResultAtkHPInfo atkInfo;
    ResultAtkHPInfo hpInfo;
    engine::Image* heroIcon = nullptr;
    engine::Image* weaponIcon = nullptr;
    std::string str;
    int needMoneyNum = 0;
    int upLv = 0;
    int showAtkHpFour = 0;
    int hp = 0;
    int atk = 0;

    ~MainLayer() override;

    void OnShow(const nlohmann::json& obj) override;
    void OnHide(const std::function<void()>& callback) override;
    // The upgrade buttons follow the money once the layer is laid out.
    void OnMoneyRefreshed() override;
    // Every button of the layer, dispatched by its object's name after the click sound.
    void OnBtnListener(engine::GameObject& button);
    void SceneItemInit();
    void HeroItemInit();
    void WeaponItemInit();
    void EffectItemInit();
    // Shows the selection frame on item `index` of the list only; 99 clears them all.
    void HeroItemLockSelect(int index);
    void WeaponItemLockSelect(int index);
    void EffectItemLockSelect(int index);
    // Shows tab `tab` (0 heroes, 1 weapons, 2 effects) and marks its button.
    void ShowHeroEffectList(int tab);
    // Shows the one action panel of `type` (upgrades, acquire, a try under way).
    void ShowUpAndBuy(Enums::MainBtnType type);
    // The acquire panel for a locked item: what "BuyBtn" runs, its look, price and day.
    void BuyAct(std::function<void()> _act, Enums::BuyBtnType _buyBtnType, const std::string& _buyNum,
                const std::string& _signDay);
    // The health and attack displays and the icons for hero `heroId` with weapon `weaponId`.
    void RefreshAtkHp(int heroId, int weaponId);
    // The selected hero's health and weapon's attack into the record (and the hero).
    void AtkHpNum();
    void NoMoney();
    // The upgrade panel from the record: prices, buttons, values (refreshed on every
    // showing and after every upgrade).
    void UpLvInit();
    void ShowUpBtnType(Enums::UpType type, int showId);
    void Up(Enums::UpType type);
    void SkillAd(Enums::UpType type);
    void NowUp(Enums::UpType type, bool money);
    void SetType();
    // Opens the tip dialog with `text`; a tip goes again by itself after a moment.
    static void ShowTip(const std::string& text);

    void Build(engine::GameObject& object);
    // Fits the open middle to the canvas and its notch: the side buttons and the hero
    // preview's frame. Every showing runs it.
    void LayOut();
    // The rectangles of the layer's widgets and of the hero as drawn, in canvas units
    // (origin bottom left), for the report's "home" section.
    nlohmann::ordered_json LayoutReport() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine LayoutForScreen();
    void StartRun();
    void ToggleSound();
    void PopValue(engine::Text* text, engine::Sequence& sequence, int from, int to, const char* prefix);
    void BuildTop(engine::Transform* t);
    void BuildSide(engine::Transform* t);
    void BuildStats(engine::Transform* t);
    void BuildUpgrades(engine::Transform* t);
    void BuildSettings(engine::Transform* t);
    void BuildActions(engine::Transform* t);
    void BuildItems(engine::Transform* t);
    std::function<void(engine::GameObject&)> Clicks();
    // Points the hero preview's camera at the open middle of the layer, and back.
    void FramePreview(bool home);
    void ApplyRunStats();
    engine::Rect2D previewRect_{0, 0, 1, 1};
    float previewFov_ = 40.0f;
    bool previewFramed_ = false;
    // The hero preview's frame on the home screen, in screen fractions (LayOut).
    engine::Rect2D homePreview_{0.14f, 0.56f, 0.72f, 0.29f};
    float homeFov_ = 40.0f;
    std::vector<engine::GameObject*> sideButtons_;
    int reportHandle_ = -1;
    bool followMoney_ = false;
};
