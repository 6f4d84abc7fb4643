// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/MonoSingleton.h"
#include "core/TypeName.h"
#include "platform/scene/Object.h"
#include "platform/time/Routine.h"
#include "ui/BaseDlg.h"
#include "ui/BaseLayer.h"

namespace engine {
class Animation;
class Camera;
class Sprite;
}  // namespace engine

namespace game {
class CircleWipe;
}

class UIManager;

// The tutorial's start, which the run above the interface provides; the game scene's
// assembly hands the UI manager the one object that begins it (UIManager::tutorial).
class TutorialStart {
public:
    virtual ~TutorialStart() = default;
    virtual void BeginTutorial(UIManager& ui) = 0;
};

// Owns every screen of the game: the layers under "LayerRoot" (one shown at a time) and the
// dialogs under "DlgRoot" (stacked in the order shown). At start it registers the screens
// the scene holds over three frames, then hands over to the tutorial or shows the home
// layer; a screen the scene lacks is made from its template (game::ScreenCatalog). Also
// keeps the movement hint, the circle wipe, the number abbreviation and a few shared
// widgets. Lives for the whole run (its root survives scene loads).
class UIManager : public MonoSingleton<UIManager> {
public:
    std::string timeStamp = "-1";
    float top = 0.0f;
    engine::Transform* layerRoot = nullptr;
    engine::Transform* dlgRoot = nullptr;
    std::map<std::string, engine::Ref<BaseLayer>> layers;
    std::map<std::string, engine::Ref<BaseDlg>> dlgs;
    engine::Ref<BaseLayer> showLayer;
    std::vector<engine::Ref<BaseDlg>> showDlgs;
    float width = 0.0f;
    float height = 0.0f;
    bool firstBool = true;
    engine::Animation* loadIngAnim = nullptr;  // the loading animation, when the scene has one
    engine::Camera* uiCamera = nullptr;
    engine::GameObject* rewardPlayer = nullptr;
    engine::GameObject* topMoney = nullptr;
    engine::GameObject* moveTips = nullptr;
    bool moveTipsBool = false;
    std::int32_t moveTipsTime = 0;
    // The hint's hand animation: plays "Shouzhi" when set (the animation module binds it).
    std::function<void(std::string_view clip)> shouzhi;
    game::CircleWipe* fadeInOut = nullptr;
    // What Teaching() starts; not owned, it tells the manager when it goes.
    TutorialStart* tutorial = nullptr;
    float ChangeSpeed = 2.5f;
    bool changeBool = false;
    float changeCount = 0.0f;
    std::function<void()> changAct;
    Enums::ChangeAnimType changeAnimType = Enums::ChangeAnimType::open;
    std::vector<std::string> heroList;    // sprite names by hero id
    std::vector<std::string> weaponIcon;  // sprite names by weapon id
    float _num2 = 0.0f;

    // Screens by class. The template forms take the class's own name; the named forms
    // serve screens whose class is not built yet (their placeholders).
    template <class T>
    T* ShowLayer(const nlohmann::json& obj = nullptr) {
        return dynamic_cast<T*>(ShowLayer(game::ShortTypeName<T>(), obj));
    }
    BaseLayer* ShowLayer(const std::string& className, const nlohmann::json& obj = nullptr);
    template <class T>
    void HideLayer(bool isDestroy = false) {
        HideLayer(game::ShortTypeName<T>(), isDestroy);
    }
    void HideLayer(const std::string& className, bool isDestroy = false);
    template <class T>
    T* ShowDlg(const nlohmann::json& obj = nullptr) {
        return dynamic_cast<T*>(ShowDlg(game::ShortTypeName<T>(), obj));
    }
    BaseDlg* ShowDlg(const std::string& className, const nlohmann::json& obj = nullptr);
    template <class T>
    void HideDlg(bool destroy = false) {
        HideDlg(game::ShortTypeName<T>(), destroy);
    }
    void HideDlg(const std::string& className, bool destroy = false);
    // A class name written as a literal: without this overload it would turn into the bool
    // of the one below and hide (or destroy) whatever dialog is on top.
    void HideDlg(const char* className, bool destroy = false) { HideDlg(std::string(className), destroy); }
    // Hides the top-most open dialog.
    void HideDlg(bool destroy = false);
    bool IsShowDlg() const;
    template <class T>
    T* GetDlg(Enums::DlgId id, bool isShow) const {
        return dynamic_cast<T*>(GetDlg(game::ShortTypeName<T>(), id, isShow));
    }
    BaseDlg* GetDlg(const std::string& className, Enums::DlgId id, bool isShow) const;
    template <class T>
    T* GetLayer() const {
        return dynamic_cast<T*>(GetLayer(game::ShortTypeName<T>()));
    }
    BaseLayer* GetLayer(const std::string& className) const;

    // A routine for the caller to start on its own component: waits while `anim` plays the
    // clip `animName` (checking at once), then calls `act`. `anim` needs IsPlaying(name).
    template <class Anim>
    static engine::Routine AnimListener(Anim* anim, std::string animName, std::function<void()> act) {
        while (anim && anim->IsPlaying(animName)) co_await engine::NextFrame{};
        if (act) act();
    }

    // The player's "back" (Escape, a gamepad's B, the phone's back key): presses the close
    // button of the top-most dialog that has one (a run's HUD offers its pause button),
    // or lets the dialog take it itself (BaseDlg::OnBack: the ready panel is skipped, the
    // offline earnings are collected); with no dialog open on the home layer it asks to
    // leave the game. Overlays that only inform (tip, banner) are looked through. Update
    // calls it on the key.
    void Back();

    void ShowRewardPlayer(bool show);
    void ShowTopMoney(bool show);
    void HideMoveTips();
    // One frame of the movement hint while it is armed; the run screen calls it in every
    // frame in which the hero may move (started and not paused).
    void MoveTips();
    // Calls `changAct` at once; the wipe itself runs only when something sets `changeBool`.
    void ChangeInit(Enums::ChangeAnimType changeAnimType, std::function<void()> changAct);
    // 999, 1.5K, 2K, 1.2M, … (see the bands in the source).
    std::string SetNumGUI(double num);
    // The tutorial hand-off: begins `tutorial`, or only logs without one.
    void Teaching();

    // The "ui" section of the state report.
    nlohmann::ordered_json Report() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine LoadUI();
    void SetUpRoots();
    template <class Screen>
    Screen* Instantiate(const std::string& className, engine::Transform* root);

    int reportHandle_ = -1;
};
