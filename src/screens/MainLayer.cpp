// SPDX-License-Identifier: MIT
#include "screens/MainLayer.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "config/ConfigAssets.h"
#include "config/ConfigManager.h"
#include "config/DatasInfo.h"
#include "config/SkinConfig.h"
#include "config/WeaponConfig.h"
#include "core/App.h"
#include "core/AppData.h"
#include "core/GameReport.h"
#include "platform/anim/Animation.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuild.h"
#include "run/PlayerControl.h"
#include "run/RewardPlayer.h"
#include "run/RunStarter.h"
#include "screens/EffectItem.h"
#include "screens/HeroItem.h"
#include "screens/SceneItem.h"
#include "screens/SignInDlg.h"
#include "screens/SkinDlg.h"
#include "screens/TipDlg.h"
#include "screens/TopLevelsDlg.h"
#include "screens/WeaponItem.h"
#include "services/SDKControl.h"
#include "ui/RunScreenKit.h"
#include "ui/TopMoney.h"
#include "ui/UIManager.h"
#include "ui/UIPool.h"

namespace {

using Enums::UpType;

// Drives the home screen: equipment tabs, upgrades, settings and the start of a run. OnShow
// refreshes the screen from AppData, and clicks enter at OnBtnListener, which branches on the
// button's name. An upgrade passes through Up (paid) or SkillAd (video) to NowUp, which raises the
// level and has UpLvInit and AtkHpNum recompute costs, labels and run stats. hp, atk and the costs
// in upInfo are derived from AppData and the config tables, so they need a refresh when those
// change. This function holds the reference behind instance().
engine::Ref<MainLayer>& Instance() {
    static engine::Ref<MainLayer> instance;
    return instance;
}

// Prefers the table held by the ConfigManager and falls back to the shared loaded assets, so
// lookups also work when no manager exists. The caller gets a reference and does not own the
// table.
const SkinConfig& Skins() {
    const ConfigManager* cm = ConfigManager::instance();
    return cm && cm->SkinConfig ? *cm->SkinConfig : game::ConfigAssets::SharedLoaded().skinConfig;
}
const WeaponConfig& Weapons() {
    const ConfigManager* cm = ConfigManager::instance();
    return cm && cm->weaponConfig ? *cm->weaponConfig : game::ConfigAssets::SharedLoaded().weaponConfig;
}
constexpr int kUpSparks = 30;

// What the upgrades added over their first level.
int HpBonus(const AppData& data) {
    // The value at level 0 is subtracted, so the basic health drops out and a player without
    // upgrades gets a bonus of exactly 0. The basic part is replaced by the chosen hero's own
    // health in ApplyRunStats.
    const DatasInfo& k = DatasInfo::Current();
    return UpInfo::Value(k.addHpNum, k.basicHp, data.hpLv) - UpInfo::Value(k.addHpNum, k.basicHp, 0);
}
int AtkBonus(const AppData& data) {
    const DatasInfo& k = DatasInfo::Current();
    return UpInfo::Value(k.addAtkNum, k.basicAtk, data.atkLv) - UpInfo::Value(k.addAtkNum, k.basicAtk, 0);
}

int HeroHp(int heroId) {
    // An id that the table does not know counts as 0 health instead of failing.
    const SkinInInfo* info = Skins().GetInfo(heroId);
    return info ? info->hp : 0;
}
int WeaponAtk(int weaponId) {
    const WeaponInInfo* info = Weapons().GetInfo(weaponId);
    return info ? info->atk : 0;
}

// Returns a reference into the save record, so NowUp can raise the level through it. Any type
// other than hp and offLine falls to attack.
int& LevelOf(AppData& data, UpType type) {
    switch (type) {
        case UpType::hp: return data.hpLv;
        case UpType::offLine: return data.offLineLv;
        default: return data.atkLv;
    }
}

const std::string& SpriteAt(const std::vector<std::string>& list, int i) {
    // The empty string is static because the function returns a reference, which must outlive the
    // call. Callers read an empty result as "no sprite".
    static const std::string none;
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : none;
}

// A display of one to four icons, or "xN" from five on.
void ShowCount(ResultAtkHPInfo& info, int n, int& showAtkHpFour) {
    // For n = 3 the flag is 0, so icons 0 to 2 show along with the first display object. For n = 5
    // it is 1, the text reads "x5" and the second display object shows. A count of 0 leaves the
    // icon row empty.
    showAtkHpFour = n < 5 ? 0 : 1;
    if (showAtkHpFour == 0)
        for (std::size_t i = 0; i < info.atkHpFourList.size(); ++i)
            game::SetShown(info.atkHpFourList[i], static_cast<int>(i) <= n - 1);
    game::SetText(info.atkHpMoreText, "x" + std::to_string(n));
    for (std::size_t i = 0; i < info.atkHpobjList.size(); ++i)
        game::SetShown(info.atkHpobjList[i], static_cast<int>(i) == showAtkHpFour);
}

}  // namespace

// Gives null when no layer is current, so callers have to test the result.
MainLayer* MainLayer::instance() { return Instance().Get(); }

MainLayer::~MainLayer() = default;

void MainLayer::Awake() {
    Instance() = this;
    // The report callback captures this, so the handle is kept for OnDestroy to unregister before
    // the layer goes away.
    reportHandle_ = game::GameReport::Register("home", [this] { return LayoutReport(); });
}

void MainLayer::Start() {
    StartCoroutine(LayoutForScreen());
    // The sign-in calendar rolls over to today.
    if (DatasInfo* d = DatasInfo::instance()) d->TimeInfo(false);
}

void MainLayer::OnDestroy() {
    if (reportHandle_ >= 0) game::GameReport::Unregister(reportHandle_);
    reportHandle_ = -1;
    // PopValue creates these sequences with auto-kill off, so they do not go away by finishing and
    // are ended here.
    mAtkSequence.Kill();
    mHpSequence.Kill();
    mOffLineSequence.Kill();
    // Clears the shared reference only if it still points to this layer; another layer may have
    // taken the place in the meantime.
    if (Instance().Get() == this) {
        Instance() = engine::Ref<MainLayer>();
    }
}

engine::Routine MainLayer::LayoutForScreen() {
    // App is read only after one frame has passed. On screens not marked long, or without a scroll
    // view, the built layout stays as it is.
    co_await engine::NextFrame{};
    const App* app = App::instance();
    if (!app || !app->longScreen || !scrollView) co_return;
    if (auto* rect = scrollView->GetComponent<engine::RectTransform>()) {
        rect->SetSizeDelta(longV2);
        rect->SetAnchoredPosition({longV3.x, longV3.y});
    }
}

void MainLayer::OnShow(const nlohmann::json& obj) {
    AppData& data = AppData::instance();
    UIManager* ui = UIManager::instance();
    // The upgrade glow may still be visible from the last visit, as its hiding depends on a
    // coroutine that waits for the clip.
    if (upInfo.upAnim) game::SetShown(&upInfo.upAnim->gameObject(), false);
    unLockSceneIng = false;
    if (ui) ui->ShowRewardPlayer(true);
    LayOut();
    // Paired with FramePreview(false) in OnHide, which gives the camera its earlier view back.
    FramePreview(true);
    AtkHpNum();
    ShowHeroEffectList(0);
    BaseLayer::OnShow(obj);
    // The settings panel is taken as closed; no clip plays.
    setAnimName = "SetAnimHide";
    if (setAnim) {
        setAnim->Stop();
        if (engine::Transform* panel = setAnim->transform().Find("SetPanel"))
            game::SetShown(&panel->gameObject(), false);
    }
    if (ui) ui->HideDlg<TopLevelsDlg>();
    HeroItemInit();
    SceneItemInit();
    EffectItemInit();
    WeaponItemInit();
    if (SoundManager* sound = SoundManager::instance()) sound->Play(Enums::SoundId::BGMMain, true);
    if (RewardPlayer* preview = RewardPlayer::instance()) {
        // Puts the preview back on the equipped hero and weapon, whatever was being looked at when
        // the screen was left.
        preview->Init(data.nowPlayerId, true);
        preview->ShowType(0);
        preview->ShowWeapon(data.weaponId);
    }
    ShowUpAndBuy(Enums::MainBtnType::up);
    if (UIPool* pool = UIPool::instance()) pool->RestoreAll();
    // A try lasts one run: coming home ends it.
    if (data.useTryBool && data.tryType != Enums::TryType::No) data.tryType = Enums::TryType::No;
    SetType();
    // From here on OnMoneyRefreshed may switch the upgrade buttons. UpLvInit comes before
    // RefreshMoney so that the comparison uses the costs of the present levels.
    followMoney_ = true;
    UpLvInit();
    if (TopMoney* money = TopMoney::instance()) money->RefreshMoney();
}

void MainLayer::OnHide(const std::function<void()>& callback) {
    // The preview draws above everything; it leaves with the home screen.
    if (UIManager* ui = UIManager::instance()) ui->ShowRewardPlayer(false);
    FramePreview(false);
    followMoney_ = false;
    BaseLayer::OnHide(callback);
}

void MainLayer::OnMoneyRefreshed() {
    if (!followMoney_) return;  // laid out first, with the costs of the levels
    const double money = AppData::instance().moneyNum;
    // Entry 0 is shown when the money suffices and entry 1 when it falls short. With a cost of
    // 200, holding 200 gives 0 and holding 199 gives 1.
    ShowUpBtnType(UpType::atk, money < upInfo.upAtkMoney ? 1 : 0);
    ShowUpBtnType(UpType::hp, money < upInfo.upHpMoney ? 1 : 0);
    ShowUpBtnType(UpType::offLine, money < upInfo.upOffLineMoney ? 1 : 0);
}

void MainLayer::FramePreview(bool home) {
    RewardPlayer* preview = RewardPlayer::instance();
    engine::Camera* camera = preview ? preview->camera : nullptr;
    if (!camera) return;
    // The camera's own view is saved only on the first of several calls with true. Without
    // previewFramed_, a repeated call would save the home view as the original, and leaving the
    // screen could no longer restore it.
    if (home && !previewFramed_) {
        previewRect_ = camera->rect;
        previewFov_ = camera->fieldOfView;
        camera->rect = homePreview_;
        camera->fieldOfView = homeFov_;
        previewFramed_ = true;
    } else if (!home && previewFramed_) {
        camera->rect = previewRect_;
        camera->fieldOfView = previewFov_;
        previewFramed_ = false;
    }
}

namespace {

template <class Item>
void InitAll(const std::vector<Item*>& list) {
    for (Item* item : list)
        if (item) item->Init();
}

template <class Item>
void FrameOnly(const std::vector<Item*>& list, int index) {
    // Shows the selection frame on the item whose own index field matches, not on the position in
    // the list. An index that no item carries clears the frames.
    for (Item* item : list)
        if (item) game::SetShown(item->lockSelect, item->index == index);
}

}  // namespace

void MainLayer::HeroItemInit() { InitAll(heroEffectInfo.heroItemList); }
void MainLayer::WeaponItemInit() { InitAll(heroEffectInfo.weaponItemList); }
void MainLayer::EffectItemInit() { InitAll(heroEffectInfo.effectItemList); }
void MainLayer::HeroItemLockSelect(int index) { FrameOnly(heroEffectInfo.heroItemList, index); }
void MainLayer::WeaponItemLockSelect(int index) { FrameOnly(heroEffectInfo.weaponItemList, index); }
void MainLayer::EffectItemLockSelect(int index) { FrameOnly(heroEffectInfo.effectItemList, index); }

// Expects 0 for hero, 1 for weapon and 2 for effect. The panel with that position is shown, and
// its tab gets the selected background.
void MainLayer::ShowHeroEffectList(int tab) {
    HeroEffectInfo& info = heroEffectInfo;
    for (std::size_t i = 0; i < info.heroEffectList.size(); ++i)
        game::SetShown(info.heroEffectList[i], static_cast<int>(i) == tab);
    // The order here must match the panels in heroEffectList, because one tab number selects from
    // both; the effect tab's button is tailBtn.
    engine::Image* tabs[] = {info.heroBtn, info.weaponBtn, info.tailBtn};
    for (int i = 0; i < 3; ++i) {
        const std::size_t pick = i == tab ? 0 : 1;
        if (tabs[i] && pick < info.btnBg1.size()) tabs[i]->SetSprite(info.btnBg1[pick]);
    }
}

void MainLayer::SceneItemInit() {
    for (SceneItem* item : sceneItemList)
        if (item) item->Init();
}

void MainLayer::ShowTip(const std::string& text) {
    UIManager* ui = UIManager::instance();
    // Without a UIManager nothing is shown and str keeps its old text.
    if (!ui) return;
    // The tip closes itself; a second tip replaces the first and gets its full time.
    ui->ShowDlg("TipDlg", nlohmann::json{{"_text", text}});
    if (MainLayer* home = instance()) home->str = text;
}

void MainLayer::OnBtnListener(engine::GameObject& button) {
    if (SoundManager* sound = SoundManager::instance()) sound->Play(Enums::SoundId::UIBtn);
    // The object names are the contract with the layout: a renamed button still plays the click
    // sound but no longer triggers its action.
    const std::string& name = button.name();
    UIManager* ui = UIManager::instance();
    AppData& data = AppData::instance();
    RewardPlayer* preview = RewardPlayer::instance();
    if (name == "StarBtn") {
        StartRun();
    } else if (name == "HeroBtn") {
        // Changing tabs returns the pills, preview and selection frames to what is equipped, so an
        // item that was only being looked at does not stay on display.
        RefreshAtkHp(data.nowPlayerId, data.weaponId);
        // 99 serves as an index meant to match no item, which removes the frame from the whole
        // list.
        HeroItemLockSelect(99);
        if (preview) {
            preview->ShowWeapon(data.weaponId);
            preview->ShowType(0);
            preview->Init(data.nowPlayerId, true);
        }
        ShowHeroEffectList(0);
        // Swaps a buy button left by an item on the earlier tab for the upgrade buttons.
        ShowUpAndBuy(Enums::MainBtnType::up);
    } else if (name == "WeaponBtn") {
        RefreshAtkHp(data.nowPlayerId, data.weaponId);
        WeaponItemLockSelect(99);
        if (preview) {
            preview->Init(data.nowPlayerId, true);
            preview->ShowWeapon(data.weaponId);
            preview->ShowType(0);
        }
        ShowHeroEffectList(1);
        ShowUpAndBuy(Enums::MainBtnType::up);
    } else if (name == "EffectBtn") {
        RefreshAtkHp(data.nowPlayerId, data.weaponId);
        EffectItemLockSelect(99);
        if (preview) {
            preview->ShowWeapon(data.weaponId);
            preview->ShowTrialList(data.tailId);
            // The effect tab is the one that asks for type 1 and passes false to Init; the hero
            // and weapon tabs use type 0 and true.
            preview->ShowType(1);
            preview->Init(data.nowPlayerId, false);
        }
        ShowHeroEffectList(2);
        ShowUpAndBuy(Enums::MainBtnType::up);
    } else if (name == "AddAtkBtn") {
        Up(UpType::atk);
    } else if (name == "AddHPBtn") {
        Up(UpType::hp);
    } else if (name == "AddOffLineBtn") {
        Up(UpType::offLine);
    } else if (name == "AtkNo") {
        SkillAd(UpType::atk);
    } else if (name == "HpNo") {
        SkillAd(UpType::hp);
    } else if (name == "OffLineNo") {
        SkillAd(UpType::offLine);
    } else if (name == "BuyBtn") {
        // Runs the action most recently stored by BuyAct. It is not cleared afterwards, so another
        // press runs it again until a different one is stored.
        if (buyAct) {
            buyAct();
        } else {
            engine::LogInfo("空...");
        }
    } else if (name == "SkinBtn") {
        if (ui) ui->ShowDlg<SkinDlg>(nlohmann::json{{"signIn", false}});
    } else if (name == "SignInBtn") {
        if (ui) ui->ShowDlg<SignInDlg>();
    } else if (name == "SetBtn") {
        // Brings the on and off pictures up to date before the panel slides in or out.
        SetType();
        setAnimName = setAnimName == "SetAnimHide" ? "SetAnimShow" : "SetAnimHide";
        if (setAnim) {
            setAnim->Stop();
            setAnim->Play(setAnimName);
        }
    } else if (name == "SoundBtn") {
        ToggleSound();
    } else if (name == "VibrationBtn") {
        // The SoundManager makes the change when there is one; the record is written directly only
        // as a substitute. SetType then redraws from the record.
        if (SoundManager* sound = SoundManager::instance()) {
            sound->SetIsVibrationOn(!data.isVibration);
        } else {
            data.isVibration = !data.isVibration;
        }
        SetType();
    } else if (name == "ExitGameBtn") {
        // Leaving is asked once more: a stray tap in the settings must not end the game.
        if (ui) ui->ShowDlg("ExitDlg");
    }
}

void MainLayer::ToggleSound() {
    AppData& data = AppData::instance();
    SoundManager* sound = SoundManager::instance();
    if (data.isEffectOn) {
        data.isEffectOn = false;
        // On this branch the flag is cleared before the music is paused; on the other the music
        // resumes before the flag is set.
        if (sound) sound->PauseMusic();
    } else {
        if (sound) sound->UnPauseMusic();
        data.isEffectOn = true;
    }
    // One switch drives both.
    data.isMusicOn = data.isEffectOn;
    SetType();
}

void MainLayer::SetType() {
    const AppData& data = AppData::instance();
    // Entry 0 stands for on and the others for off. With the switch off, i = 0 compares true with
    // false and is hidden, while i = 1 compares false with false and is shown.
    for (std::size_t i = 0; i < soundType.size(); ++i) game::SetShown(soundType[i], (i == 0) == data.isEffectOn);
    for (std::size_t i = 0; i < vibrationType.size(); ++i)
        game::SetShown(vibrationType[i], (i == 0) == data.isVibration);
}

void MainLayer::StartRun() {
    // The save's current level, started as a card starts one.
    game::RunStarter::Start(AppData::instance().lv_Id);
}

void MainLayer::ShowUpAndBuy(Enums::MainBtnType type) {
    // The enum's numeric value is used as the list position, so the order of upAndBuyInfo must
    // follow MainBtnType.
    for (std::size_t i = 0; i < upAndBuyInfo.size(); ++i)
        game::SetShown(upAndBuyInfo[i], static_cast<int>(i) == static_cast<int>(type));
}

void MainLayer::BuyAct(std::function<void()> _act, Enums::BuyBtnType _buyBtnType, const std::string& _buyNum,
                       const std::string& _signDay) {
    // Replaces the action of the previous item, so "BuyBtn" acts for the item that called last.
    // Only the label belonging to the chosen button type is rewritten, and the buy area then takes
    // the place of the upgrade buttons.
    buyAct = std::move(_act);
    for (std::size_t i = 0; i < buyType.size(); ++i)
        game::SetShown(buyType[i], static_cast<int>(i) == static_cast<int>(_buyBtnType));
    if (_buyBtnType == Enums::BuyBtnType::buy) game::SetText(buyNum, _buyNum);
    if (_buyBtnType == Enums::BuyBtnType::signIn) game::SetText(signDay, _signDay);
    ShowUpAndBuy(Enums::MainBtnType::buy);
}

void MainLayer::RefreshAtkHp(int heroId, int weaponId) {
    // The pills show what a run gets: the choice plus the upgrades bought.
    const AppData& data = AppData::instance();
    // Both calls write the same member, so after this method showAtkHpFour describes the attack
    // pill. Each call finishes using the value before the next one starts.
    ShowCount(hpInfo, HeroHp(heroId) + HpBonus(data), showAtkHpFour);
    ShowCount(atkInfo, WeaponAtk(weaponId) + AtkBonus(data), showAtkHpFour);
    if (const UIManager* ui = UIManager::instance()) {
        // An id without a sprite name leaves the previous icon in place instead of setting an
        // empty one.
        if (heroIcon && !SpriteAt(ui->heroList, heroId).empty()) heroIcon->SetSprite(SpriteAt(ui->heroList, heroId));
        if (weaponIcon && !SpriteAt(ui->weaponIcon, weaponId).empty())
            weaponIcon->SetSprite(SpriteAt(ui->weaponIcon, weaponId));
    }
}

void MainLayer::AtkHpNum() {
    AppData& data = AppData::instance();
    // hp and atk hold the bare figures of hero and weapon and must be set before ApplyRunStats,
    // which reads them. A hero with 3 health and a bonus of 2 puts 3 into the record here and 5 at
    // the end.
    hp = HeroHp(data.nowPlayerId);
    data.maxbloodVolume = static_cast<float>(hp);
    atk = WeaponAtk(data.weaponId);
    data.atk = atk;
    RefreshAtkHp(data.nowPlayerId, data.weaponId);
    ApplyRunStats();
}

void MainLayer::ApplyRunStats() {
    // The run takes the selected hero's health and weapon's attack plus what the upgrades
    // added over their first level, so that both the choice and the upgrades count.
    AppData& data = AppData::instance();
    data.maxbloodVolume = static_cast<float>(hp + HpBonus(data));
    data.atk = atk + AtkBonus(data);
    // The hero object keeps its own copies of both stats, so they are written again here; when
    // there is no hero, the record alone carries them.
    if (PlayerControl* hero = PlayerControl::instance()) {
        hero->bloodVolume = data.maxbloodVolume;
        hero->attackNum = static_cast<float>(data.atk);
    }
}

void MainLayer::NoMoney() {
    str = game::IsEnglish() ? "currency shortage!" : "金钱不足!";
    ShowTip(str);
}

void MainLayer::ShowUpBtnType(Enums::UpType type, int showId) {
    // The conditional covers hp and offLine by name and treats other types as attack, the same
    // fallback as in LevelOf.
    const std::vector<engine::GameObject*>& list = type == UpType::hp        ? upInfo.upHpBtnList
                                                   : type == UpType::offLine ? upInfo.upOffLineBtnList
                                                                             : upInfo.upAtkBtnList;
    for (std::size_t i = 0; i < list.size(); ++i) game::SetShown(list[i], static_cast<int>(i) == showId);
}

void MainLayer::Up(Enums::UpType type) {
    AppData& data = AppData::instance();
    // The price is copied into needMoneyNum because NowUp charges that member, and upLv records
    // the starting level for the statistics event. Both have to be set before NowUp runs.
    needMoneyNum = type == UpType::hp        ? upInfo.upHpMoney
                   : type == UpType::offLine ? upInfo.upOffLineMoney
                                             : upInfo.upAtkMoney;
    upLv = LevelOf(data, type);
    // Holding exactly the price is enough; the upgrade then leaves a balance of 0.
    if (data.moneyNum < needMoneyNum) {
        NoMoney();
        return;
    }
    NowUp(type, true);
}

void MainLayer::SkillAd(Enums::UpType type) {
    // The level the upgrade starts from, for its statistics event.
    upLv = LevelOf(AppData::instance(), type);
    // The answer may come after the layer is gone, so the callback goes through a Ref. Only a
    // watched video gives the upgrade, and false tells NowUp to charge nothing.
    engine::Ref<MainLayer> self(this);
    SDKControl::Instance()->ShowVideoAd(game::AdPlacement::Effect, [self, type](bool watched) {
        if (MainLayer* home = self.Get(); home && watched) home->NowUp(type, false);
    });
}

void MainLayer::NowUp(Enums::UpType type, bool money) {
    AppData& data = AppData::instance();
    using Upgrade = game::StatisticsEvent::Upgrade;
    const Upgrade kind = type == UpType::hp ? Upgrade::hp : type == UpType::offLine ? Upgrade::offLine : Upgrade::atk;
    // Sent with upLv, the level before the increase, so Up or SkillAd must have set it for this
    // very type.
    SDKControl::Instance()->DoStatisticsEvent(game::StatisticsEvent::UpgradeTaken(kind, upLv));
    if (SoundManager* sound = SoundManager::instance()) sound->Play(Enums::SoundId::LV_up);
    if (upInfo.upAnim) {
        // The glow bursts over the column of the upgrade just bought.
        const int column = type == UpType::hp ? 1 : type == UpType::offLine ? 2 : 0;
        engine::Transform& glowAt = upInfo.upAnim->transform();
        // Puts the glow at x = -230 for attack, 0 for health and 230 for offLine, and keeps its
        // height.
        glowAt.SetLocalPosition({-230.0f + 230.0f * static_cast<float>(column), glowAt.localPosition().y, 0.0f});
        game::SetShown(&upInfo.upAnim->gameObject(), true);
        // Stopped first so that a second upgrade during the burst starts the clip again from its
        // beginning.
        upInfo.upAnim->Stop();
        upInfo.upAnim->Play("MainGuang");
        // The hiding callback runs after the clip and therefore checks through a Ref that the glow
        // still exists.
        engine::Ref<engine::Animation> glow(upInfo.upAnim);
        StartCoroutine(UIManager::AnimListener(upInfo.upAnim, "MainGuang", [glow] {
            if (engine::Animation* a = glow.Get()) game::SetShown(&a->gameObject(), false);
        }));
    }
    // The hero cheers, and sparks rise round it on the preview.
    if (RewardPlayer* preview = RewardPlayer::instance()) {
        preview->PlayAnim();
        if (preview->upEff) preview->upEff->Emit(kUpSparks);
    }
    // Level and money change before the refresh calls. UpLvInit finds the gained level by
    // comparing it with the one it last saw, and chooses the buttons by the money that is left.
    LevelOf(data, type) += 1;
    if (money) data.moneyNum -= needMoneyNum;
    UpLvInit();
    // UpLvInit already updates the run stats but not the pills, so this call is needed to redraw
    // them with the new bonus.
    AtkHpNum();
    if (TopMoney* top = TopMoney::instance()) top->RefreshMoney();
}

// Makes a label swell and shrink while its number counts up, using a scale tween and a separate
// sequence for the text. The caller passes the sequence that belongs to this label, so a later pop
// can stop the earlier count.
void MainLayer::PopValue(engine::Text* text, engine::Sequence& sequence, int from, int to, const char* prefix) {
    if (!text) return;
    engine::Ref<engine::Text> label(text);
    engine::Transform& t = text->transform();
    const glm::vec3 rest = natural;
    engine::Ref<engine::Transform> target(&t);
    // Grows to big in 0.1 s and then returns to natural in another 0.1 s. The end size is the
    // fixed natural scale, not the label's current one, so pops that overlap do not add up.
    engine::ScaleTo(t, big, 0.1f).OnComplete([target, rest] {
        if (engine::Transform* tr = target.Get()) engine::ScaleTo(*tr, rest, 0.1f);
    });
    // Ends a count still running on this label; otherwise both would write the text in turn.
    sequence.Kill();
    // Copied into a string because the tween callback runs after this method has returned.
    const std::string pre = prefix;
    sequence = engine::Sequence::Create();
    // Values between the ends are rounded down: counting from 10 to 12, a step at 11.6 shows 11,
    // and 12 appears only when the end is reached.
    sequence
        .Append(engine::FloatTo(static_cast<float>(from), static_cast<float>(to), 0.15f,
                                [label, pre](float v) {
                                    if (engine::Text* l = label.Get())
                                        l->SetText(pre + std::to_string(static_cast<int>(std::floor(v))));
                                }))
        .SetAutoKill(false);
}

void MainLayer::UpLvInit() {
    AppData& data = AppData::instance();
    const DatasInfo& k = DatasInfo::Current();
    // The three upgrades share the basic price basicUp, and each cost depends only on its own
    // level.
    upInfo.upAtkMoney = UpInfo::Cost(k.basicUp, data.atkLv);
    upInfo.upHpMoney = UpInfo::Cost(k.basicUp, data.hpLv);
    upInfo.upOffLineMoney = UpInfo::Cost(k.basicUp, data.offLineLv);
    game::SetText(upInfo.upAtkMoneyText, std::to_string(upInfo.upAtkMoney));
    game::SetText(upInfo.upHpMoneyText, std::to_string(upInfo.upHpMoney));
    game::SetText(upInfo.upOffLineMoneyText, std::to_string(upInfo.upOffLineMoney));
    ShowUpBtnType(UpType::atk, data.moneyNum < upInfo.upAtkMoney ? 1 : 0);
    ShowUpBtnType(UpType::hp, data.moneyNum < upInfo.upHpMoney ? 1 : 0);
    ShowUpBtnType(UpType::offLine, data.moneyNum < upInfo.upOffLineMoney ? 1 : 0);

    // The now figures are the values at the present level, and the add figures are the gains shown
    // beside attack and health. They use the basic values from the config, not the equipped hero
    // or weapon.
    nowAtkNum = UpInfo::Value(k.addAtkNum, k.basicAtk, data.atkLv);
    addAtkNum = UpInfo::Gain(k.addAtkNum, k.basicAtk, data.atkLv);
    nowHpNum = UpInfo::Value(k.addHpNum, k.basicHp, data.hpLv);
    addHpNum = UpInfo::Gain(k.addHpNum, k.basicHp, data.hpLv);
    nowOffLineNum = UpInfo::Value(k.addOffLineNum, k.basicOffLine, data.offLineLv);
    addOffLineNum = UpInfo::Gain(k.addOffLineNum, k.basicOffLine, data.offLineLv);

    game::SetText(upInfo.nowAtk, std::to_string(nowAtkNum));
    game::SetText(upInfo.addAtk, "+" + std::to_string(addAtkNum));
    game::SetText(upInfo.nowHp, std::to_string(nowHpNum));
    game::SetText(upInfo.addHp, "+" + std::to_string(addHpNum));
    game::SetText(upInfo.nowOffLine, "+" + std::to_string(nowOffLineNum));
    // A level gained since the last refresh pops and counts up to the new value.
    if (data.atkLv != upInfo._atkLv)
        PopValue(upInfo.nowAtk, mAtkSequence, nowAtkNum - UpInfo::Gain(k.addAtkNum, k.basicAtk, data.atkLv - 1),
                 nowAtkNum, "");
    // The count starts one gain below the new value, taken at the level before. If that gain is 2
    // and the new value 14, the label runs from 12 to 14. The plain text set above already shows
    // the final figure when no level changed.
    if (data.hpLv != upInfo._hpLv)
        PopValue(upInfo.nowHp, mHpSequence, nowHpNum - UpInfo::Gain(k.addHpNum, k.basicHp, data.hpLv - 1), nowHpNum,
                 "");
    if (data.offLineLv != upInfo._offLineLv)
        PopValue(upInfo.nowOffLine, mOffLineSequence,
                 nowOffLineNum - UpInfo::Gain(k.addOffLineNum, k.basicOffLine, data.offLineLv - 1), nowOffLineNum, "+");
    // Read again from the equipped items so that ApplyRunStats adds the bonuses to current base
    // figures.
    hp = HeroHp(data.nowPlayerId);
    atk = WeaponAtk(data.weaponId);
    ApplyRunStats();
    // Stored only after the comparisons above, which need the levels of the previous refresh.
    // Without this step each later refresh would pop the labels again.
    upInfo._atkLv = data.atkLv;
    upInfo._hpLv = data.hpLv;
    upInfo._offLineLv = data.offLineLv;
}

engine::Prefab MainLayer::Template() {
    engine::Prefab prefab;
    prefab.name = "MainLayer";
    prefab.active = false;
    prefab.build = [](engine::GameObject& object) {
        auto& layer = object.AddComponent<MainLayer>();
        layer.id = Enums::LayerId::MainLayer;
        // Set during the build as well as in Awake, so instance() already finds the layer while
        // Build runs and while the object is still hidden.
        Instance() = &layer;
        layer.Build(object);
    };
    return prefab;
}
