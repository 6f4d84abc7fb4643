// SPDX-License-Identifier: MIT
#include "screens/ReviveDlg.h"

#include "audio/SoundManager.h"
#include "core/AppData.h"
#include "enemies/EnemyPool.h"
#include "platform/anim/Animation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuild.h"
#include "run/PlayerControl.h"
#include "run/RunCountDown.h"
#include "run/RunDlg.h"
#include "run/ScenesInfo.h"
#include "run/StepsCountDown.h"
#include "screens/ResultDlg.h"
#include "screens/TopLevelsDlg.h"
#include "services/SDKControl.h"
#include "ui/RunScreenKit.h"
#include "ui/UIManager.h"

namespace {

// Called with false each time the dialog is enabled and with true when the revive button is
// pressed, so offers and presses can be told apart.
void Statistics(bool clicked) { SDKControl::Instance()->DoStatisticsEvent(game::StatisticsEvent::Revive(clicked)); }

bool VideoPlaying() { return SDKControl::Instance()->videoAdPlayingBool; }

// True only if ScenesInfo exists, which is why OnEnable may use the instance without a test of its
// own. Without it the dialog behaves as on a timed level.
bool StepsLevel() {
    const ScenesInfo* scenes = ScenesInfo::instance();
    return scenes && scenes->gameType == Enums::GameType::steps;
}

}  // namespace

ReviveDlg::~ReviveDlg() = default;

// Locks both choices once one is made, so a second touch during the closing animation can't start
// another outcome. The quicken button is not included; it depends on goTimeBool.
void ReviveDlg::EnableButtons(bool enable) {
    if (reviveBtn) reviveBtn->SetInteractable(enable);
    if (closeBtn) closeBtn->SetInteractable(enable);
}

// Plays the entrance only. The countdown and the buttons are reset in OnEnable.
void ReviveDlg::OnShow(const nlohmann::json& obj) {
    BaseDlg::OnShow(obj);
    if (centerAnim) {
        centerAnim->Stop();
        centerAnim->Play("CenterIn");
    }
}

// Brings the reused dialog back to its starting state, as the last use left the buttons locked and
// the countdown stopped. It also chooses between the two forms: a countdown on a timed level, or
// the steps on offer on a steps level.
void ReviveDlg::OnEnable() {
    const bool english = game::IsEnglish();
    // Index 1 is the English picture and 0 the other one, so the swap needs at least two entries;
    // with fewer the title keeps its picture.
    if (title && titleSprite.size() >= 2) title->SetSprite(titleSprite[english ? 1 : 0]);
    EnableButtons(true);
    Statistics(false);
    timeShowGo = 0;
    // allTime2 is the number that runs down, while allTime keeps the starting value for the next
    // show.
    allTime2 = allTime;
    timeGo = 0;
    if (closeBtn) game::SetShown(&closeBtn->gameObject(), true);
    const bool steps = StepsLevel();
    game::SetShown(quickenBtn, !steps);
    game::SetShown(stepsObj, steps);
    if (reviveAnim) game::SetShown(&reviveAnim->gameObject(), !steps);
    if (steps) {
        const int allowance = ScenesInfo::instance()->steps;
        game::SetText(stepsText, "+" + std::to_string(allowance));
    }
    // A steps level has no countdown, so the dialog waits there until the player chooses.
    goTimeBool = !steps;
    game::SetText(countDownText, std::to_string(allTime2));
}

// Takes one off the number, either after 60 counted updates or at a press of the quicken button.
// Because timeGo restarts at 0, a press after 45 updates is followed by a full 60 before the next
// tick, not the remaining 15.
void ReviveDlg::Tick() {
    if (reviveAnim) {
        reviveAnim->Stop();
        reviveAnim->Play("ReviveAnim");
    }
    allTime2 -= 1;
    timeGo = 0;
    // Reaching zero is the same as declining. The countdown stops and the buttons lock before the
    // closing animation, so neither Update nor a touch can end the dialog a second time.
    if (allTime2 <= 0) {
        EnableButtons(false);
        allTime2 = 0;
        goTimeBool = false;
        engine::Ref<ReviveDlg> self(this);
        Hide([self] {
            if (ReviveDlg* dlg = self.Get()) dlg->ShowResult();
        });
    }
}

// Counts updates, not measured time: 60 make one tick, so a start of 9 runs out after 540 if
// nobody hurries it. Nothing is counted while a video plays, which keeps the offer from expiring
// behind it.
void ReviveDlg::CountDown() {
    if (goTimeBool && !VideoPlaying()) {
        timeGo += 1;
        if (timeGo % 60 == 0) Tick();
    }
    // Written after the tick, so the new number appears in the same update.
    game::SetText(countDownText, std::to_string(allTime2));
}

void ReviveDlg::Update() { CountDown(); }

void ReviveDlg::OnClickBtnList(engine::GameObject& button) {
    if (SoundManager* sound = SoundManager::instance()) sound->Play(Enums::SoundId::UIBtn);
    const std::string& name = button.name();
    engine::Ref<ReviveDlg> self(this);
    if (name == "ReviveBtn") {
        // The lock is checked here as well, so a press that arrives after a choice was made
        // neither counts nor opens a video.
        if (reviveBtn && !reviveBtn->interactable()) return;
        Statistics(true);
        SDKControl::Instance()->ShowVideoAd(game::AdPlacement::Revive, [self](bool watched) {
            ReviveDlg* dlg = self.Get();
            // An unwatched video leaves the dialog open and its countdown free to go on. The
            // dialog may also have closed before the answer comes, and then the run is not
            // revived.
            if (!watched || !dlg || !dlg->gameObject().activeInHierarchy()) return;
            dlg->EnableButtons(false);
            dlg->goTimeBool = false;
            // The revive itself waits for the closing animation, so the run does not resume behind
            // the panel.
            dlg->Hide([self] {
                if (ReviveDlg* d = self.Get()) d->Revive();
            });
        });
    } else if (name == "CloseBtn") {
        if (closeBtn && !closeBtn->interactable()) return;
        EnableButtons(false);
        goTimeBool = false;
        Hide([self] {
            if (ReviveDlg* dlg = self.Get()) dlg->ShowResult();
        });
    } else if (name == "QuickenBtn") {
        // One tick off the countdown, while it runs.
        if (goTimeBool && !VideoPlaying()) Tick();
    }
}

// Shared by all the ways out. The action runs when the clip has ended and before the dialog is
// hidden, so the result or the resumed run is set up first. An empty action just closes the
// dialog.
void ReviveDlg::Hide(std::function<void()> action) {
    if (centerAnim) {
        centerAnim->Stop();
        centerAnim->Play("CenterOut");
    }
    StartCoroutine(UIManager::AnimListener(centerAnim, "CenterOut", [action = std::move(action)] {
        if (action) action();
        if (UIManager* ui = UIManager::instance()) ui->HideDlg<ReviveDlg>();
    }));
}

void ReviveDlg::ShowResult() {
    // The revive not taken loses the run.
    if (ScenesInfo* scenes = ScenesInfo::instance()) scenes->MarkLost();
    if (UIManager* ui = UIManager::instance()) ui->ShowDlg<ResultDlg>(nlohmann::json{{"unlockScenes", false}});
}

// Refills the limit that fits the level, steps or time, then puts the run back in motion. The
// refill needs the HUD and teachingBool; the hero is revived either way.
void ReviveDlg::Revive() {
    if (RunDlg* hud = RunDlg::instance(); hud && AppData::instance().teachingBool) {
        if (StepsLevel()) {
            if (hud->stepsCountDown) hud->stepsCountDown->Init(true, false);
        } else if (hud->runCountDown) {
            hud->runCountDown->Init(true);
        }
    }
    LoadIngAnimBack3();
    // Comes last, when the limit has been refilled and the hero is back.
    if (PlayerControl* hero = PlayerControl::instance()) hero->TestGameOver();
}

// Undoes the end of the run: hides a result on show, revives the hero, fades the banner, then lets
// hero, enemies and HUD buttons go again. The hero is reborn before gameStart is set, so play does
// not resume with him still down.
void ReviveDlg::LoadIngAnimBack3() {
    if (UIManager* ui = UIManager::instance()) ui->HideDlg<ResultDlg>();
    PlayerControl* hero = PlayerControl::instance();
    if (hero) hero->BeReborn();
    if (TopLevelsDlg* banner = TopLevelsDlg::instance()) {
        banner->PlaceInfo();
        banner->Alpha(0.0f, 1.2f, false);
    }
    if (hero) {
        if (hero->uiPlayerCamera) hero->uiPlayerCamera->SetActive(false);
        hero->gameStart = true;
    }
    if (EnemyPool* pool = EnemyPool::instance()) pool->aiMoveBool = true;
    if (RunDlg* hud = RunDlg::instance()) hud->preventBtnBool = false;
}

// Builds the timed and the steps form side by side; OnEnable shows the parts that fit the level.
// The buttons' names must match those tested in OnClickBtnList.
void ReviveDlg::Build(engine::GameObject& object) {
    const game::DialogFrame frame = game::BuildDialogFrame(object, {620, 760}, {0, 40});
    centerAnim = frame.anim;
    engine::World& world = object.world();
    engine::Transform* panel = &frame.panel->transform();
    engine::Ref<ReviveDlg> self(this);
    auto click = [self](engine::GameObject& button) {
        if (ReviveDlg* dlg = self.Get()) dlg->OnClickBtnList(button);
    };

    title = &engine::CreateImage(world, "Title", panel, "title_ribbon", {540, 130}, {0, 350});
    game::MakeLabel(&title->transform(), "Text", Enums::TextKey::REVIVE, 60, {440, 84}, {0, 10},
                    glm::vec4(1.0f, 0.98f, 0.9f, 1.0f));

    // The countdown ring with its number, pulsing at each tick.
    engine::Image& ring = engine::CreateImage(world, "ReviveAnim", panel, "ring", {260, 260}, {0, 110});
    ring.SetColor(glm::vec4(1.0f, 0.8f, 0.3f, 1.0f));
    // The animation sits on the ring itself, so Tick replays the pulse on it and OnEnable hides
    // the ring through the same pointer.
    reviveAnim = &ring.gameObject().AddComponent<engine::Animation>(std::initializer_list<std::string>{"ReviveAnim"});
    countDownText =
        &game::MakeText(panel, "CountDownText", "9", 120, {240, 160}, {0, 110}, glm::vec4(1.0f, 0.95f, 0.7f, 1.0f));
    engine::Image& heart = engine::CreateImage(world, "Heart", panel, "icon_heart", {70, 70}, {-150, 210});
    heart.raycastTarget = false;

    engine::Image& steps = engine::CreateImage(world, "StepsObj", panel, "panel_inner", {320, 200}, {0, 110});
    engine::CreateImage(world, "Icon", &steps.transform(), "icon_steps", {80, 80}, {-80, 0});
    stepsText = &game::MakeText(&steps.transform(), "StepsText", "+0", 80, {180, 110}, {50, 0},
                                glm::vec4(0.6f, 1.0f, 0.6f, 1.0f));
    stepsObj = &steps.gameObject();
    // This panel has the same centre as the ring, so it stays hidden until OnEnable finds a steps
    // level.
    steps.gameObject().SetActive(false);

    engine::Button& revive =
        game::MakeButton(panel, "ReviveBtn", "btn_green", Enums::TextKey::REVIVE, {400, 120}, {0, -120}, "icon_video");
    revive.AddListener(click);
    reviveBtn = &revive;
    engine::Button& quicken =
        game::MakeButton(panel, "QuickenBtn", "btn_round_blue", Enums::TextKey::NO, {110, 110}, {240, 110});
    // The arrow lies on top of the button and takes no touches, so a press on it reaches the
    // button.
    engine::CreateImage(world, "Icon", &quicken.transform(), "icon_arrow_right", {56, 56}).raycastTarget = false;
    quicken.AddListener(click);
    quickenBtn = &quicken.gameObject();
    engine::Button& close =
        game::MakeButton(panel, "CloseBtn", "btn_grey", Enums::TextKey::No_thanks, {300, 90}, {0, -270});
    close.AddListener(click);
    closeBtn = &close;
}

// Built inactive, so the offer appears only when the dialog is shown.
engine::Prefab ReviveDlg::Template() {
    engine::Prefab prefab;
    prefab.name = "ReviveDlg";
    prefab.active = false;
    prefab.build = [](engine::GameObject& object) {
        auto& dlg = object.AddComponent<ReviveDlg>();
        dlg.id = Enums::DlgId::ReviveDlg;
        dlg.Build(object);
    };
    return prefab;
}
