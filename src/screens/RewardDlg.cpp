// SPDX-License-Identifier: MIT
#include "screens/RewardDlg.h"

#include "audio/SoundManager.h"
#include "config/ConfigAssets.h"
#include "config/ConfigManager.h"
#include "config/SkinConfig.h"
#include "config/WeaponConfig.h"
#include "core/AppData.h"
#include "platform/anim/Animation.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuild.h"
#include "run/PlayerControl.h"
#include "run/RewardPlayer.h"
#include "screens/SmallDlgKit.h"
#include "ui/RunScreenKit.h"
#include "ui/UIManager.h"

namespace {

// Where the preview draws the prize: the clear middle of the panel.
constexpr engine::Rect2D kRevealView{0.2f, 0.42f, 0.6f, 0.26f};

}  // namespace

// Building is deferred to the callback, which attaches the component to whatever object it is
// given. The id is set there as well, so each object built from the prefab carries it.
engine::Prefab RewardDlg::Template() {
    engine::Prefab prefab;
    prefab.name = "RewardDlg";
    prefab.active = false;
    prefab.build = [](engine::GameObject& object) {
        auto& dlg = object.AddComponent<RewardDlg>();
        dlg.id = Enums::DlgId::RewardDlg;
        dlg.Build(object);
    };
    return prefab;
}

// Fills the texts, aims the preview at the prize and starts the delay before closing is possible.
// A parameter that is not an object reads as an empty type and index 0. Any type other than "Hero"
// and "Weapon", the empty one included, takes the effect branch.
void RewardDlg::OnShow(const nlohmann::json& param) {
    const std::string type = param.is_object() ? param.value("type", std::string()) : std::string();
    const int index = param.is_object() ? param.value("id", 0) : 0;
    const ConfigManager* cm = ConfigManager::instance();
    const game::ConfigAssets& shipped = game::ConfigAssets::SharedLoaded();
    const bool english = game::IsEnglish();
    RewardPlayer* preview = RewardPlayer::instance();
    std::string name;
    std::string line;
    if (type == "Hero") {
        // The manager's table wins when it is loaded; otherwise the shipped one serves, so the
        // lookup works without a ConfigManager. An index the table does not know leaves the texts
        // empty.
        const SkinConfig& skins = cm && cm->SkinConfig ? *cm->SkinConfig : shipped.skinConfig;
        if (const SkinInInfo* info = skins.GetInfo(index)) {
            name = english ? info->nameEnglish : info->nameChinese;
            line = game::TableText("HP") + " " + std::to_string(info->hp);
        }
        if (preview) {
            preview->ShowType(0);
            preview->Init(index, true);
        }
        game::SetText(title, game::TableText("NEW_HREO"));
    } else if (type == "Weapon") {
        const WeaponConfig& weapons = cm && cm->weaponConfig ? *cm->weaponConfig : shipped.weaponConfig;
        if (const WeaponInInfo* info = weapons.GetInfo(index))
            line = game::TableText("ATK_1") + " " + std::to_string(info->atk);
        if (preview) {
            preview->ShowType(2);
            preview->ShowWeapon(index);
        }
        game::SetText(title, game::TableText("New_Weapon"));
    } else {
        // An effect is shown on the hero in use, so the preview gets the current player id and the
        // prize index only picks the effect.
        if (preview) {
            preview->Init(AppData::instance().nowPlayerId, true);
            preview->ShowType(1);
            preview->ShowTrialList(index);
        }
        game::SetText(title, game::TableText("New_Effect"));
    }
    // Set on each opening, even when empty: weapons and effects have no name here, and the dialog
    // is reused, so the text of an earlier prize must be cleared.
    game::SetText(itemName, name);
    game::SetText(stats, line);
    // The view is saved only once per showing. Without the previewShown_ test, a second OnShow
    // before OnHide would save kRevealView itself and the camera's earlier view would be lost.
    if (preview && preview->camera && !previewShown_) {
        savedView_ = preview->camera->rect;
        preview->camera->rect = kRevealView;
        previewShown_ = true;
    }
    if (UIManager* ui = UIManager::instance()) ui->ShowRewardPlayer(true);
    if (preview) preview->PlayAnim();
    if (SoundManager* sound = SoundManager::instance()) sound->Play(Enums::SoundId::unlock_skin);
    // Counted down by Update, one per call: 120 calls take two seconds at 60 frames a second. The
    // button is hidden again here because the last showing left it active.
    closeWait_ = kCloseDelayFrames;
    game::SetShown(closeBtn, false);
    BaseDlg::OnShow(param);
    if (anim) {
        anim->Stop();
        anim->Play("CenterIn");
    }
}

// Gives the camera its earlier view back, but only if OnShow changed it. The flag is cleared even
// when the preview is gone, so the next OnShow saves a fresh view.
void RewardDlg::OnHide() {
    if (RewardPlayer* preview = RewardPlayer::instance(); preview && preview->camera && previewShown_)
        preview->camera->rect = savedView_;
    previewShown_ = false;
    if (UIManager* ui = UIManager::instance()) ui->ShowRewardPlayer(false);
    BaseDlg::OnHide();
}

void RewardDlg::Update() {
    // The first test stops the count at zero, so the button is switched on once, in the call that
    // takes closeWait_ from 1 to 0.
    if (closeWait_ > 0 && --closeWait_ == 0) game::SetShown(closeBtn, true);
}

void RewardDlg::BtnClick(engine::GameObject& button) {
    if (button.name() != "CloseBtn") return;
    if (SoundManager* sound = SoundManager::instance()) sound->Play(Enums::SoundId::UIBtn);
    if (UIManager* ui = UIManager::instance()) ui->HideDlg<RewardDlg>();
}

void RewardDlg::Build(engine::GameObject& object) {
    // The listener keeps a Ref instead of a bare pointer and checks it on each press, so a press
    // after the dialog is destroyed does nothing.
    engine::Ref<RewardDlg> self(this);
    auto click = [self](engine::GameObject& button) {
        if (RewardDlg* dlg = self.Get()) dlg->BtnClick(button);
    };
    const game::DialogFrame frame = game::BuildDialogFrame(object, {620, 820}, {0, 40}, "panel_blue", 0.75f);
    anim = frame.anim;
    engine::World& world = object.world();
    engine::Transform* panel = &frame.panel->transform();
    engine::Image& ribbon = engine::CreateImage(world, "Ribbon", panel, "title_ribbon", {540, 122}, {0, 390});
    title = &game::MakeText(&ribbon.transform(), "Title", "", 52, {460, 78}, {0, 10});
    itemName = &game::MakeText(panel, "Name", "", 46, {560, 64}, {0, -210}, glm::vec4(1.0f, 0.9f, 0.5f, 1.0f));
    stats = &game::MakeText(panel, "Stats", "", 34, {560, 50}, {0, -270});
    engine::Button& close = game::MakeButton(panel, "CloseBtn", "btn_green", Enums::TextKey::OK, {280, 96}, {0, -350});
    close.AddListener(click);
    closeBtn = &close.gameObject();
    closeBtn->SetActive(false);
}
