// SPDX-License-Identifier: MIT
#include "screens/SignInDlg.h"

#include <nlohmann/json.hpp>

#include "audio/SoundManager.h"
#include "config/ConfigAssets.h"
#include "config/ConfigManager.h"
#include "config/SignInCalendar.h"
#include "config/SignInConfig.h"
#include "core/AppData.h"
#include "platform/anim/Animation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIBuild.h"
#include "screens/MainLayer.h"
#include "screens/SignInItem.h"
#include "services/SDKControl.h"
#include "ui/RunScreenKit.h"
#include "ui/UIManager.h"

namespace {

using Calendar = game::SignInCalendar;

// Drives the daily claim from showing the day cards to closing after a payout. OnShow() creates or
// refreshes the cards and picks the buttons from the calendar state in the save record. A plain
// press and a finished video both end in Claim(), which marks the day, redraws its card and lets
// the card pay; the card then calls CloseLater() or Close() through instance(). Build() has to run
// before the first OnShow(), since it sets the card template and its parent.
engine::Ref<SignInDlg>& Instance() {
    static engine::Ref<SignInDlg> live;
    return live;
}

// Reads the shared loaded assets when there is no ConfigManager or it holds no sign-in table.
const SignInConfig& Table() {
    const ConfigManager* cm = ConfigManager::instance();
    return cm && cm->SignInConfig ? *cm->SignInConfig : game::ConfigAssets::SharedLoaded().signInConfig;
}

// Where the days sit on the panel: three to a row, rows downwards.
glm::vec2 DayPosition(int i) {
    // i % 3 - 1 gives column -1, 0 or 1 and i / 3 the row, so day 5 lands at (205, -136). Cards of
    // 190 x 250 leave gaps of 15 and 22.
    constexpr float kColumn = 205.0f;
    constexpr float kRow = 272.0f;
    return {kColumn * static_cast<float>(i % 3 - 1), 136.0f - kRow * static_cast<float>(i / 3)};
}

}  // namespace

SignInDlg* SignInDlg::instance() { return Instance().Get(); }

SignInDlg::~SignInDlg() = default;

void SignInDlg::Awake() { Instance() = this; }

void SignInDlg::OnDestroy() {
    // Clears the reference only while it still names this dialog, so a newer one that has woken
    // since stays registered.
    if (Instance().Get() == this) Instance() = engine::Ref<SignInDlg>();
}

void SignInDlg::OnShow(const nlohmann::json& obj) {
    const AppData& data = AppData::instance();
    // Left true, this would make Close() run its callback at once and leave the dialog up.
    closing_ = false;
    SDKControl::Instance()->DoStatisticsEvent(game::StatisticsEvent::Event2());
    // The branches below mostly switch buttons on, so what the last showing left visible has to go
    // first.
    for (engine::GameObject* button : {getBtnOk, getBtn, adGetBtn, adGetBtnOk}) game::SetShown(button, false);

    const SignInConfig& table = Table();
    if (signInItemList.empty()) {
        for (std::size_t i = 0; i < table.infos.size(); ++i) {
            const int day = static_cast<int>(i);
            engine::GameObject& object = signInItem.Instantiate(itemParent);
            // The template is inactive, so the card is switched on here, before Init(), which may
            // hide it again for a day without a row.
            object.SetActive(true);
            object.transform().SetLocalScale(veStart);
            object.transform().SetLocalRotation(quStart);
            game::Anchor(object, {0.5f, 0.5f}, DayPosition(day));
            _obj = &object;
            SignInItem* item = object.GetComponent<SignInItem>();
            if (!item) continue;
            item->Init(day, table);
            // The refresh below and CurrentItem() use the position in this list as the day number.
            signInItemList.push_back(item);
        }
    } else {
        for (std::size_t i = 0; i < signInItemList.size(); ++i) signInItemList[i]->Init(static_cast<int>(i), table);
    }

    // Nothing to claim: the day is taken, or the table has no day for it.
    if (!Calendar::ClaimDue(data) || !CurrentItem()) {
        ShowClaimedButtons();
    } else {
        game::SetShown(getBtn, true);
        // Both video buttons occupy the right-hand slot, so opposite conditions show exactly one
        // of them.
        game::SetShown(adGetBtn, Calendar::VideoOffered(data));
        game::SetShown(adGetBtnOk, !Calendar::VideoOffered(data));
    }
    // The home screen's hero preview draws above the interface; it waits behind the dialog.
    if (UIManager* ui = UIManager::instance()) ui->ShowRewardPlayer(false);
    BaseDlg::OnShow(obj);
    if (anim) {
        anim->Stop();
        anim->Play("CenterIn");
    }
}

void SignInDlg::OnHide() {
    BaseDlg::OnHide();
    const MainLayer* home = MainLayer::instance();
    // If another screen has replaced the home screen by now, the preview stays hidden.
    if (UIManager* ui = UIManager::instance(); ui && home && home->gameObject().activeInHierarchy())
        ui->ShowRewardPlayer(true);
}

SignInItem* SignInDlg::CurrentItem() const {
    const int day = AppData::instance().yesDay;
    if (day < 0 || day >= static_cast<int>(signInItemList.size())) return nullptr;
    SignInItem* item = signInItemList[static_cast<std::size_t>(day)];
    // Init() switches off a card without a table row, and such a day counts as absent. activeSelf
    // reads the card's own flag, so the answer does not depend on the dialog around it being
    // active.
    return item && item->gameObject().activeSelf() ? item : nullptr;
}

void SignInDlg::ShowClaimedButtons() {
    game::SetShown(getBtn, false);
    game::SetShown(adGetBtn, false);
    game::SetShown(getBtnOk, true);
    game::SetShown(adGetBtnOk, true);
}

bool SignInDlg::Claim(bool doubled) {
    AppData& data = AppData::instance();
    SignInItem* item = CurrentItem();
    // Only the current day, once: a second press, a late video or a day the table lacks
    // grants nothing.
    if (!item || !Calendar::ClaimDue(data)) return false;
    // Days are reported from 1, so yesDay 0 goes out as day 1.
    SDKControl::Instance()->DoStatisticsEvent(game::StatisticsEvent::SignIn(data.yesDay + 1, false));
    Calendar::MarkClaimed(data);
    // Init() comes after the marking so that the card shows its claimed mark, and before Reward()
    // because it resets num and the amount text, which would wipe out a doubled amount.
    item->Init(data.yesDay, Table());
    item->Reward(doubled);
    ShowClaimedButtons();
    return true;
}

void SignInDlg::BtnClickList(engine::GameObject& button) {
    if (SoundManager* sound = SoundManager::instance()) sound->Play(Enums::SoundId::UIBtn);
    // The names compared here must match those given in Build(); any other name just plays the
    // click.
    const std::string& name = button.name();
    if (name == "GetBtn") {
        Claim(false);
    } else if (name == "AdGetBtn") {
        const AppData& data = AppData::instance();
        // Tests the claim before the video starts, so that nobody watches one for a day that
        // cannot be paid.
        if (!Calendar::ClaimDue(data) || !Calendar::VideoOffered(data) || !CurrentItem()) return;
        engine::Ref<SignInDlg> self(this);
        SDKControl::Instance()->ShowAd(AdType::VIDEO, [self](bool watched) {
            if (SignInDlg* dlg = self.Get()) dlg->AdBack(watched);
        });
    } else if (name == "ClostBtn") {
        Close();
    }
}

void SignInDlg::AdBack(bool success) {
    // Claim() checks the day again, as it may have been claimed while the video ran. The event
    // below reports the viewing, whether or not a claim followed.
    if (success) Claim(true);
    SDKControl::Instance()->DoStatisticsEvent(
        game::StatisticsEvent::AdWatch(game::StatisticsEvent::AdUnit::signInAD, success));
}

void SignInDlg::Close(std::function<void()> then) {
    // A dialog already on its way out, or not shown at all, just does what was asked.
    if (closing_ || !gameObject().activeInHierarchy()) {
        // Running the callback here keeps an item's unlock from being lost when the dialog is
        // already leaving.
        if (then) then();
        return;
    }
    // Set before the routine starts, so a second Close() cannot start another one.
    closing_ = true;
    if (anim) {
        anim->Stop();
        anim->Play("CenterOut");
    }
    StartCoroutine(CloseWhenStopped(std::move(then)));
}

void SignInDlg::CloseLater(float seconds) {
    if (closing_ || !gameObject().activeInHierarchy()) return;
    StartCoroutine(CloseAfter(seconds));
}

engine::Routine SignInDlg::CloseAfter(float seconds) {
    co_await engine::WaitForSecondsRealtime{seconds};
    // If the player closed the dialog during the wait, Close() finds closing_ set or the object
    // inactive and does nothing more.
    Close();
}

engine::Routine SignInDlg::CloseWhenStopped(std::function<void()> then) {
    co_await UIManager::AnimListener(anim, "CenterOut", std::function<void()>{});
    // The routine owns its copy of the callback, which therefore survives the wait. closing_ is
    // cleared last, so a Close() made from the callback takes the early exit.
    if (then) then();
    if (UIManager* ui = UIManager::instance()) ui->HideDlg<SignInDlg>();
    closing_ = false;
}

void SignInDlg::Build(engine::GameObject& object) {
    const game::DialogFrame frame = game::BuildDialogFrame(object, {680, 900}, {0, 0});
    anim = frame.anim;
    engine::World& world = object.world();
    engine::Transform* panel = &frame.panel->transform();
    engine::Ref<SignInDlg> self(this);
    auto click = [self](engine::GameObject& button) {
        if (SignInDlg* dlg = self.Get()) dlg->BtnClickList(button);
    };

    engine::Image& title = engine::CreateImage(world, "Title", panel, "title_ribbon", {560, 130}, {0, 425});
    // The ribbon ends at x = 280 and the close button begins at 254; with this off, the ribbon
    // takes no presses where they overlap.
    title.raycastTarget = false;
    game::MakeLabel(&title.transform(), "Text", Enums::TextKey::SIGN_IN, 60, {440, 84}, {0, 10},
                    glm::vec4(1.0f, 0.98f, 0.9f, 1.0f));
    engine::Button& close =
        game::MakeButton(panel, "ClostBtn", "btn_round_red", Enums::TextKey::NO, {84, 84}, {296, 428});
    engine::CreateImage(world, "Icon", &close.transform(), "icon_close", {44, 44}).raycastTarget = false;
    close.AddListener(click);

    engine::Image& days = engine::CreateImage(world, "Days", panel, "panel_inner", {640, 560}, {0, 70});
    days.raycastTarget = false;
    itemParent = &days.transform();
    signInItem.name = "SignInItem";
    signInItem.active = false;
    signInItem.build = [](engine::GameObject& day) { SignInItem::Build(day); };

    // Each slot holds a live button and its grey twin at the same place, so only one of the two
    // may be shown at a time.
    const glm::vec2 left{-160, -322};
    const glm::vec2 right{160, -322};
    const glm::vec2 size{290, 110};
    engine::Button& get = game::MakeButton(panel, "GetBtn", "btn_green", Enums::TextKey::GET, size, left);
    get.AddListener(click);
    getBtn = &get.gameObject();
    engine::Button& got = game::MakeButton(panel, "GetBtnOk", "btn_grey", Enums::TextKey::RECEIVED, size, left);
    got.SetInteractable(false);
    getBtnOk = &got.gameObject();
    engine::Button& ad =
        game::MakeButton(panel, "AdGetBtn", "btn_yellow", Enums::TextKey::GET_x_2, size, right, "icon_video");
    ad.AddListener(click);
    adGetBtn = &ad.gameObject();
    engine::Button& adOff =
        game::MakeButton(panel, "AdGetBtnOk", "btn_grey", Enums::TextKey::GET_x_2, size, right, "icon_video");
    adOff.SetInteractable(false);
    adGetBtnOk = &adOff.gameObject();
    for (engine::GameObject* button : {getBtn, getBtnOk, adGetBtn, adGetBtnOk}) button->SetActive(false);
}

engine::Prefab SignInDlg::Template() {
    engine::Prefab prefab;
    prefab.name = "SignInDlg";
    prefab.active = false;
    prefab.build = [](engine::GameObject& object) {
        auto& dlg = object.AddComponent<SignInDlg>();
        dlg.id = Enums::DlgId::SignInDlg;
        dlg.Build(object);
    };
    return prefab;
}
