// SPDX-License-Identifier: MIT
#include "screens/SplashLayer.h"

#include <algorithm>

#include "core/EnumNames.h"
#include "core/GameReport.h"
#include "platform/device/Device.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/Settings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/sdk/AdSdkStandIn.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/LoginDlg.h"
#include "screens/RuleDialog.h"
#include "screens/SmallDlgKit.h"
#include "screens/TapTapSDK.h"
#include "services/SDKControl.h"
#include "ui/RunScreenKit.h"

namespace {

// A store login that has not answered by then is taken as failed.
constexpr float kDefaultLoginTimeout = 15.0f;
// A returning player sees the allowed state for a moment before the game comes in.
constexpr float kAutoEnterSeconds = 0.25f;

// Gives Report() a stable text for each stage. The switch has no default, so a compiler with
// switch warnings can point out a stage that has no name here; "?" covers a value outside the
// enum.
const char* StageName(SplashLayer::Stage stage) {
    switch (stage) {
        case SplashLayer::Stage::Loading: return "loading";
        case SplashLayer::Stage::Rule: return "rule";
        case SplashLayer::Stage::Login: return "login";
        case SplashLayer::Stage::Account: return "account";
        case SplashLayer::Stage::SigningIn: return "signingIn";
        case SplashLayer::Stage::Checking: return "checking";
        case SplashLayer::Stage::Allowed: return "allowed";
        case SplashLayer::Stage::Entering: return "entering";
    }
    return "?";
}

bool Shown(const engine::GameObject* object) { return object && object->activeSelf(); }

}  // namespace

// Reads the raw stored value so that a wrong type can be told from a missing one. An absent key is
// silently no consent, and so is an integer other than 1: 2 gives false without a warning. A
// string "1", a boolean or a fractional number gives false and is logged.
bool SplashLayer::RuleAgreed() {
    const nlohmann::json value = engine::PlayerPrefs::GetValue(RULE_AGREE_KEY);
    if (value.is_null()) return false;
    if (value.is_number_integer() || value.is_number_unsigned()) return value.get<long long>() == 1;
    engine::LogWarning(std::string(RULE_AGREE_KEY) + " holds " + value.dump() +
                       ", not 0 or 1: the player is asked for consent again");
    return false;
}

// Hides the controls that belong to later stages and sets the toggle from the stored consent
// before Loading() starts. CheckLogin() and ShowLogin() later look at the toggle and not at the
// preference, so it must match the stored value by then.
void SplashLayer::Start() {
    reportHandle_ = game::GameReport::Register("splash", [this] { return Report(); });
    game::SetShown(starBtn, false);
    TapTapSDK::Instance().Init();
    game::SetShown(logoutBtn, false);
    game::SetShown(loginBtn, false);
    game::SetShown(ruleRow, false);
    if (ruleToggle) ruleToggle->SetIsOn(RuleAgreed(), false);
    StartCoroutine(Loading());
}

// The report callback holds a plain this, so it must be unregistered before the object is gone.
// The handle is still -1 if Start() never ran. The shake is killed because it moves a row of the
// scene.
void SplashLayer::OnDestroy() {
    if (reportHandle_ >= 0) game::GameReport::Unregister(reportHandle_);
    reportHandle_ = -1;
    shake_.Kill();
}

// Coroutine that starts preparing the game scene, runs the bar and ends by handing over to
// CheckRule(). The displayed number is a frame count held back by the real progress, not the
// progress itself.
engine::Routine SplashLayer::Loading() {
    co_await engine::NextFrame{};
    op = world().LoadSceneAsync("Game");
    // Holds the prepared scene back until OnStartGame() sets this to true; without it the game
    // could replace the splash before consent, login and check are done.
    op->allowSceneActivation = false;
    toProgress = 100;
    engine::Device::HideSplash();
    // The bar counts a step a frame and stops at 99. It runs no more than a few percent
    // ahead of the game scene's preparation behind it, which ends long before 99 % on any
    // machine the game runs on (a step a frame too, of fewer steps), so in practice it
    // counts as it always has.
    constexpr float kLead = 5.0f;
    while (displayProgress < toProgress) {
        // A progress of 0.9 counts as fully loaded, because the last part belongs to the
        // activation that is held back here. So 0.45 gives 0.5, and the bar may then run up to 55.
        const float loaded = op ? std::min(1.0f, op->progress / 0.9f) : 1.0f;
        // Waits a frame without counting while the next step would pass the allowed lead. With
        // nothing loaded, 5 is still reached but 6 > 0 + 5 holds the bar. The step from 99 to 100
        // is exempt; it shows no number of its own and only ends the loop through CheckRule().
        if (displayProgress + 1 < 100 && static_cast<float>(displayProgress + 1) > loaded * 100.0f + kLead) {
            co_await engine::WaitForEndOfFrame{};
            continue;
        }
        ++displayProgress;
        if (displayProgress < 100) {
            game::SetText(loadSliderText, std::to_string(displayProgress) + "%");
            if (jindu_tiao) jindu_tiao->SetFillAmount(static_cast<float>(displayProgress) / 100.0f);
            co_await engine::WaitForEndOfFrame{};
        } else {
            CheckRule();
            game::SetText(loadSliderText, "99%");
        }
    }
}

// ShowLoginBtn() comes first because it sets the stage to Login, which the branches below may then
// replace. If CheckLogin() finds the toggle off or there is no rule dialog, the splash stays at
// Login with a usable button.
void SplashLayer::CheckRule() {
    ShowLoginBtn();
    game::SetShown(ruleRow, true);
    if (RuleAgreed()) {
        CheckLogin();
    } else {
        ShowRuleDialog();
    }
}

void SplashLayer::ShowLoginBtn() {
    if (backImage) backImage->SetSprite(loginSp);
    game::SetShown(loginBtn, true);
    game::SetShown(loadingObj, false);
    SetStage(Stage::Login);
}

// The stage becomes Rule only once a dialog is known to exist. While it is Rule, ShowLogin()
// ignores presses; confirming returns to Login through ShowLoginBtn(), where the player still has
// to press the button, and declining quits.
void SplashLayer::ShowRuleDialog() {
    RuleDialog* dialog = RuleDialog::instance();
    if (!dialog) {
        engine::LogError("The splash has no rule dialog; the consent toggle alone stands for it");
        return;
    }
    SetStage(Stage::Rule);
    // The callback holds a Ref instead of this, so an answer that comes after the splash is
    // destroyed finds null and does nothing. The other callbacks handed out by this class follow
    // the same pattern.
    engine::Ref<SplashLayer> self(this);
    dialog->Show([self](bool confirmed) {
        SplashLayer* splash = self.Get();
        if (!splash) return;
        if (confirmed) {
            splash->ShowLoginBtn();
        } else {
            engine::LogInfo("The rules were declined: the game closes");
            splash->world().Quit();
        }
    });
}

// Asks the store for a login it still remembers, without showing any sign-in. A user found here
// goes on as remembered, which lets the game start without a press; no user brings the login
// button back.
void SplashLayer::CheckLogin() {
    if (!ruleToggle || !ruleToggle->isOn()) {
        ShakeToggle(2.0f);
        return;
    }
    SetStage(Stage::SigningIn);
    // Each new request takes the next number and the callback keeps its own copy. If this one is 4
    // and Logout() raises request_ to 5, the late answer no longer matches and is dropped.
    const int request = ++request_;
    engine::Ref<SplashLayer> self(this);
    TapTapSDK::Store().GetCurrentUser([self, request](std::optional<engine::StoreUser> user) {
        SplashLayer* splash = self.Get();
        if (!splash || request != splash->request_) return;
        if (user) {
            engine::LogInfo("已登录");
            splash->LoginSuccess(user->objectId, true);
        } else {
            engine::LogInfo("当前未登录");
            splash->ShowLoginBtn();
        }
    });
}

// Works only in stage Login, so a second press during sign-in or the check starts nothing. With a
// sign-in panel the stage goes to Account until the panel answers; the answer counts only if the
// stage is still Account, which a logout in between changes.
void SplashLayer::ShowLogin() {
    if (stage_ != Stage::Login) return;
    if (!ruleToggle || !ruleToggle->isOn()) {
        ShakeToggle(1.0f);
        return;
    }
    if (!loginDlg) {
        StoreLogin();
        return;
    }
    SetStage(Stage::Account);
    engine::Ref<SplashLayer> self(this);
    loginDlg->Show([self](bool signIn) {
        SplashLayer* splash = self.Get();
        if (!splash || splash->stage_ != Stage::Account) return;
        if (signIn) {
            splash->StoreLogin();
        } else {
            engine::LogInfo("登录取消");
            splash->SetStage(Stage::Login);
        }
    });
}

void SplashLayer::StoreLogin() {
    SetStage(Stage::SigningIn);
    const int request = ++request_;
    // Set before Login() is called, so that an answer arriving during the call itself can clear it
    // again. Update() counts it down; a negative value means that no wait is running.
    loginWait_ = engine::Settings::Get().GetFloat("store.login.timeoutSeconds", kDefaultLoginTimeout);
    engine::Ref<SplashLayer> self(this);
    TapTapSDK::Store().Login(
        [self, request](std::optional<engine::StoreUser> user, std::optional<engine::StoreError> error) {
            SplashLayer* splash = self.Get();
            if (!splash || request != splash->request_) return;
            splash->loginWait_ = -1.0f;
            if (user) {
                engine::LogInfo("login sucess:" + user->objectId);
                splash->LoginSuccess(user->objectId, false);
                return;
            }
            splash->Toast("Login_Failed");
            if (error) {
                engine::LogInfo("encounter exception:" + std::to_string(error->code) + " message:" + error->message);
                if (error->code == engine::StoreStandIn::kCodeLoginCancelled) engine::LogInfo("登录取消");
            }
            splash->SetStage(Stage::Login);
        });
}

// Common end of both login paths: swaps the login controls for the logout button and starts the
// play-time check. The remembered flag is stored before the check begins because its callback
// reads autoEnter_ to decide whether to start the short countdown to the game.
void SplashLayer::LoginSuccess(const std::string& userIdentifier, bool remembered) {
    game::SetShown(loginBtn, false);
    game::SetShown(ruleRow, false);
    game::SetShown(logoutBtn, true);
    SetStage(Stage::Checking);
    autoEnter_ = remembered;
    const int request = ++request_;
    engine::Ref<SplashLayer> self(this);
    TapTapSDK::Instance().InitAntiAddiction(userIdentifier, [self, request](int code, const std::string& message) {
        SplashLayer* splash = self.Get();
        if (!splash || request != splash->request_) return;
        engine::LogInfo("code: " + std::to_string(code) + " error Message: " + message);
        if (code == engine::StoreStandIn::kCodeAllowed) {
            game::SetShown(splash->starBtn, true);
            splash->Toast("Check_Passed");
            splash->SetStage(Stage::Allowed);
            if (splash->autoEnter_) splash->autoEnterWait_ = kAutoEnterSeconds;
        } else {
            game::SetShown(splash->loginBtn, true);
            game::SetShown(splash->ruleRow, true);
            splash->Toast("Check_Failed");
            splash->SetStage(Stage::Login);
        }
    });
}

// Both the start button and the automatic entry end here. Moving to Entering first makes a second
// call return at once, for example when the player presses start while the countdown is still
// running.
void SplashLayer::OnStartGame() {
    if (stage_ != Stage::Allowed || !op) return;
    SetStage(Stage::Entering);
    op->allowSceneActivation = true;
}

void SplashLayer::Logout() {
    // Raised before anything else, so that answers to a login or check still under way are dropped
    // and cannot move the splash on after the logout.
    ++request_;
    if (loginDlg && loginDlg->shown()) loginDlg->Close();
    loginWait_ = -1.0f;
    autoEnter_ = false;
    autoEnterWait_ = -1.0f;
    // A store error is only logged; the screen goes back to the login state either way. The
    // prepared game scene in op is left as it is, so a new login need not load it again.
    if (const auto error = TapTapSDK::Store().Logout()) engine::LogWarning("Logout Error:" + error->message);
    game::SetShown(starBtn, false);
    game::SetShown(logoutBtn, false);
    game::SetShown(loginBtn, true);
    game::SetShown(ruleRow, true);
    SetStage(Stage::Login);
}

// Stores the toggle's state, with a missing toggle counting as off. Switching it off opens the
// rules again.
void SplashLayer::OnToggleValue() {
    const bool on = ruleToggle && ruleToggle->isOn();
    engine::PlayerPrefs::SetInt(RULE_AGREE_KEY, on ? 1 : 0);
    // The consent is kept at once: a player who quits from the splash is not asked again.
    if (!engine::PlayerPrefs::Save()) engine::LogWarning("The consent cannot be written to the preferences");
    if (!on) ShowRuleDialog();
}

// Counts the shake even without a row, so the report still shows that consent was missing.
void SplashLayer::ShakeToggle(float seconds) {
    ++shakes_;
    if (!ruleRow) return;
    engine::Transform& row = ruleRow->transform();
    if (shake_.IsActive()) {
        // Finishes a running shake before the next one begins, so that the new one does not take a
        // position in mid-shake as the row's resting place.
        shake_.Complete();
    }
    shake_ =
        engine::ShakePosition(row, seconds, glm::vec3(5.0f, 0.0f, 0.0f), 10, 90.0f, false, true).SetTarget(*ruleRow);
}

// The text is kept for Report() even when there is no SDKControl to display it.
void SplashLayer::Toast(const std::string& key) {
    lastToast_ = game::TableText(key);
    if (SDKControl* sdk = SDKControl::Instance()) sdk->ShowToast(lastToast_, 2.0f);
}

void SplashLayer::Update() {
    // Back on the rules answers them as "Decline" does and closes the sign-in panel; the video
    // stand-in keeps its own key.
    auto* input = world().FindService<engine::InputSystem>();
    auto* ads = world().FindService<engine::AdSdkStandIn>();
    RuleDialog* dialog = RuleDialog::instance();
    const bool back = input && input->backPressed() && (!ads || !ads->videoShowing());
    // The rule dialog takes Back before the sign-in panel, and one press reaches only one of them.
    // The button is looked up by its path under "Panel/", so renaming either object would leave
    // Back without effect on the rules.
    if (back && dialog && dialog->gameObject().activeSelf()) {
        if (engine::Transform* cancel = dialog->transform().Find("Panel/" + std::string(RuleDialog::CANCEL_NAME)))
            dialog->OnClick(cancel->gameObject());
    } else if (back && loginDlg && loginDlg->shown()) {
        loginDlg->Close();
    }
    // Unscaled time keeps both countdowns running whatever the time scale is.
    const float dt = engine::Time::unscaledDeltaTime();
    if (loginWait_ >= 0.0f) {
        loginWait_ -= dt;
        if (loginWait_ < 0.0f) {
            // Makes the timed-out request stale before the login is offered again; otherwise a
            // late answer could sign the player in during a new attempt.
            ++request_;
            engine::LogWarning("The store did not answer the login: the player may try again");
            Toast("Login_Failed");
            SetStage(Stage::Login);
        }
    }
    // With frames of 0.1 s, 0.25 becomes 0.15, 0.05 and then -0.05, so the third frame enters the
    // game. The negative rest also stops the countdown.
    if (autoEnterWait_ >= 0.0f) {
        autoEnterWait_ -= dt;
        if (autoEnterWait_ < 0.0f) OnStartGame();
    }
}

nlohmann::ordered_json SplashLayer::Report() const {
    nlohmann::ordered_json report;
    report["stage"] = StageName(stage_);
    // The loop ends with the counter at 100 while the screen shows 99 %, so the report is capped
    // to agree with the screen.
    report["progress"] = displayProgress < 100 ? displayProgress : 99;
    const RuleDialog* dialog = RuleDialog::instance();
    report["ruleDialog"] = dialog && dialog->gameObject().activeSelf();
    // A panel that is closing counts as gone here, while Back and Logout() go by shown() alone.
    report["loginDlg"] = loginDlg && loginDlg->shown() && !loginDlg->closing();
    report["toggle"] = ruleToggle && ruleToggle->isOn();
    report["loginBtn"] = Shown(loginBtn);
    report["logoutBtn"] = Shown(logoutBtn);
    report["startBtn"] = Shown(starBtn);
    report["shakes"] = shakes_;
    report["toast"] = lastToast_;
    report["hideSplash"] = engine::Device::hideSplashCount();
    return report;
}
