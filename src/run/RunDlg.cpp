// SPDX-License-Identifier: MIT
#include "run/RunDlg.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/SoundManager.h"
#include "config/DatasInfo.h"
#include "core/AppData.h"
#include "enemies/EnemyPool.h"
#include "platform/anim/AnimatedProperties.h"
#include "platform/anim/Animation.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuild.h"
#include "run/PlayerControl.h"
#include "run/RunCountDown.h"
#include "run/ScenesInfo.h"
#include "run/StepsCountDown.h"
#include "screens/StopDlg.h"
#include "screens/TopLevelsDlg.h"
#include "services/SDKControl.h"
#include "ui/AdapterSafeArea.h"
#include "ui/RunScreenKit.h"
#include "ui/UIManager.h"

namespace {

// Drives the interface shown during a run. Template attaches the component and Build creates the
// widgets in code, keeping pointers to them that the other methods use. OnShow and Init reset the
// state, StartGame waits for the hero's camera move, and StartGameNow then opens the counter or
// the tutorial step. From there Update advances the coin popup and the combo frame by frame, while
// coins, kills and boss damage come in through public calls. Callbacks that may run later hold an
// engine::Ref and check it, so they do nothing once their target is gone.
engine::Ref<RunDlg>& Instance() {
    static engine::Ref<RunDlg> instance;
    return instance;
}

// The hero's own camera above the interface, shown while a dialog stands over the run.
void ShowUiPlayerCamera(bool show) {
    if (PlayerControl* hero = PlayerControl::instance(); hero && hero->uiPlayerCamera)
        hero->uiPlayerCamera->SetActive(show);
}

// Hero and enemies frozen or moving together.
void SetPlay(bool live) {
    if (EnemyPool* pool = EnemyPool::instance()) pool->aiMoveBool = live;
    if (PlayerControl* hero = PlayerControl::instance()) hero->gameStart = live;
}

// Without scene info the level counts as a timed one.
Enums::GameType RunGameType() {
    const ScenesInfo* scenes = ScenesInfo::instance();
    return scenes ? scenes->gameType : Enums::GameType::time;
}

}  // namespace

RunDlg* RunDlg::instance() { return Instance().Get(); }

RunDlg::~RunDlg() = default;

void RunDlg::Awake() { Instance() = this; }

void RunDlg::OnDestroy() {
    // Stops the boss number's tween together with the dialog it writes to.
    mReduceBloodSequence.Kill();
    if (Instance().Get() == this) Instance() = engine::Ref<RunDlg>();
}

void RunDlg::OnShow(const nlohmann::json& obj) {
    AppData::instance().useTryBool = true;
    game::SetShown(bossBlood, false);
    chooseItemAnimTime = 0;
    game::SetShown(chooseItem, false);
    preventBtnBool = false;
    // The level label stays hidden until StartGameNow shows it, when play is about to begin.
    if (nowLv) game::SetShown(&nowLv->gameObject(), false);
    firstBool = true;
    BaseDlg::OnShow(obj);
}

// Puts the dialog back to its state before play: warnings, tutorial, both counters, combo, coin
// popup and boss bar are hidden and their counts set to zero, so nothing carries over from the
// level before.
void RunDlg::Init() {
    ShowRedWarning(false);
    ShowTeach(false);
    ShowRunCountDown(false);
    game::SetShown(btnStartObj, false);
    game::SetShown(bg, false);
    ShowUiPlayerCamera(false);
    freeBool = freeBool2 = true;
    if (DatasInfo::Current().skillChoose) RandomItem();
    _topMoneyShowTime = 0;
    topMoneyNum = 0.0;
    tophpShowBool = false;
    for (UIAIInfo& info : uiAIInfoList) game::SetShown(info.aiTopHp, false);
    comboBool = false;
    comboTime = 0;
    comboNum = 0;
    game::SetText(comboText, "0");
    game::SetShown(comboObj, false);
    if (killAnim) game::SetShown(&killAnim->gameObject(), false);
    if (bossTipAnim) game::SetShown(&bossTipAnim->gameObject(), false);
    // The level about to be built shows a boss bar only if a boss stands on it.
    game::SetShown(bossBlood, false);
    // With no holder, the first enemy to claim the bar gets it whatever its health.
    bossBarHolder_ = nullptr;
    bossWarningDue_ = false;
    // Tutorial steps up to 3 have no pause button; it appears from 4 on, the same limit
    // RefreshNowLv uses to switch from the tutorial label to the level label.
    game::SetShown(stopBtn, AppData::instance().teaching > 3);
}

void RunDlg::StartGame() {
    SDKControl::Instance()->DoStatisticsLevel(1, SDKs::LevelStatus::Start);
    if (bossTipAnim) game::SetShown(&bossTipAnim->gameObject(), false);
    engine::Ref<RunDlg> self(this);
    // The start is handed to the camera move as a callback, so the dialog may be gone by the time
    // it runs; hence the reference and not a plain this. With no hero there is no camera to wait
    // for, and play starts at once.
    auto act = [self] {
        if (RunDlg* dlg = self.Get()) dlg->StartGameNow();
    };
    if (PlayerControl* hero = PlayerControl::instance()) {
        hero->mCameraMove(act, Enums::CameraState::End);
    } else {
        act();
    }
}

void RunDlg::StartGameNow() {
    if (TopLevelsDlg* banner = TopLevelsDlg::instance(); banner && banner->gameObject().activeInHierarchy())
        banner->Alpha(0.0f, 1.0f, false);
    game::SetShown(bg, false);
    game::SetShown(chooseItem, false);
    ShowUiPlayerCamera(false);
    preventBtnBool = false;
    game::SetShown(btnStartObj, false);
    const int teaching = AppData::instance().teaching;
    // Steps 1 and 3 freeze hero and enemies and show the tutorial panel. Step 2 lets the hero move
    // while the enemies stand still. Step 3 also shows the limit counter, pulsing but not running.
    // Other values start the limit and leave the movement flags alone.
    if (teaching >= 1 && teaching <= 3) {
        SetPlay(false);
        // Must come after SetPlay(false), which has just stopped the hero along with the enemies.
        if (PlayerControl* hero = PlayerControl::instance(); hero && teaching == 2) hero->gameStart = true;
        if (teaching != 2) {
            ShowTeach(true);
        }
        if (teaching == 3) {
            ShowRunCountDown(true);
            if (runCountDown) runCountDown->PlayAnim("Big");
        }
    } else {
        ShowRunCountDown(true);
        ShowTeach(false);
        if (runCountDown) runCountDown->goTimeBool = true;
    }
    if (nowLv) game::SetShown(&nowLv->gameObject(), true);
}

// Shows the counter that fits the level's type and hides the other. Showing also calls Init, which
// starts the limit afresh, so a call with true in the middle of a level would give the player the
// full limit again.
void RunDlg::ShowRunCountDown(bool _show) {
    // False only in tutorial step 3: the counter is then drawn at its full limit but does not
    // count.
    const bool tutorialEnd = AppData::instance().teaching != 3;
    engine::GameObject* time = runCountDown ? &runCountDown->gameObject() : nullptr;
    engine::GameObject* steps = stepsCountDown ? &stepsCountDown->gameObject() : nullptr;
    if (RunGameType() == Enums::GameType::steps) {
        game::SetShown(time, false);
        game::SetShown(steps, _show);
        if (_show && stepsCountDown) stepsCountDown->Init(tutorialEnd, false);
    } else {
        game::SetShown(steps, false);
        game::SetShown(time, _show);
        if (_show && runCountDown) runCountDown->Init(tutorialEnd);
    }
}

void RunDlg::ShowRedWarning(bool _show) {
    if (!redWarning) return;
    // The move counter asks every frame: a pulse already running keeps its beat, or it
    // would stay at its first, invisible frame.
    const bool pulsing = redWarning->gameObject().activeSelf() && redWarning->IsPlaying("RedWarning");
    // The pulsing check has to be read before this line, because activating the object changes the
    // activeSelf it depends on.
    game::SetShown(&redWarning->gameObject(), _show);
    if (_show && !pulsing) {
        redWarning->Stop();
        redWarning->Play("RedWarning");
    }
}

void RunDlg::ShowTeach(bool _show) {
    game::SetShown(teach, _show);
    // The hero's tutorial camera follows the panel, so hiding one hides both.
    if (PlayerControl* hero = PlayerControl::instance(); hero && hero->teachCamera) hero->teachCamera->SetActive(_show);
}

void RunDlg::RefreshNowLv() {
    AppData& data = AppData::instance();
    nowLvNum = game::LevelInScene(data.lv_Id);
    allLvNum = ScenesInfo::instance() ? ScenesInfo::instance()->allLv : 60;
    // Reaching the last level already sets gameResult, not only passing it. The number is capped
    // for the label: level 61 of 60 would read "Lv:60/60".
    if (nowLvNum >= allLvNum) {
        if (PlayerControl* hero = PlayerControl::instance()) hero->gameResult = true;
        nowLvNum = allLvNum;
    }
    std::string label;
    if (data.teaching > 3) {
        label = "Lv:" + std::to_string(nowLvNum) + "/" + std::to_string(allLvNum);
    } else {
        label = (game::IsEnglish() ? "Teaching:" : "教学:") + std::to_string(data.teaching);
    }
    game::SetText(nowLv, label);
}

// Each call adds one to the combo and restarts its time window, so a chain lasts as long as the
// gaps between calls stay under comboTimeAll.
void RunDlg::StartCombo() {
    game::SetShown(comboObj, true);
    comboBool = true;
    comboTime = 0;
    comboNum += 1;
    static constexpr Enums::SoundId kSounds[] = {Enums::SoundId::combo1, Enums::SoundId::combo2, Enums::SoundId::combo3,
                                                 Enums::SoundId::combo4};
    // Combos 1 to 4 each have their own sound, with combo 1 at index 0. From 5 on the combo grows
    // silently, and the range check keeps the index inside the array.
    if (SoundManager* sound = SoundManager::instance(); sound && comboNum >= 1 && comboNum <= 4)
        sound->Play(kSounds[comboNum - 1]);
    game::SetText(comboText, std::to_string(comboNum));
    if (comboAnim) {
        // Stopping first makes the pop start over when the next call lands while the last one is
        // still playing.
        comboAnim->Stop();
        comboAnim->Play("ComoIn");
    }
}

// Counts calls, one per Update, so comboTimeAll is a number of frames.
void RunDlg::ComboTime() {
    if (!comboBool) return;
    comboTime += 1;
    if (comboTime >= comboTimeAll) {
        if (comboAnim) {
            comboAnim->Stop();
            // The object is not hidden here, as that would cut the exit animation short. The text
            // also keeps the last number while it leaves; only the count goes back to zero, so the
            // next combo starts at 1.
            comboAnim->Play("ComoOut");
        }
        comboBool = false;
        comboTime = 0;
        comboNum = 0;
    }
}

void RunDlg::ShowKillAnim(int _index) {
    // Index 0 is "DOUBLE KILL" and 2 is "MEGA KILL"; an index outside the list shows nothing.
    if (!killAnim || _index < 0 || _index >= static_cast<int>(killSpriteList.size())) return;
    game::SetShown(&killAnim->gameObject(), true);
    if (engine::Transform* label = killAnim->transform().Find("KillText"))
        game::SetText(label->gameObject().GetComponent<engine::Text>(), killSpriteList[_index]);
    killAnim->Stop();
    killAnim->Play("KillAnim");
}

// Adds to the player's total at once and to the popup's running sum. Restarting the popup's time
// lets gains that come close together merge: 5 and then 3 read "+8".
void RunDlg::AddTopMoneyNum(double _num) {
    const PlayerControl* hero = PlayerControl::instance();
    // The doubled amount goes to both the popup and the total, so the two agree.
    const double amount = hero && hero->REWARD_UP ? _num * 2.0 : _num;
    topMoneyShowBool = true;
    _topMoneyShowTime = 0;
    topMoneyNum += amount;
    AppData::instance().moneyNum += amount;
}

void RunDlg::ShowTopMoney() {
    game::SetShown(topMoney, topMoneyShowBool);
    if (!topMoneyShowBool) return;
    _topMoneyShowTime += 1;
    // _topMoneyShowTime is the frame counter and topMoneyShowTime its limit; the names differ only
    // by the underscore.
    if (_topMoneyShowTime < topMoneyShowTime) {
        if (topMoneyNum > 0.0)
            game::SetText(topMoneyText, "+" + std::to_string(static_cast<long long>(std::ceil(topMoneyNum))));
    } else {
        topMoneyShowBool = false;
        _topMoneyShowTime = 0;
        // Emptying the sum makes the next gain start a new popup instead of adding to one already
        // read.
        topMoneyNum = 0.0;
        game::SetShown(topMoney, false);
    }
}

// Values up to 4 are drawn as pips and larger ones as a number. showAtkHpFour is shared by the
// attack and health panels, but each call sets it before reading it, so one panel's choice does
// not leak into the other.
void RunDlg::RefreshPanel(ResultAtkHPInfo& info, float value) {
    if (value <= 4.0f) {
        showAtkHpFour = 0;
        for (std::size_t i = 0; i < info.atkHpFourList.size(); ++i)
            game::SetShown(info.atkHpFourList[i], value - 1.0f >= static_cast<float>(i));
    } else {
        showAtkHpFour = 1;
    }
    // The cast drops the fraction, so 5.7 reads "x5".
    game::SetText(info.atkHpMoreText, "x" + std::to_string(static_cast<long long>(value)));
    // Entry 0 holds the pips and entry 1 the number, in the order BuildStatPanel stored them.
    for (std::size_t i = 0; i < info.atkHpobjList.size(); ++i)
        game::SetShown(info.atkHpobjList[i], static_cast<int>(i) == showAtkHpFour);
}

void RunDlg::RefreshAtkHp() {
    const PlayerControl* player = PlayerControl::instance();
    RefreshPanel(hpInfo, player ? player->bloodVolume : 0.0f);
    RefreshPanel(atkInfo, player ? player->attackNum : 0.0f);
    const AppData& data = AppData::instance();
    if (UIManager* ui = UIManager::instance()) {
        // A hero or weapon on trial takes the place of the owned one in the icon. tryType names
        // one kind at a time, so the other icon keeps showing what the player has.
        const int hero = data.tryType == Enums::TryType::Hero ? data.tryId : data.nowPlayerId;
        const int weapon = data.tryType == Enums::TryType::Weapon ? data.tryId : data.weaponId;
        // An id outside the list or an empty sprite name leaves the icon as it is.
        if (heroIcon && hero >= 0 && hero < static_cast<int>(ui->heroList.size()) && !ui->heroList[hero].empty()) {
            heroIcon->SetSprite(ui->heroList[hero]);
            heroIcon->SetColor(glm::vec4(1.0f));  // the portrait in its own colours, not the placeholder's tint
        }
        if (weaponIcon && weapon >= 0 && weapon < static_cast<int>(ui->weaponIcon.size()) &&
            !ui->weaponIcon[weapon].empty())
            weaponIcon->SetSprite(ui->weaponIcon[weapon]);
    }
}

void RunDlg::ShowBossBlood(float _bloodNolume) {
    // bloodNolume keeps the full health that later fills are divided by; bloodNolume1 follows the
    // current health.
    bloodNolume = bloodNolume1 = _bloodNolume;
    game::SetShown(bossBlood, true);
    game::SetText(bossBloodNolume, std::to_string(static_cast<long long>(std::floor(_bloodNolume))));
    if (bossFillAm) bossFillAm->SetFillAmount(1.0f);
    // Only marks the warning as due. Update plays it once the hero has started, since a boss may
    // be set up while the ready panel is still open.
    bossWarningDue_ = true;
    // The bar takes a strip under the top band: the board moves down out of its way.
    if (PlayerControl* hero = PlayerControl::instance()) {
        // The bar must already be active at this point: BoardTop counts it only while it is shown.
        hero->FrameBoard();
        if (hero->mCamera) hero->mCamera->transform().SetPosition(hero->startV3);
    }
}

void RunDlg::ShowHurt() {
    if (!hurtFlash_) return;
    engine::GameObject& flash = hurtFlash_->gameObject();
    flash.SetActive(true);
    hurtFlash_->SetAlpha(1.0f);
    // An earlier fade left running would go on writing its lower alpha, and its completion would
    // switch off the flash this hit has just started.
    hurtTween_.Kill();
    engine::Ref<engine::CanvasGroup> group(hurtFlash_);
    // Real time: a strike's slow motion must not hold the flash on screen.
    hurtTween_ = engine::FloatTo(1.0f, 0.0f, 0.35f,
                                 [group](float a) {
                                     if (engine::CanvasGroup* g = group.Get()) g->SetAlpha(a);
                                 })
                     .SetRealTime(true)
                     .OnComplete([group] {
                         if (engine::CanvasGroup* g = group.Get()) g->gameObject().SetActive(false);
                     });
}

void RunDlg::ShowBossWarning() {
    // Cleared before anything else, even when there is no animation, so Update does not come back
    // here every frame.
    bossWarningDue_ = false;
    if (!bossTipAnim) return;
    game::SetShown(&bossTipAnim->gameObject(), true);
    bossTipAnim->Stop();
    bossTipAnim->Play("BossTip");
    if (SoundManager* sound = SoundManager::instance()) sound->Play(Enums::SoundId::boss_incoming);
}

// Decides which enemy owns the single boss bar. A claim wins when nobody holds it, when the shown
// health has run out, or when the claimant's full health is larger. With a living holder of 300, a
// claim of 300 is refused and one of 500 takes over. The pointer serves as a mark of ownership and
// is not dereferenced here.
bool RunDlg::ClaimBossBar(const void* enemy, float fullHealth) {
    if (bossBarHolder_ && bloodNolume1 > 0.0f && fullHealth <= bloodNolume) return false;
    bossBarHolder_ = enemy;
    return true;
}

// Takes the health that remains, not the damage done.
void RunDlg::ReduceBossBlood(float _blood) {
    // With 120 left of 300 the fill goes to 0.4. A full health of zero gives an empty bar and no
    // division.
    bossFillA = bloodNolume > 0.0f ? _blood / bloodNolume : 0.0f;
    engine::Ref<RunDlg> self(this);
    if (bossFillAm) {
        engine::Ref<engine::Image> fill(bossFillAm);
        engine::FloatTo(bossFillAm->fillAmount(), bossFillA, 0.5f, [fill](float value) {
            if (engine::Image* image = fill.Get()) image->SetFillAmount(value);
        });
    }
    // A hit during the last half second replaces the running countdown, so two tweens do not write
    // the same number.
    mReduceBloodSequence.Kill();
    mReduceBloodSequence = engine::Sequence::Create();
    // Starts from the health before this hit, so it has to be created before bloodNolume1 takes
    // the new value below.
    mReduceBloodSequence.Append(engine::FloatTo(bloodNolume1, _blood, 0.5f, [self](float value) {
        if (RunDlg* dlg = self.Get())
            game::SetText(dlg->bossBloodNolume,
                          std::to_string(static_cast<long long>(std::max(0.0f, std::floor(value)))));
    }));
    // Negative health is stored as 0, which the next hit's countdown and ClaimBossBar then see.
    bloodNolume1 = _blood < 0.0f ? 0.0f : _blood;
    mReduceBloodSequence.OnComplete([self] {
        // Checked at the end of the countdown, so the bar stays up while it drains. Hiding it also
        // frees it for the next claim.
        if (RunDlg* dlg = self.Get(); dlg && dlg->bloodNolume1 <= 0.0f) {
            game::SetShown(dlg->bossBlood, false);
            dlg->bossBarHolder_ = nullptr;
        }
    });
}

// Gives the height where the top widgets end as a share of the canvas, measured from the bottom,
// with 1 at the top edge. The board has to be framed below it.
float RunDlg::BoardTop() const {
    // The band's place before the first layout: 161 units down a 1280-unit canvas.
    constexpr float kFallback = 1.0f - 161.0f / 1280.0f;
    if (!topBand_) return kFallback;
    const engine::Canvas* canvas = topBand_->canvas();
    if (!canvas || canvas->size().y <= 0.0f) return kFallback;
    // Below a notch the band moves down at its first layout, which a level's first framing
    // comes before: the band's strip is laid out here.
    if (engine::Transform* strip = topBand_->transform().parent())
        if (auto* safe = strip->gameObject().GetComponent<engine::SafeArea>()) safe->Apply(*canvas);
    // The y of a canvas rectangle is its lower edge, counted upwards.
    float bottom = topBand_->canvasRect().y;
    // The lower of the two edges counts. On a 1280-unit canvas without a notch, the boss bar ends
    // 198 + 30 = 228 units down, so the result drops from about 0.87 to 1052 / 1280, about 0.82.
    if (bossBar_ && bossBlood && bossBlood->activeSelf()) bottom = std::min(bottom, bossBar_->canvasRect().y);
    // At least the lower half always stays for the board, however far the widgets are pushed down.
    return std::clamp(bottom / canvas->size().y, 0.5f, 1.0f);
}

glm::vec2 RunDlg::GetUIPosByScreen(glm::vec2 screenPos) const {
    const UIManager* ui = UIManager::instance();
    const glm::vec2 screen =
        ui && ui->width > 0 && ui->height > 0 ? glm::vec2(ui->width, ui->height) : glm::vec2(720, 1280);
    return {screenPos.x * 1280.0f / screen.x, screenPos.y * 720.0f / screen.y};
}

void RunDlg::BtnClick(engine::GameObject& btn) {
    if (UIManager* ui = UIManager::instance()) ui->HideMoveTips();
    if (SoundManager* sound = SoundManager::instance()) sound->Play(Enums::SoundId::UIBtn);
    // Buttons are told apart by the names Build gives their objects, so renaming one there means
    // changing it here too.
    const std::string& name = btn.name();
    if (name == "StopBtn") {
        PlayerControl* hero = PlayerControl::instance();
        // Pausing is ignored once the hero's run is over. Without a hero the pause dialog still
        // opens.
        if (!hero || !hero->gameOver) {
            if (hero) hero->stopBool = true;
            if (UIManager* ui = UIManager::instance()) ui->ShowDlg<StopDlg>();
        }
    } else if (name == "BtnStart") {
        game::SetShown(bg, false);
        game::SetShown(chooseItem, false);
        ShowUiPlayerCamera(false);
        preventBtnBool = false;
        game::SetShown(btnStartObj, false);
        StartGameAfterChoice();
    }
}

// The first three calls each count one step per frame, so their durations are in frames and not in
// seconds.
void RunDlg::Update() {
    ShowTopMoney();
    ComboTime();
    ChooseItemAnim();
    const PlayerControl* hero = PlayerControl::instance();
    // The idle hint counts only while the hero may move: started and not held by a dialog.
    if (UIManager* ui = UIManager::instance(); ui && hero && hero->gameStart && !hero->stopBool) ui->MoveTips();
    // A boss level warns as play begins, once the ready panel has let go.
    if (bossWarningDue_ && hero && hero->gameStart) ShowBossWarning();
}

// ---- Layout: portrait 720 x 1280, the top band for level, limit and pause, the hero's
// stats at the top left, coins under the pause button, combo at the right, banners in the
// middle and the tutorial panel at the bottom.

engine::GameObject* RunDlg::BuildStatPanel(ResultAtkHPInfo& info, engine::Transform* parent, const char* name,
                                           const char* icon, glm::vec2 position) {
    engine::World& world = parent->gameObject().world();
    engine::Image& row = engine::CreateImage(world, name, parent, "panel_dark", {190, 52}, position);
    row.SetColor(glm::vec4(1, 1, 1, 0.85f));
    engine::CreateImage(world, "Icon", &row.transform(), icon, {40, 40}, {-70, 0}).raycastTarget = false;
    engine::GameObject& icons = engine::CreateUIObject(world, "Icons", &row.transform(), {140, 44}, {25, 0});
    engine::GameObject& number = engine::CreateUIObject(world, "Number", &row.transform(), {140, 44}, {25, 0});
    // RefreshPanel picks between these by index, so the pips must come first and the number
    // second.
    info.atkHpobjList = {&icons, &number};
    // Four pips, one for each value up to the 4 at which RefreshPanel changes to the number. Their
    // centres lie 33 apart, at -52, -19, 14 and 47.
    for (int i = 0; i < 4; ++i) {
        // Round pips after the label's icon: attack 1 reads as one sword and one pip, not
        // as two swords.
        engine::Image& pip = engine::CreateImage(world, "Icon" + std::to_string(i), &icons.transform(), "circle",
                                                 {24, 24}, {-52.0f + 33.0f * static_cast<float>(i), 0});
        // Compared as a string_view because == on two const char pointers would compare addresses
        // and not the text.
        pip.SetColor(std::string_view(icon) == "icon_heart" ? glm::vec4(1.0f, 0.35f, 0.4f, 1.0f)
                                                            : glm::vec4(0.85f, 0.9f, 1.0f, 1.0f));
        pip.raycastTarget = false;
        info.atkHpFourList.push_back(&pip.gameObject());
    }
    info.atkHpMoreText = &game::MakeText(&number.transform(), "MoreText", "x0", 30, {150, 44});
    // Starts in the pip form; the first RefreshPanel call picks the right one.
    number.SetActive(false);
    return &row.gameObject();
}

void RunDlg::Build(engine::GameObject& object) {
    // Set here too, so instance() already finds the dialog while its widgets are being made.
    Instance() = this;
    engine::World& world = object.world();
    auto* rect = object.GetComponent<engine::RectTransform>();
    // Interface layout needs a RectTransform, so one is added if the object came without it.
    if (!rect) rect = &object.AddComponent<engine::RectTransform>();
    rect->Stretch();
    engine::Transform* root = &object.transform();
    const glm::vec2 top{0.5f, 1.0f};

    // Red edge warning under everything else.
    engine::Image& red = engine::CreateImage(world, "RedWarning", root, "white", {0, 0});
    red.GetComponent<engine::RectTransform>()->Stretch();
    red.SetColor(glm::vec4(0.95f, 0.08f, 0.08f, 0.0f));
    red.raycastTarget = false;
    {
        engine::Image* image = &red;
        // Gives the "RedWarning" clip a property to drive. The tint starts at alpha 0, so the
        // image shows nothing until the clip raises it.
        engine::AnimatedProperties::On(red.gameObject()).Register("alpha", [image](float a) { image->SetAlpha(a); });
    }
    redWarning = &red.gameObject().AddComponent<engine::Animation>(std::initializer_list<std::string>{"RedWarning"});
    red.gameObject().SetActive(false);

    // The flash of a hit taken: a red tint over the board and thick red edges, gone in a
    // third of a second.
    engine::GameObject& hurt = engine::CreateUIObject(world, "HurtFlash", root, {0, 0});
    hurt.GetComponent<engine::RectTransform>()->Stretch();
    engine::Image& tint = engine::CreateImage(world, "Tint", &hurt.transform(), "white", {0, 0});
    tint.GetComponent<engine::RectTransform>()->Stretch();
    tint.SetColor(glm::vec4(1.0f, 0.1f, 0.08f, 0.22f));
    tint.raycastTarget = false;
    struct Edge {
        glm::vec2 anchorMin, anchorMax, size;
    };
    // The bottom, top, left and right strips. Each is anchored along one whole side, with a size
    // of 0 on that axis meaning no change to the stretched length, and 70 units thick.
    for (const Edge& e : {Edge{{0, 0}, {1, 0}, {0, 70}}, Edge{{0, 1}, {1, 1}, {0, 70}}, Edge{{0, 0}, {0, 1}, {70, 0}},
                          Edge{{1, 0}, {1, 1}, {70, 0}}}) {
        engine::Image& edge = engine::CreateImage(world, "Edge", &hurt.transform(), "white", {0, 0});
        auto* r = edge.GetComponent<engine::RectTransform>();
        r->SetAnchors(e.anchorMin, e.anchorMax);
        // With the pivot on the side it is anchored to, a strip grows inwards: the top one hangs
        // down from y = 1 and the right one reaches left from x = 1.
        r->SetPivot(e.anchorMin);
        r->SetSizeDelta(e.size);
        r->SetAnchoredPosition({0, 0});
        edge.SetColor(glm::vec4(0.9f, 0.02f, 0.02f, 0.7f));
        edge.raycastTarget = false;
    }
    // One group over the tint and the edges lets ShowHurt fade them all with a single alpha.
    hurtFlash_ = &game::AddAnimatedGroup(hurt);
    hurt.SetActive(false);

    // Top band.
    engine::Image& band = engine::CreateImage(world, "TopBand", root, "panel_dark", {700, 150});
    game::Anchor(band.gameObject(), top, {0, -86});
    band.SetColor(glm::vec4(1, 1, 1, 0.55f));
    band.raycastTarget = false;
    // Kept for BoardTop, which measures the band's lower edge.
    topBand_ = band.GetComponent<engine::RectTransform>();

    nowLv = &game::MakeText(root, "NowLv", "Lv:1/60", 40, {300, 56}, {0, 0}, glm::vec4(1.0f, 0.93f, 0.55f, 1.0f));
    game::Anchor(nowLv->gameObject(), top, {80, -34});
    nowLv->gameObject().SetActive(false);

    // The limit counters under the level label; one of them shows per level.
    runCountDown = &RunCountDown::Build(world, root);
    stepsCountDown = &StepsCountDown::Build(world, root);
    // Both share one place, and ShowRunCountDown activates at most one of them.
    for (engine::GameObject* counter : {&runCountDown->gameObject(), &stepsCountDown->gameObject()}) {
        game::Anchor(*counter, top, {80, -122});
        counter->transform().SetLocalScale(glm::vec3(0.85f));
        counter->SetActive(false);
    }

    engine::Button& pause = engine::CreateButton(world, "StopBtn", root, "btn_round_yellow", "", {96, 96});
    game::Anchor(pause.gameObject(), {1.0f, 1.0f}, {-70, -86});
    engine::CreateImage(world, "Icon", &pause.transform(), "icon_pause", {50, 50}).raycastTarget = false;
    engine::Ref<RunDlg> self(this);
    // The pause and start buttons share this listener; BtnClick sorts them out by name.
    auto click = [self](engine::GameObject& button) {
        if (RunDlg* dlg = self.Get()) dlg->BtnClick(button);
    };
    pause.AddListener(click);
    stopBtn = &pause.gameObject();

    // Hero, attack and health at the top left.
    engine::Image& hero = engine::CreateImage(world, "HeroIcon", root, "circle", {92, 92});
    game::Anchor(hero.gameObject(), {0.0f, 1.0f}, {62, -86});
    hero.SetColor(glm::vec4(0.55f, 0.75f, 1.0f, 1.0f));
    heroIcon = &hero;
    engine::Image& weapon =
        engine::CreateImage(world, "WeaponIcon", &hero.transform(), "icon_sword", {50, 50}, {30, -30});
    weaponIcon = &weapon;
    engine::GameObject* atkRow = BuildStatPanel(atkInfo, root, "AtkInfo", "icon_sword", {0, 0});
    game::Anchor(*atkRow, {0.0f, 1.0f}, {210, -56});
    engine::GameObject* hpRow = BuildStatPanel(hpInfo, root, "HpInfo", "icon_heart", {0, 0});
    game::Anchor(*hpRow, {0.0f, 1.0f}, {210, -114});

    // Coins gained, under the pause button.
    engine::Image& money = engine::CreateImage(world, "TopMoney", root, "panel_dark", {150, 56});
    game::Anchor(money.gameObject(), {1.0f, 1.0f}, {-88, -198});
    engine::CreateImage(world, "Coin", &money.transform(), "icon_coin", {42, 42}, {-48, 0}).raycastTarget = false;
    topMoneyText =
        &game::MakeText(&money.transform(), "Text", "+0", 34, {100, 50}, {18, 0}, glm::vec4(1.0f, 0.86f, 0.3f, 1.0f));
    topMoney = &money.gameObject();
    money.gameObject().SetActive(false);

    // Boss bar right under the top band, clear of the coins; the board is framed below it
    // while it shows.
    engine::GameObject& boss = engine::CreateUIObject(world, "BossBlood", root, {420, 60});
    // Fits its neighbours on a 720-unit width with 7 units to spare: it starts 168 down, where the
    // band ends at 161, and its right edge is at 550, where the coin panel begins at 557.
    game::Anchor(boss, top, {-20, -198});
    engine::CreateImage(world, "Back", &boss.transform(), "bar_bg", {360, 34}, {20, 0});
    engine::Image& fill = engine::CreateImage(world, "Fill", &boss.transform(), "bar_fill_red", {352, 26}, {20, 0});
    // SetFillAmount only trims the image in this mode; with a left origin the bar empties from the
    // right.
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillOrigin(engine::Image::FillOrigin::Left);
    bossFillAm = &fill;
    engine::CreateImage(world, "Skull", &boss.transform(), "icon_skull", {56, 56}, {-186, 0});
    bossBloodNolume = &game::MakeText(&boss.transform(), "Number", "0", 26, {300, 34}, {20, 0});
    bossBlood = &boss;
    bossBar_ = boss.GetComponent<engine::RectTransform>();
    boss.SetActive(false);

    // Boss warning, multi-kill banner and combo, in the layer the kill shake moves.
    engine::GameObject& shake = engine::CreateUIObject(world, "Vibration", root, {0, 0});
    shake.GetComponent<engine::RectTransform>()->Stretch();
    engine::Transform* banners = &shake.transform();
    engine::Image& bossTip = engine::CreateImage(world, "BossTip", banners, "title_ribbon", {520, 120}, {0, 120});
    game::MakeText(&bossTip.transform(), "Text", "BOSS", 60, {400, 90}, {0, 6}, glm::vec4(1.0f, 0.95f, 0.8f, 1.0f));
    game::AddAnimatedGroup(bossTip.gameObject());
    bossTipAnim = &bossTip.gameObject().AddComponent<engine::Animation>(std::initializer_list<std::string>{"BossTip"});
    bossTip.gameObject().SetActive(false);

    engine::Image& kill = engine::CreateImage(world, "KillAnim", banners, "title_ribbon", {560, 130}, {0, -20});
    kill.SetColor(glm::vec4(1.0f, 0.55f, 0.25f, 1.0f));
    killNum = &kill;
    // ShowKillAnim finds this label by its name, so the two must match.
    game::MakeText(&kill.transform(), "KillText", "", 56, {480, 90}, {0, 8}, glm::vec4(1.0f, 0.98f, 0.85f, 1.0f));
    // Plain texts in spite of the list's name; ShowKillAnim's index picks one.
    killSpriteList = {"DOUBLE KILL", "TRIPLE KILL", "MEGA KILL"};
    game::AddAnimatedGroup(kill.gameObject());
    killAnim = &kill.gameObject().AddComponent<engine::Animation>(std::initializer_list<std::string>{"KillAnim"});
    killAnim->SetUpdateMode(engine::AnimationUpdateMode::UnscaledTime);
    kill.gameObject().SetActive(false);

    // The combo sits in the top band between the limit dial and the pause button, off the
    // board; below a notch with the band.
    engine::GameObject& comboArea = engine::CreateUIObject(world, "ComboArea", banners, {0, 0});
    comboArea.GetComponent<engine::RectTransform>()->Stretch();
    // This area has a safe area of its own, as the combo hangs under the shake layer and not under
    // the top band.
    comboArea.AddComponent<engine::SafeArea>();
    engine::GameObject& combo = engine::CreateUIObject(world, "ComboObj", &comboArea.transform(), {96, 110});
    game::Anchor(combo, {1.0f, 1.0f}, {-178, -84});
    comboText = &game::MakeText(&combo.transform(), "ComboText", "0", 52, {96, 60}, {0, 12},
                                glm::vec4(1.0f, 0.85f, 0.2f, 1.0f));
    game::MakeText(&combo.transform(), "ComboLabel", "COMBO", 20, {96, 26}, {0, -30}, glm::vec4(1, 1, 1, 1));
    game::AddAnimatedGroup(combo);
    // StartCombo plays the first clip and ComboTime the second, by these exact names.
    comboAnim = &combo.AddComponent<engine::Animation>(std::initializer_list<std::string>{"ComoIn", "ComoOut"});
    // Real time: a strike's slow motion would hold the pop at its faint, oversized first
    // frames, a ghost digit in the top band.
    comboAnim->SetUpdateMode(engine::AnimationUpdateMode::UnscaledTime);
    comboObj = &combo;
    combo.SetActive(false);

    // The tutorial panel slot, filled by the tutorial.
    engine::Image& teachPanel = engine::CreateImage(world, "Teach", root, "panel_dark", {640, 180});
    game::Anchor(teachPanel.gameObject(), {0.5f, 0.0f}, {0, 200});
    teachPanel.SetColor(glm::vec4(1, 1, 1, 0.8f));
    teach = &teachPanel.gameObject();
    teachPanel.gameObject().SetActive(false);

    // The skill-choice slot: backdrop, card area and its start button.
    engine::Image& back = engine::CreateImage(world, "Bg", root, "shade", {0, 0});
    back.GetComponent<engine::RectTransform>()->Stretch();
    back.SetColor(glm::vec4(0.02f, 0.03f, 0.08f, 0.7f));
    bg = &back.gameObject();
    back.gameObject().SetActive(false);
    engine::GameObject& choose = engine::CreateUIObject(world, "ChooseItem", root, {680, 760}, {0, kChooseItemY});
    game::MakeLabel(&choose.transform(), "Title", Enums::TextKey::CHOOSE_SKILL, 48, {600, 70}, {0, 330},
                    glm::vec4(1.0f, 0.93f, 0.55f, 1.0f));
    chooseItem = &choose;
    BuildChooseItems(choose);
    choose.SetActive(false);
    engine::Button& start =
        game::MakeButton(root, "BtnStart", "btn_green", Enums::TextKey::ClickStart, {360, 110}, {0, -420});
    start.AddListener(click);
    btnStartObj = &start.gameObject();
    start.gameObject().SetActive(false);

    // The screen shake played when an enemy dies (the enemies play "VibrationAnim").
    vibrationAnim = &object.AddComponent<engine::Animation>(std::initializer_list<std::string>{"VibrationAnim"});
    // The bar at the top keeps out of a notch.
    game::KeepTopClearOfNotch(*root);
}

engine::Prefab RunDlg::Template() {
    engine::Prefab prefab;
    prefab.name = "RunDlg";
    // Instances start inactive and stay out of sight until the dialog is shown.
    prefab.active = false;
    prefab.build = [](engine::GameObject& object) {
        auto& dlg = object.AddComponent<RunDlg>();
        // The id is set before Build, so the dialog is already identified while its widgets are
        // created.
        dlg.id = Enums::DlgId::RunDlg;
        dlg.Build(object);
    };
    return prefab;
}
