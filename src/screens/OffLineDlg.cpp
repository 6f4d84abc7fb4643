// SPDX-License-Identifier: MIT
#include "screens/OffLineDlg.h"

#include <string>

#include "audio/SoundManager.h"
#include "config/DatasInfo.h"
#include "core/AppData.h"
#include "platform/anim/Animation.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuild.h"
#include "screens/SmallDlgKit.h"
#include "screens/UpInfo.h"
#include "services/SDKControl.h"
#include "ui/RunScreenKit.h"
#include "ui/TopMoney.h"
#include "ui/UIManager.h"

namespace {

// Offers an amount of money worked out at each showing and pays it once, or twice over after a
// watched video. BtnClickList locks the buttons, then either pays and closes or asks for a video,
// whose outcome reaches OnVideo from the SDK's callback or from the WatchVideo coroutine.
// videoWaiting_ and videoRequest_ decide which outcome still counts, and closing_ turns presses
// away while the dialog leaves. The dialog is registered here by both Template's build step and
// Awake.
engine::Ref<OffLineDlg>& Instance() {
    static engine::Ref<OffLineDlg> instance;
    return instance;
}

// Sent for either outcome, so a request that WatchVideo gives up on is reported as not completed.
void SendVideoEvent(bool complete) {
    SDKControl::Instance()->DoStatisticsEvent(
        game::StatisticsEvent::AdWatch(game::StatisticsEvent::AdUnit::additiveAD, complete));
}

}  // namespace

// Null until a dialog has been registered, so callers test the result.
OffLineDlg* OffLineDlg::instance() { return Instance().Get(); }

OffLineDlg::~OffLineDlg() = default;

void OffLineDlg::Awake() { Instance() = this; }

// With addOffLineNum 2 and basicOffLine 100, level 3 gives (2 * 3 + 1) * 100 = 700; level 0 gives
// the basic amount alone.
int OffLineDlg::Amount(int offLineLv) {
    const DatasInfo& tuning = DatasInfo::Current();
    return UpInfo::Value(tuning.addOffLineNum, tuning.basicOffLine, offLineLv);
}

// Hands back the flag OnShow got from HideHeroPreview, so the preview's return depends on what
// this dialog did to it.
void OffLineDlg::OnHide() {
    game::RestoreHeroPreview(previewHidden_);
    BaseDlg::OnHide();
}

void OffLineDlg::OnShow(const nlohmann::json& obj) {
    closing_ = false;
    videoWaiting_ = false;
    ++videoRequest_;  // an answer to a request of an earlier showing pays nothing now
    moneyNum = Amount(AppData::instance().offLineLv);
    // The last showing ended with both buttons locked by the press that closed it, so they must be
    // unlocked here.
    ClickEnable(true);
    game::SetText(moneyText, "+" + std::to_string(moneyNum));
    // A second OnShow without an OnHide between keeps the first result instead of overwriting it.
    if (!previewHidden_) previewHidden_ = game::HideHeroPreview();
    BaseDlg::OnShow(obj);
    if (anim) {
        anim->Stop();
        anim->Play("CenterIn");
    }
}

// Goes through the button's own Click, so Back gets the same sound, lock and payment as a press.
// While a video is awaited or the dialog is closing the button is locked, and Back then does
// nothing but still returns true.
bool OffLineDlg::OnBack() {
    if (getBtn && getBtn->interactable() && getBtn->gameObject().activeInHierarchy()) getBtn->Click();
    return true;
}

void OffLineDlg::ClickEnable(bool yes) {
    if (getBtn) getBtn->SetInteractable(yes);
    if (getBtnX) getBtnX->SetInteractable(yes);
}

// Tells the buttons apart by object name. The lock comes before the branch, so neither payment can
// be followed by a second press; a name other than the two known ones closes without paying.
void OffLineDlg::BtnClickList(engine::GameObject& button) {
    if (closing_ || videoWaiting_) return;  // one press per showing
    if (SoundManager* sound = SoundManager::instance()) sound->Play(Enums::SoundId::UIBtn);
    ClickEnable(false);
    const std::string& name = button.name();
    if (name == "GetBtn") {
        Pay(moneyNum);
        OutHide();
    } else if (name == "GetBtnX") {
        // Set before ShowVideoAd because the callback may run inside that call, and it ignores an
        // answer nobody is waiting for.
        videoWaiting_ = true;
        // The callback keeps its own number: if this request is 5 and the dialog is shown again,
        // the counter moves to 6 and a late answer to 5 is dropped.
        const std::uint32_t request = ++videoRequest_;
        engine::Ref<OffLineDlg> self(this);
        SDKControl::Instance()->ShowVideoAd(game::AdPlacement::RewardMultiplier, [self, request](bool success) {
            OffLineDlg* dlg = self.Get();
            if (dlg && dlg->videoWaiting_ && dlg->videoRequest_ == request) dlg->OnVideo(success);
        });
        // An answer given during the call has already cleared videoWaiting_, so there is nothing
        // left to watch.
        if (videoWaiting_ && gameObject().activeInHierarchy()) StartCoroutine(WatchVideo(request));
    } else {
        OutHide();
    }
}

// Ends the wait for a request whose callback stays silent. The first frame's pause gives
// videoAdPlayingBool time to go up before the loop tests it.
engine::Routine OffLineDlg::WatchVideo(std::uint32_t request) {
    // A bridge that never reached the native SDK never answers; after its video would have
    // begun, the request counts as not watched rather than leaving the buttons dead.
    co_await engine::NextFrame{};
    while (SDKControl::Instance()->videoAdPlayingBool) co_await engine::NextFrame{};
    // One more frame lets an answer that arrives just as the video ends be handled before the
    // request is given up.
    co_await engine::NextFrame{};
    if (videoWaiting_ && videoRequest_ == request) {
        engine::LogWarning("OffLineDlg: the video got no answer; counted as not watched");
        OnVideo(false);
    }
}

// Clearing videoWaiting_ first makes the checks in the callback and in WatchVideo fail from here
// on, so one request is settled once. A failure unlocks the buttons and leaves the amount unpaid,
// ready for another try.
void OffLineDlg::OnVideo(bool success) {
    videoWaiting_ = false;
    SendVideoEvent(success);
    if (success) {
        // The factor 2.0 makes this a double product, so doubling a large int amount cannot
        // overflow: 700 pays 1400.
        Pay(2.0 * moneyNum);
        OutHide();
    } else {
        ClickEnable(true);
    }
}

// The balance changes before RefreshMoney is called, so the refresh comes after the new total is
// in place.
void OffLineDlg::Pay(double amount) {
    AppData::instance().moneyNum += amount;
    if (SoundManager* sound = SoundManager::instance()) sound->Play(Enums::SoundId::Coin);
    if (TopMoney* top = TopMoney::instance()) top->RefreshMoney();
}

// closing_ stays set until the next OnShow, which keeps a second call from starting another
// closing coroutine. On an inactive object there is nothing to animate, so it stops after setting
// the flag.
void OffLineDlg::OutHide() {
    if (closing_) return;
    closing_ = true;
    if (!gameObject().activeInHierarchy()) return;
    StartCoroutine(game::CloseLater(anim, 1.0f, [] {
        if (UIManager* ui = UIManager::instance()) ui->HideDlg<OffLineDlg>();
    }));
}

void OffLineDlg::Build(engine::GameObject& object) {
    const game::DialogFrame frame = game::BuildDialogFrame(object, {600, 760}, {0, 20});
    anim = frame.anim;
    engine::World& world = object.world();
    engine::Transform* panel = &frame.panel->transform();
    // The listeners hold a Ref and test it, so a press that outlives the dialog is ignored. Both
    // buttons share this one handler, so their object names below must match those in
    // BtnClickList.
    engine::Ref<OffLineDlg> self(this);
    auto click = [self](engine::GameObject& button) {
        if (OffLineDlg* dlg = self.Get()) dlg->BtnClickList(button);
    };

    engine::Image& ribbon = engine::CreateImage(world, "Ribbon", panel, "title_ribbon", {520, 126}, {0, 350});
    game::MakeLabel(&ribbon.transform(), "Title", Enums::TextKey::OFF_Line, 54, {440, 80}, {0, 10},
                    glm::vec4(1.0f, 0.98f, 0.9f, 1.0f));

    // A clock in a glowing disc: the time the player was away.
    engine::Image& disc = engine::CreateImage(world, "Glow", panel, "circle", {230, 230}, {0, 160});
    disc.SetColor(glm::vec4(1.0f, 0.86f, 0.35f, 0.35f));
    // Decoration takes no raycasts, so it cannot catch a press meant for something else.
    disc.raycastTarget = false;
    engine::Image& clock = engine::CreateImage(world, "Icon", panel, "icon_clock", {150, 150}, {0, 160});
    clock.raycastTarget = false;
    icon = &clock.gameObject();

    game::MakeKeyedLabel(panel, "Caption", "OFF_Line_Tip", 32, {520, 50}, {0, 10}, glm::vec4(1.0f, 0.92f, 0.7f, 1.0f));

    engine::Image& amount = engine::CreateImage(world, "Amount", panel, "panel_inner", {340, 100}, {0, -75});
    amount.raycastTarget = false;
    engine::Image& coin = engine::CreateImage(world, "Coin", &amount.transform(), "icon_coin", {70, 70}, {-110, 0});
    coin.raycastTarget = false;
    // "+0" is a placeholder; OnShow writes the real amount.
    moneyText = &game::MakeText(&amount.transform(), "MoneyText", "+0", 56, {220, 90}, {40, 0},
                                glm::vec4(1.0f, 0.85f, 0.25f, 1.0f));

    getBtnX =
        &game::MakeButton(panel, "GetBtnX", "btn_yellow", Enums::TextKey::GET_x_2, {420, 110}, {0, -210}, "icon_video");
    getBtnX->AddListener(click);
    getBtn = &game::MakeButton(panel, "GetBtn", "btn_green", Enums::TextKey::GET, {300, 90}, {0, -320});
    getBtn->AddListener(click);
}

engine::Prefab OffLineDlg::Template() {
    engine::Prefab prefab;
    prefab.name = "OffLineDlg";
    prefab.active = false;
    prefab.build = [](engine::GameObject& object) {
        auto& dlg = object.AddComponent<OffLineDlg>();
        dlg.id = Enums::DlgId::OffLineDlg;
        // Registered at build time so that instance() does not depend on Awake having run on an
        // object that starts inactive.
        Instance() = &dlg;
        dlg.Build(object);
    };
    return prefab;
}
