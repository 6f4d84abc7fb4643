// SPDX-License-Identifier: MIT
#include "screens/UnlockItem.h"

#include <nlohmann/json.hpp>

#include "audio/SoundManager.h"
#include "config/ConfigAssets.h"
#include "config/ConfigManager.h"
#include "config/SignInCalendar.h"
#include "config/SkinConfig.h"
#include "config/TailConfig.h"
#include "config/WeaponConfig.h"
#include "core/AppData.h"
#include "platform/anim/Animation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuild.h"
#include "run/PlayerControl.h"
#include "run/RewardPlayer.h"
#include "screens/MainLayer.h"
#include "services/SDKControl.h"
#include "ui/RunScreenKit.h"
#include "ui/TopMoney.h"
#include "ui/UIManager.h"

namespace game {

namespace {

// The hero in the scene puts on what was just equipped.
void ShowHeroObj() {
    // Call it after SetEquipped, as the callers here do. Without a hero in the scene nothing is
    // redrawn, but the equipped id in AppData stands.
    if (PlayerControl* hero = PlayerControl::instance()) hero->ShowPlayerObj();
}

int SignInKind(UnlockItem::Kind kind) {
    switch (kind) {
        case UnlockItem::Kind::Hero: return SignInCalendar::Hero;
        case UnlockItem::Kind::Weapon: return SignInCalendar::Weapon;
        case UnlockItem::Kind::Effect: return SignInCalendar::Effect;
    }
    // Reached only by a value outside the enum, since the switch covers the three kinds.
    return SignInCalendar::Money;
}

// What the item needs from its config record. Type 1 is granted by the sign-in calendar, 2 is
// bought for `price`, 3 is tried through an ad; 0 stands for a missing record as well and brings
// no offer.
struct Record {
    int type = 0;
    int price = 0;
};

// Reads the manager's table when it is loaded and the shipped one otherwise, so items can be set
// up without a manager. An index without a record gives type 0 and price 0.
Record RecordOf(UnlockItem::Kind kind, int index) {
    const ConfigManager* cm = ConfigManager::instance();
    const ConfigAssets& shipped = ConfigAssets::SharedLoaded();
    switch (kind) {
        case UnlockItem::Kind::Hero: {
            const SkinConfig& c = cm && cm->SkinConfig ? *cm->SkinConfig : shipped.skinConfig;
            if (const SkinInInfo* r = c.GetInfo(index)) return {r->type, r->price};
            break;
        }
        case UnlockItem::Kind::Weapon: {
            const WeaponConfig& c = cm && cm->weaponConfig ? *cm->weaponConfig : shipped.weaponConfig;
            if (const WeaponInInfo* r = c.GetInfo(index)) return {r->type, r->price};
            break;
        }
        case UnlockItem::Kind::Effect: {
            const TailConfig& c = cm && cm->tailConfig ? *cm->tailConfig : shipped.tailConfig;
            if (const TailInInfo* r = c.GetInfo(index)) return {r->type, r->price};
            break;
        }
    }
    return {};
}

// Hands out the list itself, not a copy, because Grant grows it and writes to it.
std::vector<bool>& OwnershipList(AppData& data, UnlockItem::Kind kind) {
    switch (kind) {
        case UnlockItem::Kind::Weapon: return data.unLockWeaponBool;
        case UnlockItem::Kind::Effect: return data.unLockTailBool;
        default: return data.lockPlayerBool;
    }
}

void ShowTail() {
    if (PlayerControl* hero = PlayerControl::instance()) hero->ShowTail();
}

}  // namespace

AppData& UnlockItem::ThisAppData() {
    // Looked up on first use and kept, so the other methods can call this freely.
    if (!_thisAppData) _thisAppData = &AppData::instance();
    return *_thisAppData;
}

bool UnlockItem::Owned() {
    const std::vector<bool>& list = OwnershipList(ThisAppData(), kind());
    // A negative index, or one past the end of the list, counts as locked: with 3 saved entries,
    // index 5 isn't owned until Grant extends the list.
    return index >= 0 && index < static_cast<int>(list.size()) && list[static_cast<std::size_t>(index)];
}

int UnlockItem::Equipped() {
    const AppData& data = ThisAppData();
    switch (kind()) {
        case Kind::Weapon: return data.weaponId;
        case Kind::Effect: return data.tailId;
        default: return data.nowPlayerId;
    }
}

// Changes AppData only. The caller has to redraw the hero and the list afterwards, or they keep
// showing the former choice.
void UnlockItem::SetEquipped(int id) {
    AppData& data = ThisAppData();
    switch (kind()) {
        case Kind::Weapon: data.weaponId = id; break;
        case Kind::Effect: data.tailId = id; break;
        default: data.nowPlayerId = id; break;
    }
}

// Together with `index` this names the item on trial: ActAd stores the pair and BtnClick compares
// against it.
Enums::TryType UnlockItem::TryKind() const {
    switch (kind()) {
        case Kind::Weapon: return Enums::TryType::Weapon;
        case Kind::Effect: return Enums::TryType::Effect;
        default: return Enums::TryType::Hero;
    }
}

void UnlockItem::OnEnable() {
    // Lifts the guard ActBuy sets against a second payment; no other method here resets it.
    lockBool2 = false;
    SetShown(unLockEff, false);
}

// Refreshes the home screen's whole list of this kind, not just this item, because equipping one
// item takes the mark off another. Does nothing without a home screen.
void UnlockItem::RefreshList() {
    MainLayer* home = MainLayer::instance();
    if (!home) return;
    switch (kind()) {
        case Kind::Weapon: home->WeaponItemInit(); break;
        case Kind::Effect: home->EffectItemInit(); break;
        default: home->HeroItemInit(); break;
    }
}

// Shows the item on the preview figure without equipping it, so it serves locked items too.
void UnlockItem::Preview() {
    RewardPlayer* preview = RewardPlayer::instance();
    if (!preview) return;
    switch (kind()) {
        case Kind::Hero:
            preview->Init(index, true);
            preview->PlayAnim();
            break;
        case Kind::Weapon: preview->ShowWeapon(index); break;
        case Kind::Effect: preview->ShowTrialList(index); break;
    }
}

// Redraws the item from its record and the player's data. It grants and equips nothing, so it can
// be repeated after each change; `index` must be set first, as the record, the ownership and the
// equipped mark are all looked up by it.
void UnlockItem::Init() {
    const Record record = RecordOf(kind(), index);
    type = record.type;
    lockBool = Owned();
    // An owned item shows no way to obtain it any more.
    if (type != 0)
        for (std::size_t i = 0; i < objType.size(); ++i)
            SetShown(objType[i], !lockBool && type == static_cast<int>(i) + 1);
    // Only sign-in items carry a day; the caption is also what BtnClick passes to the home
    // screen's button.
    if (type == 1) SetText(signDay, SignInCalendar::DayCaptionOf(SignInKind(kind()), index));
    SetShown(select, false);
    // Effects take the price whatever their type; heroes and weapons only when they are bought,
    // otherwise `price` keeps its former value.
    if (kind() == Kind::Effect || type == 2) price = record.price;
    if (type == 2) SetText(buyNum, std::to_string(price));
    lockBool = Owned();
    const bool equipped = Equipped() == index;
    SetShown(lockObj, !lockBool);
    // The mark was hidden above, so it comes back only for an item that is both owned and
    // equipped.
    if (lockBool && equipped) SetShown(select, true);
    if (const MainLayer* home = MainLayer::instance(); home && bg) {
        const auto& sprites = home->heroEffectInfo.btnBg2;
        // Sprite 0 is for the equipped item, 1 for the others. If the list is too short, the
        // background stays as it is.
        const std::size_t pick = equipped ? 0 : 1;
        if (pick < sprites.size()) bg->SetSprite(sprites[pick]);
    }
    // Each refresh takes the frame off again, so a locked item has to be framed after the refresh.
    SetShown(lockSelect, false);
}

void UnlockItem::BtnClick() {
    AppData& data = ThisAppData();
    MainLayer* home = MainLayer::instance();
    // The numbers combine the pressed item with what is worn in the other slot: hero 2 pressed
    // with weapon 4 equipped asks for (2, 4), while weapon 5 pressed with hero 2 in use asks for
    // (2, 5).
    if (kind() == Kind::Hero && home) home->RefreshAtkHp(index, data.weaponId);
    if (SoundManager* sound = SoundManager::instance()) sound->Play(Enums::SoundId::UIBtn);
    if (kind() == Kind::Weapon && home) home->RefreshAtkHp(data.nowPlayerId, index);

    // An owned item is put on straight away. In each case SetEquipped comes before the hero or
    // tail is shown and before RefreshList, since a refresh compares the equipped id with each
    // item's index to place the mark.
    if (Owned()) {
        if (home) home->ShowUpAndBuy(Enums::MainBtnType::up);
        switch (kind()) {
            case Kind::Hero:
                SetEquipped(index);
                ShowHeroObj();
                RefreshList();
                Preview();
                if (home) home->AtkHpNum();
                break;
            case Kind::Weapon:
                Preview();
                SetEquipped(index);
                ShowHeroObj();
                RefreshList();
                if (home) home->AtkHpNum();
                break;
            case Kind::Effect:
                Preview();
                SetEquipped(index);
                ShowTail();
                RefreshList();
                break;
        }
        return;
    }

    // Locked: preview it, frame it and offer it.
    if (kind() == Kind::Weapon) RefreshList();
    // A locked item is only previewed; the equipped id stays as it was, so nothing has to be
    // undone if the player doesn't take the offer.
    Preview();
    if (home) {
        switch (kind()) {
            case Kind::Hero: home->HeroItemLockSelect(index); break;
            case Kind::Weapon: home->WeaponItemLockSelect(index); break;
            case Kind::Effect: home->EffectItemLockSelect(index); break;
        }
    }
    // The offer lives on the home screen's button, so without that screen the press ends with the
    // preview.
    if (!home) return;
    // The actions below are handed to the home screen and run on a later press, when this item may
    // be gone; the Ref lets them check.
    engine::Ref<UnlockItem> self(this);
    switch (type) {
        // The calendar is where a sign-in item is granted: its button opens it.
        case 1:
            home->BuyAct(
                [] {
                    if (UIManager* ui = UIManager::instance()) ui->ShowDlg("SignInDlg");
                },
                Enums::BuyBtnType::signIn, "0", signDay ? signDay->text() : std::string());
            break;
        case 2:
            home->BuyAct(
                [self] {
                    if (UnlockItem* item = self.Get()) item->ActBuy();
                },
                Enums::BuyBtnType::buy, std::to_string(price), "");
            break;
        case 3:
            home->BuyAct(
                [self] {
                    if (UnlockItem* item = self.Get()) item->ActAd();
                },
                Enums::BuyBtnType::ad, "0", "");
            // Has to follow BuyAct: if this very item is already on trial, the button changes from
            // the offer to the trying state.
            if (data.tryType == TryKind() && data.tryId == index) home->ShowUpAndBuy(Enums::MainBtnType::tryIng);
            break;
        default: break;
    }
}

// Checks the money, sets the guard, takes the price and then unlocks. The item is entered as owned
// only in Grant, at the end of Unlock.
void UnlockItem::ActBuy() {
    AppData& data = ThisAppData();
    MainLayer* home = MainLayer::instance();
    // The exact amount is enough: at a price of 500, 500 passes and 499 ends at NoMoney with
    // nothing changed.
    if (data.moneyNum < price) {
        if (kind() != Kind::Effect) Preview();
        if (home) home->NoMoney();
        return;
    }
    // A second press while the unlock plays pays nothing.
    if (lockBool2) return;
    if (home) {
        home->buyAct = {};
        home->ShowUpAndBuy(Enums::MainBtnType::up);
    }
    // Set before the money is taken, as the unlock clip may run on for a while with the item still
    // pressable.
    lockBool = lockBool2 = true;
    data.moneyNum -= price;
    // The money display doesn't follow AppData by itself here, so it is told about the new amount.
    if (TopMoney* money = TopMoney::instance()) money->RefreshMoney();
    Unlock();
}

void UnlockItem::ActAd() {
    const game::AdPlacement placement = kind() == Kind::Hero     ? game::AdPlacement::Hero
                                        : kind() == Kind::Weapon ? game::AdPlacement::Weapon
                                                                 : game::AdPlacement::Effect;
    engine::Ref<UnlockItem> self(this);
    SDKControl::Instance()->ShowVideoAd(placement, [self](bool watched) {
        UnlockItem* item = self.Get();
        // An ad that wasn't watched to the end, or an item that has gone meanwhile, changes
        // nothing.
        if (!item || !watched) return;
        AppData& data = item->ThisAppData();
        // The ad gives a trial, not the item: the ownership list and the equipped id aren't
        // touched, and a new trial replaces the one recorded before.
        data.tryType = item->TryKind();
        data.tryId = item->index;
        if (MainLayer* home = MainLayer::instance()) home->ShowUpAndBuy(Enums::MainBtnType::tryIng);
    });
}

// Plays the lock's clip and leaves the granting to its end, so the lock is seen to open before the
// refreshed list removes it.
void UnlockItem::Unlock() {
    if (kind() == Kind::Effect) Preview();
    // With no lock animation, or with the lock or item hidden, there is no clip whose end could be
    // awaited, so the item is granted at once.
    if (!lockAnim || !lockAnim->gameObject().activeInHierarchy()) {
        Grant();
        return;
    }
    lockAnim->Stop();
    lockAnim->Play("ItemLockAnim");
    engine::Ref<UnlockItem> self(this);
    StartCoroutine(UIManager::AnimListener(lockAnim, "ItemLockAnim", [self] {
        if (UnlockItem* item = self.Get()) item->Grant();
    }));
}

// Makes the item the player's and puts it on. Ownership and the equipped id are written first,
// because the hero, the list and the preview are brought up to date afterwards and the list reads
// both.
void UnlockItem::Grant() {
    AppData& data = ThisAppData();
    MainLayer* home = MainLayer::instance();
    RewardPlayer* preview = RewardPlayer::instance();
    // Heroes and weapons are reported here; effects send their event in their own case below.
    if (kind() == Kind::Hero) SDKControl::Instance()->DoStatisticsEvent(game::StatisticsEvent::SkinUnlock(index));
    if (kind() == Kind::Weapon) SDKControl::Instance()->DoStatisticsEvent(game::StatisticsEvent::BuyWeapon(index));
    if (unLockEff) {
        // The glow is inactive since BuildWidgets or OnEnable, so it is activated before its clip
        // is played.
        SetShown(unLockEff, true);
        if (auto* anim = unLockEff->GetComponent<engine::Animation>()) anim->Play("SceneUnlockEff");
    }
    std::vector<bool>& list = OwnershipList(data, kind());
    if (index >= 0) {
        // Grows the list just far enough and keeps the gap locked: index 5 on a list of 3 makes it
        // 6 long, with 3 and 4 false and 5 then set to true.
        if (index >= static_cast<int>(list.size())) list.resize(static_cast<std::size_t>(index) + 1, false);
        list[static_cast<std::size_t>(index)] = true;
    }
    SetEquipped(index);
    switch (kind()) {
        case Kind::Hero:
            ShowHeroObj();
            if (preview) preview->Init(index, true);
            RefreshList();
            if (preview) preview->PlayAnim();
            break;
        case Kind::Weapon:
            ShowHeroObj();
            RefreshList();
            if (preview) preview->ShowWeapon(index);
            break;
        case Kind::Effect:
            ShowTail();
            SetShown(lockObj, false);
            RefreshList();
            SDKControl::Instance()->DoStatisticsEvent(game::StatisticsEvent::BuyEffect(index));
            break;
    }
    if (home) {
        home->ShowUpAndBuy(Enums::MainBtnType::up);
        // The numbers are worked out from a hero and a weapon, so an effect leaves them as they
        // are.
        if (kind() != Kind::Effect) home->AtkHpNum();
    }
}

// Makes the item's child pictures and texts and stores the pointers the other methods use. Type,
// price and ownership play no part yet; Init sets the item's state afterwards.
void UnlockItem::BuildWidgets(UnlockItem& item, engine::Transform* parent, std::string_view icon) {
    engine::World& world = parent->gameObject().world();
    engine::Transform* t = &item.transform();
    const auto picture = [&](engine::Transform* p, std::string name, std::string_view sprite, glm::vec2 size,
                             glm::vec2 at = {0, 0}) -> engine::Image& {
        engine::Image& image = engine::CreateImage(world, std::move(name), p, sprite, size, at);
        // The pictures let touches through, so pressing on one still reaches the item beneath.
        image.raycastTarget = false;
        return image;
    };
    (void)parent;
    // The background is the item's own image, not a new child. It may be null, which Init checks
    // before changing the sprite.
    item.bg = item.gameObject().GetComponent<engine::Image>();
    picture(t, "Icon", icon, {70, 70}, {0, 4});
    engine::GameObject& lock = engine::CreateUIObject(world, "LockObj", t, {90, 90});
    engine::Image& shade = picture(&lock.transform(), "Shade", "rounded", {90, 90});
    shade.SetColor(glm::vec4(0.1f, 0.1f, 0.2f, 0.55f));
    picture(&lock.transform(), "Lock", "icon_lock", {40, 40}, {0, 6});
    AddAnimatedGroup(lock);
    item.lockObj = &lock;
    // The animation sits on the lock object itself, so once Init hides the lock it is inactive
    // too, and Unlock takes its direct way.
    item.lockAnim = &lock.AddComponent<engine::Animation>(std::initializer_list<std::string>{"ItemLockAnim"});

    // Shares its corner with the video badge further down; that works because Init shows at most
    // one entry of objType.
    engine::Image& signIn = picture(t, "SignIn", "badge_new", {44, 44}, {30, -30});
    picture(&signIn.transform(), "Icon", "icon_gift", {28, 28});
    // Left of the badge, clear of the gift it carries.
    item.signDay = &MakeText(&signIn.transform(), "Day", "", 18, {60, 24}, {-52, 0});
    engine::Image& money = picture(t, "Price", "panel_dark", {86, 30}, {0, -36});
    picture(&money.transform(), "Coin", "icon_coin", {24, 24}, {-30, 0});
    item.buyNum = &MakeText(&money.transform(), "BuyNum", "0", 20, {60, 28}, {10, 0}, glm::vec4(1, 0.86f, 0.3f, 1));
    engine::Image& video = picture(t, "Video", "badge_red", {44, 44}, {30, -30});
    picture(&video.transform(), "Icon", "icon_video", {28, 28});
    // The order matters: Init shows slot i for type i + 1, so sign-in, price and video must stay
    // at types 1, 2 and 3.
    item.objType = {&signIn.gameObject(), &money.gameObject(), &video.gameObject()};
    // Hidden from the start because Init leaves the badges alone for type 0.
    for (engine::GameObject* badge : item.objType) badge->SetActive(false);

    item.select = &picture(t, "Select", "icon_check", {34, 34}, {32, 32}).gameObject();
    engine::Image& frame = picture(t, "LockSelect", "ring", {104, 104});
    frame.SetColor(glm::vec4(1.0f, 0.85f, 0.2f, 1.0f));
    item.lockSelect = &frame.gameObject();
    frame.gameObject().SetActive(false);
    engine::Image& glow = picture(t, "UnLockEff", "ring", {90, 90});
    glow.SetColor(glm::vec4(1.0f, 0.95f, 0.5f, 1.0f));
    AddAnimatedGroup(glow.gameObject());
    glow.gameObject().AddComponent<engine::Animation>(std::initializer_list<std::string>{"SceneUnlockEff"});
    item.unLockEff = &glow.gameObject();
    // Stays hidden until Grant shows it; OnEnable hides it again the next time the item appears.
    glow.gameObject().SetActive(false);
}

}  // namespace game
