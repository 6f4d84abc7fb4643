// SPDX-License-Identifier: MIT
#include "run/RunStarter.h"

#include <string>

#include "audio/SoundManager.h"
#include "config/ConfigAssets.h"
#include "config/ConfigManager.h"
#include "config/DatasInfo.h"
#include "config/SkinConfig.h"
#include "config/WeaponConfig.h"
#include "core/AppData.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "run/GroundInfo.h"
#include "run/PlayerControl.h"
#include "run/RunCountDown.h"
#include "run/RunDlg.h"
#include "run/RunReport.h"
#include "run/ScenesInfo.h"
#include "run/bot/RunBot.h"
#include "screens/TopLevelsDlg.h"
#include "ui/UIManager.h"

namespace game {

// Turns a level number into a running game. The static Start checks the range, writes the scene
// and level number into the level controller and the record, then StartRun shows the screens,
// resets hero and HUD and leaves the opening of play to the hero's camera move. The command line
// takes a longer way to the same place: StartLevelFromCommandLine adds a component whose coroutine
// waits five frames, has PrepareRecord lift the tutorial flags and take the par loadout, and then
// calls the static Start. A file-wide counter lets pending() report a start that is still waiting.
bool RunStarter::PrepareRecord(int lvId) {
    if (lvId < 1 || lvId > kMaxLevel) {
        engine::LogError("--level wants a level from 1 to " + std::to_string(kMaxLevel) + ", not " +
                         std::to_string(lvId));
        return false;
    }
    AppData& data = AppData::instance();
    // Below stage 4 ScenesInfo::Init would build a tutorial layout instead of the requested level;
    // a higher stage is kept.
    if (data.teaching < 4) data.teaching = 4;
    if (!data.teachingBool) data.teachingBool = true;
    ApplyParLoadout(lvId);
    return true;
}

bool RunStarter::Start(int lvId) {
    if (lvId < 1 || lvId > kMaxLevel) {
        engine::LogError("no level " + std::to_string(lvId) + " to start: levels run from 1 to " +
                         std::to_string(kMaxLevel));
        return false;
    }
    AppData& data = AppData::instance();
    const int scene = data.SceneOfLevel(lvId);
    // A scene past the end of scenesLevelAll is given 60 levels, the block size LocalLevel counts
    // in.
    const int total = scene < static_cast<int>(data.scenesLevelAll.size())
                          ? data.scenesLevelAll[static_cast<std::size_t>(scene)]
                          : 60;
    if (ScenesInfo* s = ScenesInfo::instance()) {
        // Both take the same scene: Init builds from scenesId, while OutTime4Routine saves the win
        // under themeIndex.
        s->scenesId = s->themeIndex = scene;
        s->allLv = total;
        s->unLockScenes = false;
        s->killNum = s->totaldamage = 0;
    }
    // ScenesInfo::Init derives its layout, limit and enemy rows from this number, so it is in the
    // record before StartRun.
    data.lv_Id = lvId;
    // The banner's map: an end, a marker per level (boss levels marked), an end.
    if (TopLevelsDlg* banner = TopLevelsDlg::instance()) banner->BuildLevelMap(total, data.SceneBossLevels(scene));
    StartRun();
    return true;
}

void RunStarter::ApplyParLoadout(int lvId) {
    // The home screen writes the selected hero's health and weapon's attack, plus what the
    // upgrades add, into the record each time it shows; a run started here skips it, so it
    // takes them the same way from the level's par loadout. The record's upgrade levels,
    // items and choices are the player's and stay as they are: the loadout is counted, the
    // chosen hero and weapon are shown.
    AppData& data = AppData::instance();
    ConfigManager* cm = ConfigManager::instance();
    const game::ConfigAssets& shipped = game::ConfigAssets::SharedLoaded();
    const WeaponConfig& weapons = cm && cm->weaponConfig ? *cm->weaponConfig : shipped.weaponConfig;
    const SkinConfig& skins = cm && cm->SkinConfig ? *cm->SkinConfig : shipped.skinConfig;
    const ParLoadoutInfo* par = shipped.parLoadoutConfig.GetInfo(lvId);
    // These stand when the level has no par row: the record's own hero and weapon at upgrade level
    // 0, which makes both bonuses 0.
    int hero = data.nowPlayerId, weapon = data.weaponId, atkLv = 0, hpLv = 0;
    if (par) {
        hero = par->hero;
        weapon = par->weapon;
        atkLv = par->atkLv;
        hpLv = par->hpLv;
    } else {
        engine::LogWarning("no par loadout for level " + std::to_string(lvId) + " in config/" +
                           ConfigAssets::kParLoadout + ": the record's own hero and weapon play it");
    }
    const DatasInfo& k = DatasInfo::Current();
    // Only the gain over level 0 counts: if UpgradeValue gave 10 at level 0 and 25 at atkLv, the
    // bonus would be 15.
    const int atkBonus =
        DatasInfo::UpgradeValue(k.addAtkNum, k.basicAtk, atkLv) - DatasInfo::UpgradeValue(k.addAtkNum, k.basicAtk, 0);
    const int hpBonus =
        DatasInfo::UpgradeValue(k.addHpNum, k.basicHp, hpLv) - DatasInfo::UpgradeValue(k.addHpNum, k.basicHp, 0);
    // An id the table lacks leaves the record's attack, or its health on the next line, as it was.
    if (const WeaponInInfo* w = weapons.GetInfo(weapon)) data.atk = w->atk + atkBonus;
    if (const SkinInInfo* skin = skins.GetInfo(hero)) data.maxbloodVolume = static_cast<float>(skin->hp + hpBonus);
}

void RunStarter::StartRun() {
    ScenesInfo* s = ScenesInfo::instance();
    const int k = s ? s->scenesId : 0;
    if (SoundManager* sound = SoundManager::instance())
        sound->Play(k == 1 ? Enums::SoundId::BGM02 : k == 2 ? Enums::SoundId::BGM03 : Enums::SoundId::BGM01, true);
    if (DatasInfo* d = DatasInfo::instance()) d->skillChoose = false;
    UIManager* ui = UIManager::instance();
    if (ui) ui->ShowDlg("TopLevelsDlg");
    if (TopLevelsDlg* banner = TopLevelsDlg::instance()) banner->Init(true);
    if (ui) {
        ui->HideLayer("MainLayer");
        ui->ShowDlg("RunDlg");
    }
    RunDlg* hud = RunDlg::instance();
    if (hud) hud->RefreshNowLv();
    PlayerControl* hero = PlayerControl::instance();
    if (hero) {
        hero->Init(false);
        hero->Recovery();
    }
    if (ui) ui->firstBool = false;
    if (hud) hud->Init();
    if (hero) {
        hero->otherHp = hero->otherHpMax = 0.0f;
        hero->DAMAGE_REDUCESlider.SetShown(false);
    }
    if (hud) hud->lvMoneyNum = 0;
    // Captures nothing and looks the hero and the dialog up again, so it does not depend on
    // StartRun's locals if the camera move calls it later.
    auto begin = [] {
        if (PlayerControl* p = PlayerControl::instance(); p && p->uiPlayerCamera) p->uiPlayerCamera->SetActive(false);
        RunDlg* d = RunDlg::instance();
        if (!d) return;
        d->preventBtnBool = false;
        if (AppData::instance().teachingBool && d->runCountDown) d->runCountDown->goTimeBool = true;
        d->StartGame();
    };
    if (hero)
        hero->mCameraMove(begin);
    else
        begin();
}

namespace {
int pendingStarts = 0;
}  // namespace

bool RunStarter::pending() { return pendingStarts > 0; }

void RunStarter::Start() {
    ++pendingStarts;
    StartCoroutine(StartWhenReady());
}

void RunStarter::OnDestroy() {
    // A starter destroyed during its wait gives its count back here. Once StartWhenReady has
    // cleared waiting_ this does nothing, so one start is not subtracted twice.
    if (waiting_) --pendingStarts;
    waiting_ = false;
}

engine::Routine RunStarter::StartWhenReady() {
    waiting_ = true;
    // The interface registers its screens over three frames and then shows the home layer.
    for (int i = 0; i < 5; ++i) co_await engine::NextFrame{};
    // Settled before the run starts, so pending() no longer reports this start while StartRun
    // opens its screens.
    waiting_ = false;
    --pendingStarts;
    if (PrepareRecord(level)) Start(level);
}

ScenesInfo& BuildRunControllers(engine::World& world, engine::GameObject* levelsInfo) {
    engine::GameObject::Create(world, "DatasInfo").AddComponent<DatasInfo>();
    GroundInfo::Build(world);
    auto& scenes = engine::GameObject::Create(world, "ScenesInfo").AddComponent<ScenesInfo>();
    // ScenesInfo::Init logs and returns while this is null, so the root is attached as soon as the
    // controller exists.
    scenes.levelsInfo = levelsInfo;
    RunReport::Register();
    return scenes;
}

bool StartLevelFromCommandLine(engine::World& world, int level, bool autoplay) {
    if (level < 1 || level > RunStarter::kMaxLevel) {
        RunStarter::PrepareRecord(level);  // reports the range
        return false;
    }
    // Raised at once, so the interface's hand-off after its start shows no tutorial.
    AppData& data = AppData::instance();
    if (data.teaching < 4) data.teaching = 4;
    if (!data.teachingBool) data.teachingBool = true;
    engine::GameObject& o = engine::GameObject::Create(world, "RunStarter");
    auto& starter = o.AddComponent<RunStarter>();
    // Set after AddComponent, which is early enough: StartWhenReady reads level only after its
    // five frames.
    starter.level = level;
    starter.autoplay = autoplay;
    if (autoplay) o.AddComponent<RunBot>();
    return true;
}

}  // namespace game
