// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/Object.h"
#include "platform/time/Routine.h"
#include "platform/tween/Tween.h"
#include "ui/BaseLayer.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Toggle;
struct AsyncOperation;
}  // namespace engine

class LoginDlg;

// The first screen of the start scene. Its bar counts 1 % to 99 % while the game scene is
// prepared in the background, then it asks for consent to the rules (RuleDialog and the
// toggle kept in the preference "Rule_Agree"), signs the player in with the store account
// and runs the store's real-name / play-time check; only a passed check (code 500) offers
// the start button, which lets the game scene replace the start scene. A returning player
// (consent given, login remembered, check passed) goes on without a press. Lives with the
// start scene.
class SplashLayer : public BaseLayer {
public:
    static constexpr const char* RULE_AGREE_KEY = "Rule_Agree";

    engine::Image* jindu_tiao = nullptr;
    engine::Text* loadSliderText = nullptr;
    engine::Toggle* ruleToggle = nullptr;
    engine::GameObject* starBtn = nullptr;
    engine::Image* backImage = nullptr;
    std::string loginSp = "panel_blue";
    engine::GameObject* loginBtn = nullptr;
    engine::GameObject* logoutBtn = nullptr;
    engine::GameObject* loadingObj = nullptr;
    // The consent row (toggle, its words and the links), shaken when consent is missing.
    engine::GameObject* ruleRow = nullptr;
    // The sign-in panel the login button opens; without it the button signs in at once.
    LoginDlg* loginDlg = nullptr;
    std::shared_ptr<engine::AsyncOperation> op;
    int displayProgress = 0;
    int toProgress = 0;

    // Where the splash stands, for the state report and tests.
    enum class Stage { Loading, Rule, Login, Account, SigningIn, Checking, Allowed, Entering };
    Stage stage() const { return stage_; }
    int shakes() const { return shakes_; }
    const std::string& lastToast() const { return lastToast_; }

    // Handlers of the splash's controls.
    void ShowLogin();
    void Logout();
    void OnStartGame();
    void OnToggleValue();

    // "Rule_Agree" as stored: 1 is consent, anything else (absent, 0, another type) is not.
    static bool RuleAgreed();

    nlohmann::ordered_json Report() const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine Loading();
    void CheckRule();
    void ShowLoginBtn();
    void CheckLogin();
    void StoreLogin();
    void LoginSuccess(const std::string& userIdentifier, bool remembered);
    void ShowRuleDialog();
    void ShakeToggle(float seconds);
    void Toast(const std::string& key);
    void SetStage(Stage stage) { stage_ = stage; }

    Stage stage_ = Stage::Loading;
    int shakes_ = 0;
    std::string lastToast_;
    engine::Tween shake_;
    // Answers of the store are matched to the request they belong to; a stale one (after a
    // time-out or a logout) is dropped.
    int request_ = 0;
    float loginWait_ = -1.0f;
    bool autoEnter_ = false;
    float autoEnterWait_ = -1.0f;
    int reportHandle_ = -1;
};
