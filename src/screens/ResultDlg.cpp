// SPDX-License-Identifier: MIT
#include "screens/ResultDlg.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "audio/SoundManager.h"
#include "config/DatasInfo.h"
#include "core/AppData.h"
#include "enemies/AiBulletPool.h"
#include "platform/anim/Animation.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuild.h"
#include "run/PlayerControl.h"
#include "run/RewardPlayer.h"
#include "run/RunCountDown.h"
#include "run/RunDlg.h"
#include "run/ScenesInfo.h"
#include "screens/MainLayer.h"
#include "screens/SmallDlgKit.h"
#include "screens/TopLevelsDlg.h"
#include "services/SDKControl.h"
#include "ui/RunScreenKit.h"
#include "ui/TopMoney.h"
#include "ui/UIManager.h"

namespace {

// The first index of `owned` that is still false, or -1.
int FirstLocked(const std::vector<bool>& owned) {
    // True in these lists means owned, so {true, true, false, false} gives 2. An empty list gives
    // -1 just like a fully owned one, and callers test for i >= 0 before they use the index.
    for (std::size_t i = 0; i < owned.size(); ++i)
        if (!owned[i]) return static_cast<int>(i);
    return -1;
}

// Falls back to theme 0 while there is no ScenesInfo. The value is not checked against the
// per-scene lists, so the functions that index with it do their own range check.
int ThemeIndex() { return ScenesInfo::instance() ? ScenesInfo::instance()->themeIndex : 0; }

// Null when the run HUD does not exist, and also when the HUD has no counter set, so callers test
// the result before use.
RunCountDown* TimeCounter() {
    RunDlg* hud = RunDlg::instance();
    return hud ? hud->runCountDown : nullptr;
}

// Compares levels won with levels held for the current scene: 10 won of 10 is cleared, 9 of 10 is
// not. A theme outside either list counts as not cleared, which keeps the usual buttons on the
// dialog.
bool SceneCleared(const AppData& data) {
    const int theme = ThemeIndex();
    if (theme < 0 || theme >= static_cast<int>(data.scenesLevelOK.size()) ||
        theme >= static_cast<int>(data.scenesLevelAll.size()))
        return false;
    return data.scenesLevelOK[theme] >= data.scenesLevelAll[theme];
}

void PlaceBannerInfo() {
    if (TopLevelsDlg* banner = TopLevelsDlg::instance()) banner->PlaceInfo();
}

}  // namespace

ResultDlg::~ResultDlg() = default;

// Moves the close button and changes the caption on its child named "Text". OnShow calls it up to
// twice, for the usual place beside Next or Again and for the centre once the scene is cleared. A
// missing button, rect or child is skipped.
void ResultDlg::SetClose(glm::vec2 position, const char* label) {
    if (!clostBtn) return;
    if (auto* rect = clostBtn->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(position);
    if (engine::Transform* text = clostBtn->transform().Find("Text"))
        game::SetText(text->gameObject().GetComponent<engine::Text>(), label);
}

// Reads the caption back from the same "Text" child that SetClose writes. Gives an empty string if
// the button, the child or its Text component is missing.
std::string ResultDlg::CloseLabel() const {
    if (!clostBtn) return {};
    engine::Transform* text = clostBtn->transform().Find("Text");
    const auto* label = text ? text->gameObject().GetComponent<engine::Text>() : nullptr;
    return label ? label->text() : std::string();
}

// Fills the dialog from the finished run, and the order matters: the prize is picked first, then
// the tutorial counter moves, then the result is paid, and only then are the bar and the buttons
// drawn from the new values. It pays and counts on each call, so it must run once per finished run
// and not as a redraw.
void ResultDlg::OnShow(const nlohmann::json& obj) {
    AppData& data = AppData::instance();
    // The dialog is built once and reused, so the button goes back to its left place here; an
    // earlier show for a cleared scene may have left it in the centre with another caption.
    SetClose({-140, -534}, game::TableText("Back").c_str());
    // Hidden before ShowType, which turns it on again for a hero prize alone. In the opposite
    // order a hero would lose the pedestal.
    game::SetShown(di, false);
    rewardType = ShowType();
    // Raised before the comparisons with 4 below and in PayWin, so the present result is included:
    // a counter of 3 becomes 4 here, and this result already counts as normal play.
    data.teaching += 1;
    const bool english = data.languageType == Enums::LanguageType::English;
    titleStr = english ? "Level:" : "关卡:";
    static const char* const kEnglish[] = {"", "New Hero", "New Weapon", "New Effect"};
    static const char* const kChinese[] = {"", "新角色", "新武器", "新特效"};
    // The enum's number is the index, so both tables must follow the order of Enums::TryType. With
    // No the old caption stays, but it sits inside the reward panel, which is then hidden.
    if (rewardType != Enums::TryType::No) rewardNameStr = (english ? kEnglish : kChinese)[static_cast<int>(rewardType)];
    game::SetText(lv, titleStr + std::to_string(game::LevelInScene(data.lv_Id)));
    game::SetText(rewardName, rewardNameStr);
    data.tryType = Enums::TryType::No;

    if (RunCountDown* counter = TimeCounter()) counter->PlayAnim("Idle");
    if (UIManager* ui = UIManager::instance()) ui->HideDlg<TopLevelsDlg>();
    if (RunDlg* hud = RunDlg::instance()) game::SetShown(hud->comboObj, false);

    bool success = false;
    // A dead hero overrides a win already recorded, and the corrected value is written back to the
    // hero. Without a hero the result counts as a failure.
    if (PlayerControl* hero = PlayerControl::instance()) {
        if (hero->dieBool) hero->gameResult = false;
        success = hero->gameResult;
    }
    // 0 is a win and 1 a loss. The number picks the title colour below, and LoadIngAnimBack2 reads
    // it later to decide whether home moves on to the next level.
    showId = success ? 0 : 1;
    for (engine::Image* star : stars) star->SetSprite(success ? "icon_star" : "icon_star_empty");
    titleStr = success ? (english ? "Complete" : "成功") : (english ? "Failure" : "失败");
    game::SetText(title, titleStr);
    if (title && showId < static_cast<int>(titleColor.size())) title->SetColor(titleColor[showId]);

    if (success) {
        if (SoundManager* sound = SoundManager::instance()) sound->Play(Enums::SoundId::win);
        // A win fills the reward bar by the tuned amount, from normal play on. The sum may pass
        // 100; ShowReward treats anything from 100 up as full.
        if (data.teaching >= 4) data.rewardNum += DatasInfo::Current().rewardNum;
        PayWin(data);
        game::SetShown(nextBtn, true);
        game::SetShown(againBtn, false);
    } else {
        game::SetShown(winMoney, false);
        game::SetShown(nextBtn, false);
        game::SetShown(againBtn, true);
        if (SoundManager* sound = SoundManager::instance()) sound->Play(Enums::SoundId::lose);
        if (data.haveInterBool) SDKControl::Instance()->showInieBool = false;
    }
    // Comes after the win branch, since it draws the bar from the rewardNum just raised there.
    ShowReward();
    // The reward panel needs both normal play and something still locked. Otherwise the plain
    // NoReward panel takes its place, so one of the two is on show.
    const bool offered = data.teaching >= 4 && rewardType != Enums::TryType::No;
    game::SetShown(reward, offered);
    game::SetShown(noReward, !offered);
    ShowPrize(offered);
    // Must follow the win and loss branches, because it overrides the button each of them showed.
    // With the whole scene won there is neither Next nor Again, not even after a lost replay, and
    // the close button moves to the middle, at x 0.
    if (SceneCleared(data)) {
        game::SetShown(nextBtn, false);
        game::SetShown(againBtn, false);
        SetClose({0, -534}, game::TableText("Scene_Clear_Back").c_str());
    }
    BaseDlg::OnShow(obj);
    if (anim) {
        anim->Stop();
        anim->Play("CenterIn");
    }
}

void ResultDlg::PayWin(AppData& data) {
    // The tutorial's own results pay nothing; from the first result of normal play on,
    // a won level pays its reward here, so income grows with the level as prices do.
    const DatasInfo* tuning = DatasInfo::instance();
    // Without the tuning data, or with teaching below 4, the amount is 0: the money label is
    // hidden and the balance stays as it is.
    const int amount = data.teaching >= 4 && tuning ? tuning->WinReward(data.lv_Id) : 0;
    game::SetShown(winMoney, amount > 0);
    if (amount <= 0) return;
    // Each call with a positive amount adds to the balance again, so this must not be used just to
    // redraw the label. The balance changes before TopMoney is told to refresh.
    data.moneyNum += amount;
    game::SetText(winMoneyText, "+" + std::to_string(amount));
    if (TopMoney* top = TopMoney::instance()) top->RefreshMoney();
}

namespace {

// The stage of the reward panel as a part of the screen (bottom-left origin), where the
// preview camera draws the prize.
constexpr engine::Rect2D kPrizeView{0.25f, 0.457f, 0.5f, 0.18f};
// The preview camera's own view, kept while the prize is on show. It holds a value worth restoring
// only while prizeShown_ is true.
engine::Rect2D savedView{0.0f, 0.0f, 1.0f, 1.0f};

}  // namespace

// Acts on a change of state only, with prizeShown_ as the guard. Without it a second show would
// save kPrizeView as the camera's own view, and hiding would then leave the camera in that small
// rectangle. If the preview, its camera or the UI manager is missing, nothing changes and the gift
// picture stays as it was.
void ResultDlg::ShowPrize(bool show) {
    RewardPlayer* preview = RewardPlayer::instance();
    UIManager* ui = UIManager::instance();
    if (!preview || !preview->camera || !ui) return;
    if (show && !prizeShown_) {
        // The camera's view has to be saved before the next line replaces it with the stage
        // rectangle, which starts at a quarter of the width and covers half of it, leaving a
        // quarter free on both sides.
        savedView = preview->camera->rect;
        preview->camera->rect = kPrizeView;
        ui->ShowRewardPlayer(true);
        preview->PlayAnim();
    } else if (!show && prizeShown_) {
        preview->camera->rect = savedView;
        ui->ShowRewardPlayer(false);
    }
    prizeShown_ = show;
    // The gift picture shares the stage with the preview, so it is hidden while the prize stands
    // there and returns afterwards.
    game::SetShown(gift_, !show);
}

// The camera belongs to RewardPlayer, not to this dialog, so its view is given back whenever the
// dialog is hidden.
void ResultDlg::OnHide() {
    ShowPrize(false);
    BaseDlg::OnHide();
}

// Does more than name a kind: it also stores the index in rewardId and sets the 3D preview up for
// it. With nothing locked it returns No and leaves rewardId at its old value, so rewardId means
// something only together with the type.
Enums::TryType ResultDlg::ShowType() {
    const AppData& data = AppData::instance();
    Enums::TryType type = Enums::TryType::No;
    // Heroes over weapons over effects; the lowest locked index of the winning kind.
    if (int i = FirstLocked(data.unLockTailBool); i >= 0) {
        type = Enums::TryType::Effect;
        rewardId = i;
    }
    // The three tests run from the lowest rank to the highest, and a later hit overwrites an
    // earlier one. With effect 2 and weapon 1 locked and all heroes owned, the result is Weapon
    // with rewardId 1.
    if (int i = FirstLocked(data.unLockWeaponBool); i >= 0) {
        type = Enums::TryType::Weapon;
        rewardId = i;
    }
    // Despite the list's name, true means owned here as in the other two; claiming a hero sets the
    // entry to true.
    if (int i = FirstLocked(data.lockPlayerBool); i >= 0) {
        type = Enums::TryType::Hero;
        rewardId = i;
    }
    RewardPlayer* preview = RewardPlayer::instance();
    switch (type) {
        case Enums::TryType::Hero:
            if (preview) {
                preview->ShowType(0);
                preview->Init(rewardId, true);
            }
            game::SetShown(di, true);
            break;
        case Enums::TryType::Weapon:
            if (preview) {
                preview->ShowType(2);
                preview->ShowWeapon(rewardId);
            }
            break;
        case Enums::TryType::Effect:
            if (preview) {
                // rewardId is an effect's index here, not a hero's, so the preview is given the
                // hero in use and the effect is then shown with that hero.
                preview->Init(data.nowPlayerId, true);
                preview->ShowType(1);
                preview->ShowTrialList(rewardId);
            }
            break;
        case Enums::TryType::No: break;
    }
    return type;
}

// Draws the bar and its button from AppData::rewardNum alone, so it can be called again whenever
// that value changes, as the bonus video does.
void ResultDlg::ShowReward() {
    const float num = AppData::instance().rewardNum;
    const bool full = num >= 100.0f;
    if (rawImage) {
        game::SetShown(&rawImage->gameObject(), !full);
        // The dark cover lies over a full yellow bar, so it shows the part still missing. At 30 it
        // fills 0.7 of the width from the right, which leaves the left 30 percent yellow.
        if (!full) rawImage->SetFillAmount(1.0f - num / 100.0f);
    }
    if (rawFilledNum) {
        game::SetShown(&rawFilledNum->gameObject(), !full);
        // The cast drops the fraction: 45.9 reads "45%", and 99.9 reads "99%" while the bar is
        // still not full.
        if (!full) rawFilledNum->SetText(std::to_string(static_cast<int>(num)) + "%");
    }
    // Both buttons are built at the same spot, so exactly one is shown: fill the bar by video
    // below 100, collect the prize from 100 up.
    game::SetShown(now100Btn, !full);
    game::SetShown(getBtn, full);
}

// All the dialog's buttons come here and are told apart by object name, so these strings must
// match the names given in Build.
void ResultDlg::OnClickList(engine::GameObject& button) {
    if (SoundManager* sound = SoundManager::instance()) sound->Play(Enums::SoundId::UIBtn);
    const std::string& name = button.name();
    engine::Ref<ResultDlg> self(this);
    if (name == "ClostBtn") {
        // Bullets still out go back to their pool before the trip home.
        if (AiBulletPool* bullets = AiBulletPool::instance()) bullets->RestoreAll();
        LoadIngAnimBack2();
    } else if (name == "NextBtn" || name == "AgainBtn") {
        // Again replays the level just lost, also one started below the scene's progress.
        replayLevel_ = name == "AgainBtn" ? AppData::instance().lv_Id : 0;
        StartGame(0.0f);
    } else if (name == "Now100Btn") {
        // A watched video fills the bar even if the dialog has gone in the meantime, since the
        // value lives in AppData. The dialog is needed just for the redraw.
        SDKControl::Instance()->ShowVideoAd(game::AdPlacement::BonusBar, [self](bool watched) {
            if (!watched) return;
            AppData::instance().rewardNum = 100.0f;
            if (ResultDlg* dlg = self.Get()) dlg->ShowReward();
        });
    } else if (name == "GetBtn") {
        // Unlike the bonus video, this grant needs the dialog alive, because the kind and index of
        // the prize are stored in it. An unwatched video changes nothing, and the button stays for
        // another try.
        SDKControl::Instance()->ShowVideoAd(game::AdPlacement::RewardMultiplier, [self](bool watched) {
            ResultDlg* dlg = self.Get();
            if (!watched || !dlg) return;
            AppData& data = AppData::instance();
            // Kept as an unsigned index for the range checks below, so a list shorter than
            // expected is not written past its end.
            const auto id = static_cast<std::size_t>(dlg->rewardId);
            switch (dlg->rewardType) {
                case Enums::TryType::Hero:
                    if (RewardPlayer* preview = RewardPlayer::instance()) {
                        preview->PlayAnim();
                        preview->Init(dlg->rewardId, true);
                    }
                    if (MainLayer* home = MainLayer::instance()) home->HeroItemInit();
                    data.nowPlayerId = dlg->rewardId;
                    if (id < data.lockPlayerBool.size()) data.lockPlayerBool[id] = true;
                    break;
                case Enums::TryType::Weapon:
                    // The prize is put to use at once as well as unlocked. The same holds for the
                    // hero and the effect.
                    data.weaponId = dlg->rewardId;
                    if (id < data.unLockWeaponBool.size()) data.unLockWeaponBool[id] = true;
                    break;
                case Enums::TryType::Effect:
                    data.tailId = dlg->rewardId;
                    if (id < data.unLockTailBool.size()) data.unLockTailBool[id] = true;
                    break;
                case Enums::TryType::No: break;
            }
            // Called after the switch, when the new hero, weapon or effect index is already in
            // AppData.
            if (PlayerControl* hero = PlayerControl::instance()) hero->ShowPlayerObj();
            // Both buttons go, so the prize can't be claimed twice from this dialog. ShowReward is
            // not used here: with the bar at 0 it would bring Now100Btn back.
            game::SetShown(dlg->getBtn, false);
            game::SetShown(dlg->now100Btn, false);
            data.rewardNum = 0.0f;
            // The prize is revealed: its picture, name and what it brings.
            if (dlg->rewardType != Enums::TryType::No)
                if (UIManager* ui = UIManager::instance())
                    ui->ShowDlg("RewardDlg", nlohmann::json{{"type", std::string(game::EnumName(dlg->rewardType))},
                                                            {"id", dlg->rewardId}});
        });
    }
}

// Level numbers run on across scenes and start at 1, so the result is 1, plus all levels of the
// earlier scenes, plus those won in this one. With scenes of 10, 12 and 15 levels, theme 1 and 4
// won there, it is 1 + 10 + 4 = 15. With all 12 won it is 23, the first level of the next scene.
int ResultDlg::ProgressLevel() const {
    const AppData& data = AppData::instance();
    const int theme = ThemeIndex();
    int lvId = 1;
    for (int i = 0; i < theme && i < static_cast<int>(data.scenesLevelAll.size()); ++i) lvId += data.scenesLevelAll[i];
    if (theme >= 0 && theme < static_cast<int>(data.scenesLevelOK.size())) lvId += data.scenesLevelOK[theme];
    return lvId;
}

// The way home: sets the level the start button will use, plays the panel out, then swaps the run
// HUD for the main layer. After a loss lv_Id is left alone, so home offers the same level again.
void ResultDlg::LoadIngAnimBack2() {
    AppData& data = AppData::instance();
    data.firstMain = false;
    // Home after a win: the start button goes on to the next level, as Next would, instead
    // of replaying the level just won. A finished game stays on its last level.
    if (showId == 0) {
        // With 37 levels in total, all won, ProgressLevel gives 38 and the clamp brings it back to
        // 37. The inner max keeps the upper bound at 1 or more when the list is empty, as
        // std::clamp needs its bounds in order.
        const int total = std::accumulate(data.scenesLevelAll.begin(), data.scenesLevelAll.end(), 0);
        data.lv_Id = std::clamp(ProgressLevel(), 1, std::max(1, total));
    }
    PlaceBannerInfo();
    if (anim) {
        anim->Stop();
        anim->Play("CenterOut");
    }
    // The screens change once the clip is over. The callback captures nothing and looks the
    // objects up when it runs, so it holds no pointer that could go stale during the animation.
    StartCoroutine(UIManager::AnimListener(anim, "CenterOut", [] {
        UIManager* ui = UIManager::instance();
        if (ui) ui->HideDlg<ResultDlg>();
        if (PlayerControl* hero = PlayerControl::instance()) {
            hero->Init(false);
            hero->Recovery();
        }
        if (ui) {
            ui->HideDlg<RunDlg>();
            ui->ShowLayer("MainLayer");
        }
    }));
}

void ResultDlg::StartGame(float delay) { StartCoroutine(StartGameRoutine(delay)); }

// Leaves the dialog and sets up the next run in order: level number, counters, banner and HUD,
// hero, then the camera move whose end sets the run going. A delay of 0 starts the closing
// animation at once.
engine::Routine ResultDlg::StartGameRoutine(float delay) {
    if (delay > 0.0f) co_await engine::WaitForSeconds{delay};
    if (anim) {
        anim->Stop();
        anim->Play("CenterOut");
    }
    // The callback is empty because the routine itself waits here for the clip to end and carries
    // on below.
    co_await UIManager::AnimListener(anim, "CenterOut", {});
    AppData& data = AppData::instance();
    // A level set by Again comes before the scene's progress. It is cleared right after use, so a
    // later start without Again follows the progress once more. The level must be in place before
    // the banner and the HUD are brought up below.
    data.lv_Id = replayLevel_ > 0 ? replayLevel_ : ProgressLevel();
    replayLevel_ = 0;
    if (ScenesInfo* scenes = ScenesInfo::instance()) scenes->killNum = scenes->totaldamage = 0;
    UIManager* ui = UIManager::instance();
    if (ui) {
        ui->ShowDlg<TopLevelsDlg>();
        if (TopLevelsDlg* banner = TopLevelsDlg::instance()) banner->Init(true);
        ui->HideLayer("MainLayer");
        ui->ShowDlg<RunDlg>();
    }
    // Fetched after ShowDlg<RunDlg>, and may still be null; every later use tests it.
    RunDlg* hud = RunDlg::instance();
    if (hud) hud->RefreshNowLv();
    if (ui) ui->firstBool = false;
    PlayerControl* hero = PlayerControl::instance();
    if (hero) hero->Init(false);
    if (hud) hud->Init();
    if (hero) {
        // The shield of the last run goes with it.
        hero->otherHp = hero->otherHpMax = 0.0f;
        hero->DAMAGE_REDUCESlider.SetShown(false);
    }
    if (hud) hud->lvMoneyNum = 0;
    // The last step of the start: turns the hero's UI camera off, unlocks the HUD buttons, lets
    // the counter run and starts the run. It may be called after this routine has ended, so it
    // captures nothing and fetches each object afresh.
    auto act = [] {
        if (PlayerControl* p = PlayerControl::instance(); p && p->uiPlayerCamera) p->uiPlayerCamera->SetActive(false);
        RunDlg* run = RunDlg::instance();
        if (run) run->preventBtnBool = false;
        if (RunCountDown* counter = TimeCounter()) counter->goTimeBool = true;
        if (run) run->StartGame();
    };
    if (hero) {
        hero->mCameraMove(act, Enums::CameraState::End);
        hero->Recovery();
    } else {
        // Without a hero there is no camera move to wait for, so the run starts straight away.
        act();
    }
    // The dialog is hidden last, when the routine has no steps left to run.
    if (ui) ui->HideDlg<ResultDlg>();
}

// Creates the whole content once and keeps plain pointers to the parts that later change. Names
// such as "ClostBtn" and "Text" are part of the logic, since OnClickList and SetClose look them
// up.
void ResultDlg::Build(engine::GameObject& object) {
    const game::DialogFrame frame = game::BuildDialogFrame(object, {640, 860}, {0, 20});
    anim = frame.anim;
    panel_ = frame.panel->GetComponent<engine::Image>();
    engine::World& world = object.world();
    engine::Transform* panel = &frame.panel->transform();
    engine::Ref<ResultDlg> self(this);
    // One handler serves all the buttons. It holds a reference that is checked at each click, not
    // a bare this pointer.
    auto click = [self](engine::GameObject& button) {
        if (ResultDlg* dlg = self.Get()) dlg->OnClickList(button);
    };

    engine::Image& ribbon = engine::CreateImage(world, "Ribbon", panel, "title_ribbon", {560, 130}, {0, 420});
    title = &game::MakeText(&ribbon.transform(), "Title", "成功", 60, {460, 84}, {0, 10}, titleColor[0]);
    lv = &game::MakeText(panel, "Lv", "关卡:1", 44, {500, 60}, {0, 310});
    engine::GameObject& pay = engine::CreateUIObject(world, "WinMoney", panel, {200, 60}, {215, 310});
    engine::CreateImage(world, "Coin", &pay.transform(), "icon_coin", {52, 52}, {-60, 0});
    winMoneyText = &game::MakeText(&pay.transform(), "WinMoneyNum", "+0", 36, {130, 56}, {30, 0},
                                   glm::vec4(1.0f, 0.85f, 0.2f, 1.0f));
    winMoney = &pay;
    pay.SetActive(false);
    // The stars stand at x -110, 0 and 110. The middle one is larger, 110 against 84, and sits 15
    // higher.
    for (int i = 0; i < 3; ++i) {
        const float x = -110.0f + 110.0f * static_cast<float>(i);
        stars.push_back(&engine::CreateImage(world, "Star" + std::to_string(i), panel, "icon_star",
                                             {i == 1 ? 110.0f : 84.0f, i == 1 ? 110.0f : 84.0f},
                                             {x, i == 1 ? 220.0f : 205.0f}));
    }

    // The reward: a stage for the hero preview, its caption, the bar and its two videos.
    engine::GameObject& rewardPanel = engine::CreateUIObject(world, "Reward", panel, {580, 440}, {0, -50});
    reward = &rewardPanel;
    engine::Image& stage =
        engine::CreateImage(world, "Stage", &rewardPanel.transform(), "panel_inner", {360, 230}, {0, 90});
    stage.raycastTarget = false;
    engine::Image& pedestal = engine::CreateImage(world, "Di", &stage.transform(), "circle", {240, 50}, {0, -80});
    pedestal.SetColor(glm::vec4(0.35f, 0.85f, 1.0f, 0.8f));
    di = &pedestal.gameObject();
    gift_ = &engine::CreateImage(world, "Gift", &stage.transform(), "icon_gift", {110, 110}, {0, 10}).gameObject();
    rewardName = &game::MakeText(&rewardPanel.transform(), "RewardName", "", 36, {500, 50}, {0, -50},
                                 glm::vec4(1.0f, 0.9f, 0.45f, 1.0f));
    engine::Image& bar =
        engine::CreateImage(world, "Bar", &rewardPanel.transform(), "bar_fill_yellow", {460, 40}, {0, -110});
    engine::Image& cover = engine::CreateImage(world, "RawImage", &bar.transform(), "bar_bg", {460, 40});
    // The cover shrinks towards the right edge as the bar grows, so the yellow bar beneath appears
    // from the left. With a left origin the progress would seem to run backwards.
    cover.SetType(engine::Image::Type::Filled);
    cover.SetFillMethod(engine::Image::FillMethod::Horizontal);
    cover.SetFillOrigin(engine::Image::FillOrigin::Right);
    rawImage = &cover;
    rawFilledNum = &game::MakeText(&bar.transform(), "RawFilledNum", "0%", 28, {200, 40});
    engine::Button& fill = game::MakeButton(&rewardPanel.transform(), "Now100Btn", "btn_purple", Enums::TextKey::NO,
                                            {300, 90}, {0, -190}, "icon_video");
    fill.AddListener(click);
    // The caption is written straight onto the label in place of the one made from the text key.
    if (engine::Transform* text = fill.transform().Find("Text"))
        game::SetText(text->gameObject().GetComponent<engine::Text>(), "100%");
    now100Btn = &fill.gameObject();
    engine::Button& get = game::MakeButton(&rewardPanel.transform(), "GetBtn", "btn_yellow", Enums::TextKey::GET,
                                           {300, 90}, {0, -190}, "icon_video");
    get.AddListener(click);
    getBtn = &get.gameObject();
    // Starts hidden because it shares its place with Now100Btn; ShowReward decides between them.
    get.gameObject().SetActive(false);

    engine::GameObject& none = engine::CreateUIObject(world, "NoReward", panel, {560, 300}, {0, -60});
    engine::CreateImage(world, "Coin", &none.transform(), "icon_coin", {140, 140}, {0, 40});
    game::MakeLabel(&none.transform(), "Text", Enums::TextKey::Complete, 40, {520, 60}, {0, -80});
    noReward = &none;
    none.SetActive(false);

    // The ways on, under the panel.
    engine::Button& close = game::MakeButton(&object.transform(), "ClostBtn", "btn_blue", Enums::TextKey::NO,
                                             {250, 100}, {-140, -534}, "icon_home");
    close.AddListener(click);
    clostBtn = &close.gameObject();
    engine::Button& next = game::MakeButton(&object.transform(), "NextBtn", "btn_green", Enums::TextKey::Next,
                                            {250, 100}, {140, -534}, "icon_play");
    next.AddListener(click);
    nextBtn = &next.gameObject();
    engine::Button& again = game::MakeButton(&object.transform(), "AgainBtn", "btn_yellow", Enums::TextKey::Again,
                                             {250, 100}, {140, -534}, "icon_retry");
    again.AddListener(click);
    againBtn = &again.gameObject();
    // Next and Again share one place too, and OnShow picks one by the result.
    again.gameObject().SetActive(false);
    // Gives the close button its real caption, since it was made with the NO key as the others
    // without a fixed text were.
    SetClose({-140, -534}, game::TableText("Back").c_str());
}

// The object starts inactive, so building the interface does not put a result on screen. The id is
// set before the content is built.
engine::Prefab ResultDlg::Template() {
    engine::Prefab prefab;
    prefab.name = "ResultDlg";
    prefab.active = false;
    prefab.build = [](engine::GameObject& object) {
        auto& dlg = object.AddComponent<ResultDlg>();
        dlg.id = Enums::DlgId::ResultDlg;
        dlg.Build(object);
    };
    return prefab;
}
