// SPDX-License-Identifier: MIT
#include "screens/StopDlg.h"

#include "audio/SoundManager.h"
#include "core/AppData.h"
#include "platform/anim/Animation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuild.h"
#include "run/PlayerControl.h"
#include "run/RunDlg.h"
#include "run/ScenesInfo.h"
#include "screens/ResultDlg.h"
#include "screens/StopItem.h"
#include "services/SDKControl.h"
#include "ui/RunScreenKit.h"
#include "ui/UIManager.h"

namespace {}  // namespace

// Builds the pause dialog in code and handles its two ways out. Template() supplies an inactive
// prefab whose build step adds the component and calls Build(), which creates the skill cells and
// the buttons. OnShow() plays the entry animation and counts pauses towards an interstitial.
// BtnClick() receives both buttons, tells them apart by object name and leaves the final step to a
// listener on the closing animation. The cells work out their own grades in StopItem; this class
// only places them and hands them out through Items().
StopDlg::~StopDlg() = default;

void StopDlg::OnShow(const nlohmann::json& obj) {
    // Depth 0 applies while the dialog is open; the CloseBtn path sets it back to 8. A new way of
    // resuming the run has to restore it too.
    if (PlayerControl* hero = PlayerControl::instance()) hero->UiPlayerCameraDepth(0.0f);
    BaseDlg::OnShow(obj);
    if (anim) {
        // Stopped first so that the entry starts from its beginning even if an earlier clip is
        // still playing.
        anim->Stop();
        anim->Play("CenterIn");
    }
    AppData& data = AppData::instance();
    data.stopClickNum += 1;
    // With stopClickIn at 2, the first pause counts 1 and the second reaches 2, resets the count
    // and may ask for the ad. The reset does not depend on haveInterBool, so a pause without an ad
    // still starts a new round.
    if (data.stopClickNum >= data.stopClickIn) {
        data.stopClickNum = 0;
        if (data.haveInterBool) SDKControl::Instance()->ShowAd(AdType::INTERSTITIAL, {});
    }
}

void StopDlg::BtnClick(engine::GameObject& btn) {
    if (UIManager* ui = UIManager::instance()) ui->HideMoveTips();
    if (SoundManager* sound = SoundManager::instance()) sound->Play(Enums::SoundId::UIBtn);
    // The names must match those given to the buttons in Build(); any other name only hides the
    // tips and plays the click sound.
    const std::string& name = btn.name();
    if (name == "CloseBtn") {
        if (anim) anim->Play("CenterOut");
        // The hero is released and the dialog hidden from the listener, not at the press, so the
        // run stays halted while CenterOut plays. The callback captures nothing and looks up each
        // instance when it runs, as any of them may be gone by then.
        StartCoroutine(UIManager::AnimListener(anim, "CenterOut", [] {
            if (PlayerControl* hero = PlayerControl::instance()) {
                hero->UiPlayerCameraDepth(8.0f);
                hero->stopBool = false;
            }
            if (UIManager* ui = UIManager::instance()) ui->HideDlg<StopDlg>();
        }));
    } else if (name == "GiveUpBtn") {
        // The HUD and the hero's interface camera go at once, before the closing animation. Unlike
        // CloseBtn, this path leaves stopBool alone, so it does not set the hero running again.
        if (UIManager* ui = UIManager::instance()) ui->HideDlg<RunDlg>();
        if (PlayerControl* hero = PlayerControl::instance(); hero && hero->uiPlayerCamera)
            hero->uiPlayerCamera->SetActive(false);
        if (anim) anim->Play("CenterOut");
        StartCoroutine(UIManager::AnimListener(anim, "CenterOut", [] {
            // Giving up loses the run.
            if (ScenesInfo* scenes = ScenesInfo::instance()) scenes->MarkLost();
            // Comes after MarkLost(), so the run already counts as lost when the result dialog
            // opens.
            if (UIManager* ui = UIManager::instance()) {
                ui->ShowDlg<ResultDlg>(nlohmann::json{{"unlockScenes", false}});
                ui->HideDlg<StopDlg>();
            }
        }));
    }
}

// Skips null objects and objects without a StopItem, so the result can be shorter than itemList
// and its positions need not match.
std::vector<StopItem*> StopDlg::Items() const {
    std::vector<StopItem*> items;
    for (engine::GameObject* object : itemList)
        if (auto* item = object ? object->GetComponent<StopItem>() : nullptr) items.push_back(item);
    return items;
}

void StopDlg::Build(engine::GameObject& object) {
    const game::DialogFrame frame = game::BuildDialogFrame(object, {640, 860}, {0, 40});
    anim = frame.anim;
    engine::World& world = object.world();
    engine::Transform* panel = &frame.panel->transform();
    // The button listeners keep a Ref and not this, so a click after the dialog is destroyed does
    // nothing.
    engine::Ref<StopDlg> self(this);
    auto click = [self](engine::GameObject& button) {
        if (StopDlg* dlg = self.Get()) dlg->BtnClick(button);
    };

    engine::Image& ribbon = engine::CreateImage(world, "Ribbon", panel, "title_ribbon", {540, 130}, {0, 390});
    game::MakeLabel(&ribbon.transform(), "Title", Enums::TextKey::PAUSED, 58, {440, 84}, {0, 10},
                    glm::vec4(1.0f, 0.98f, 0.9f, 1.0f));
    game::MakeLabel(panel, "Caption", Enums::TextKey::UNIQUE_STATS, 34, {520, 50}, {0, 280},
                    glm::vec4(1.0f, 0.9f, 0.5f, 1.0f));

    // The eight skills, two columns of four.
    static constexpr Enums::TextKey kNames[] = {
        Enums::TextKey::ATK,       Enums::TextKey::MAX_HP, Enums::TextKey::DEF,      Enums::TextKey::HEAL_HP,
        Enums::TextKey::BURST_ATK, Enums::TextKey::POISON, Enums::TextKey::DRAIN_HP, Enums::TextKey::FREEZE};
    // The column comes from i % 2 and the row from i / 2. Cell 5 is in the right column of the
    // third row: x = 145, y = 190 - 105 * 2 = -20. Rows are 105 apart and cells 92 high, which
    // leaves a gap of 13.
    for (int i = 0; i < 8; ++i) {
        const float x = i % 2 == 0 ? -145.0f : 145.0f;
        const float y = 190.0f - 105.0f * static_cast<float>(i / 2);
        engine::Image& cell =
            engine::CreateImage(world, "Item" + std::to_string(i), panel, "panel_inner", {270, 92}, {x, y});
        cell.raycastTarget = false;
        auto& item = cell.gameObject().AddComponent<StopItem>();
        // The same index picks the label from kNames and the hero value in StopItem::Refresh(), so
        // reordering the names means changing the cases there as well.
        item.id = i;
        item.bg = &engine::CreateImage(world, "Bg", &cell.transform(), "circle", {70, 70}, {-95, 0});
        // The grey tint and the letter "C" below are what a cell shows until StopItem grades it;
        // an id that Refresh() does not handle keeps them.
        item.bg->SetColor(glm::vec4(0.6f, 0.62f, 0.7f, 1.0f));
        item.gradeText = &game::MakeText(&item.bg->transform(), "Grade", "C", 40, {70, 60});
        engine::Text& name = game::MakeLabel(&cell.transform(), "Name", kNames[i], 28, {170, 80}, {40, 0});
        name.SetAlignment(engine::TextAnchor::MiddleLeft);
        itemList.push_back(&cell.gameObject());
    }

    engine::Button& resume =
        game::MakeButton(panel, "CloseBtn", "btn_green", Enums::TextKey::CONTINUE, {420, 110}, {0, -250}, "icon_play");
    resume.AddListener(click);
    engine::Button& quit =
        game::MakeButton(panel, "GiveUpBtn", "btn_red", Enums::TextKey::QUIT, {420, 100}, {0, -370}, "icon_home");
    quit.AddListener(click);
}

engine::Prefab StopDlg::Template() {
    engine::Prefab prefab;
    prefab.name = "StopDlg";
    // Starts inactive, so the dialog stays out of sight until it is opened.
    prefab.active = false;
    prefab.build = [](engine::GameObject& object) {
        auto& dlg = object.AddComponent<StopDlg>();
        dlg.id = Enums::DlgId::StopDlg;
        dlg.Build(object);
    };
    return prefab;
}
