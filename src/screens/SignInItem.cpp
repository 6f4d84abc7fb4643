// SPDX-License-Identifier: MIT
#include "screens/SignInItem.h"

#include <functional>

#include "config/ConfigAssets.h"
#include "config/ConfigManager.h"
#include "config/SignInConfig.h"
#include "config/SkinConfig.h"
#include "core/AppData.h"
#include "platform/anim/Animation.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuild.h"
#include "screens/EffectItem.h"
#include "screens/HeroItem.h"
#include "screens/MainLayer.h"
#include "screens/SignInDlg.h"
#include "screens/WeaponItem.h"
#include "ui/RunScreenKit.h"
#include "ui/TopMoney.h"

namespace {

using Calendar = game::SignInCalendar;

// Draws the card of one sign-in day and pays out its reward. Init() turns the day's table row and
// the save record into reward_, type and num, then sets the pictures, texts and marks from them.
// Reward() works from those stored fields, so Init() must have run first. Money is added to the
// record and the dialog closes a little later; an item is recorded as owned at once, while its
// unlock waits until the dialog has played its exit. Build() creates the panels in an order that
// the other methods rely on.
constexpr glm::vec4 kGold{1.0f, 0.86f, 0.3f, 1.0f};
constexpr glm::vec4 kCaption{1.0f, 0.98f, 0.92f, 1.0f};
// Has to stay below the 205 x 272 grid step of SignInDlg; the selected frame, 8 larger each way,
// takes 198 x 258 of it.
constexpr glm::vec2 kCard{190.0f, 250.0f};

// Uses the shared loaded assets when there is no ConfigManager or it holds no skin table.
const SkinConfig& Skins() {
    const ConfigManager* cm = ConfigManager::instance();
    return cm && cm->SkinConfig ? *cm->SkinConfig : game::ConfigAssets::SharedLoaded().skinConfig;
}

// Returns the record's own list, so a write through it changes the save data. A true entry means
// owned, in lockPlayerBool as well. Any kind other than weapon or effect gets the hero list, so
// money must be dealt with before calling this.
std::vector<bool>& OwnershipList(AppData& data, int kind) {
    switch (kind) {
        case Calendar::Weapon: return data.unLockWeaponBool;
        case Calendar::Effect: return data.unLockTailBool;
        default: return data.lockPlayerBool;
    }
}

// The home screen's item of a reward, when the home screen and that entry exist.
game::UnlockItem* HomeItem(int kind, int index) {
    MainLayer* home = MainLayer::instance();
    if (!home || index < 0) return nullptr;
    // Generic, so that one bounds check serves the three lists whatever item type they hold. A
    // negative index has been turned away above, before the cast could make it huge.
    const auto pick = [index](const auto& list) -> game::UnlockItem* {
        return index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : nullptr;
    };
    switch (kind) {
        case Calendar::Hero: return pick(home->heroEffectInfo.heroItemList);
        case Calendar::Weapon: return pick(home->heroEffectInfo.weaponItemList);
        case Calendar::Effect: return pick(home->heroEffectInfo.effectItemList);
        default: return nullptr;
    }
}

engine::Image& Picture(engine::Transform* parent, std::string name, std::string_view sprite, glm::vec2 size,
                       glm::vec2 at = {0, 0}) {
    engine::Image& image = engine::CreateImage(parent->gameObject().world(), std::move(name), parent, sprite, size, at);
    // The card's pictures are decoration and take no presses.
    image.raycastTarget = false;
    return image;
}

}  // namespace

void SignInItem::Init(int _id, const SignInConfig& _signInConfig) {
    const AppData& data = AppData::instance();
    id = _id;
    const SignInInfo* info = _signInConfig.GetInfo(id);
    if (!info) {
        engine::LogWarning("sign-in day " + std::to_string(id) + " has no row in the sign-in table");
        // SignInDlg::CurrentItem() ignores a card that is switched off, so a day without a row
        // cannot be claimed.
        gameObject().SetActive(false);
        return;
    }
    // Kept for Reward(), which may run long after this call.
    reward_ = Calendar::RewardOf(data, *info);
    type = reward_.type;
    num = reward_.num;
    if (data.maxBool) {
        engine::LogInfo(std::to_string(data.yesDayAll));
        engine::LogInfo("已经超过了7天..");
    }

    ShowObjType(type);
    game::SetShown(ok, false);
    game::SetText(dayText, game::IsEnglish() ? info->dayEnglish : info->dayChinese);

    const auto sprite = [this](std::size_t i) -> std::string_view {
        // Entries 0 and 1 are money pictures, 2 and 3 hero portraits; a list too short for the
        // entry falls back to the coin.
        return i < iconSpriteLsit.size() ? std::string_view(iconSpriteLsit[i]) : std::string_view("icon_coin");
    };
    // Days count from 0, so id 5 is the sixth card. The icon is set for other kinds too, where its
    // panel stays hidden.
    if (moneyIcon) moneyIcon->SetSprite(sprite(id == 5 ? 1 : 0));
    switch (type) {
        case Calendar::Hero:
            if (heroIcon) {
                // The two hero days have their portraits in the list; any other takes its own.
                if (id == 2 || id == 4) {
                    heroIcon->SetSprite(sprite(id == 2 ? 2 : 3));
                } else {
                    heroIcon->SetSprite("hero_" + std::to_string(reward_.item));
                }
                heroIcon->transform().SetLocalScale(ve1);
            }
            // Build() adds the hero panel second and keeps no pointer to its text, which is why it
            // is looked up by the child name "Name".
            if (engine::Transform* name =
                    objTypeList.size() > 1 && objTypeList[1] ? objTypeList[1]->transform().Find("Name") : nullptr) {
                const SkinInInfo* hero = Skins().GetInfo(reward_.item);
                if (hero)
                    game::SetText(name->gameObject().GetComponent<engine::Text>(),
                                  game::IsEnglish() ? hero->nameEnglish : hero->nameChinese);
            }
            break;
        case Calendar::Effect:
            // A negative item must be stopped before the cast to an unsigned index. Sprite and
            // colour are checked separately, so a tail listed in just one of the lists still gets
            // that part.
            if (tailIcon && reward_.item >= 0) {
                const auto i = static_cast<std::size_t>(reward_.item);
                if (i < tailSprite.size()) tailIcon->SetSprite(tailSprite[i]);
                if (i < tailColor.size()) tailIcon->SetColor(tailColor[i]);
            }
            break;
        case Calendar::Weapon:
            if (weaponIcon) weaponIcon->SetSprite("weapon_" + std::to_string(reward_.item));
            break;
        default: break;
    }
    game::SetText(moneyNum, "+" + std::to_string(num));

    const bool current = id == data.yesDay;
    if (bgList.size() > 1) game::SetShown(bgList[1], current);
    const bool claimed = Calendar::Claimed(data, id);
    game::SetShown(ok, claimed);
    // With yesDay 3, card 3 sparkles until it is claimed; the Init() call in SignInDlg::Claim()
    // then swaps the sparkle for the claimed mark.
    const bool sparkle = current && !claimed;
    game::SetShown(starsObj, sparkle);
    if (sparkle && starsObj)
        if (auto* clip = starsObj->GetComponent<engine::Animation>()) clip->Play();
}

void SignInItem::ShowObjType(int kind) {
    // A panel's position in the list is the number of its reward kind. A number without a panel
    // hides them all.
    for (std::size_t i = 0; i < objTypeList.size(); ++i) game::SetShown(objTypeList[i], static_cast<int>(i) == kind);
}

void SignInItem::GrantToRecord() const {
    AppData& data = AppData::instance();
    if (type == Calendar::Money) {
        // Reward() has already put the final amount, doubled or not, into num. The display is
        // refreshed after the addition so that it can pick up the new total.
        data.moneyNum += num;
        if (TopMoney* money = TopMoney::instance()) money->RefreshMoney();
        return;
    }
    // The item is owned from the claim on, so quitting while the dialog leaves keeps it;
    // the home screen's unlock afterwards equips and announces it.
    std::vector<bool>& list = OwnershipList(data, type);
    const int index = reward_.item;
    // An index outside the list is logged and dropped; the record's list is not extended for it.
    if (index < 0 || index >= static_cast<int>(list.size())) {
        engine::LogError("sign-in day " + std::to_string(id) + " names item " + std::to_string(index) +
                         ", which the record does not list");
        return;
    }
    list[static_cast<std::size_t>(index)] = true;
}

void SignInItem::ShowUnlock() const {
    MainLayer* home = MainLayer::instance();
    // The matching home list is selected before the item in it unlocks: 2 for effects, 1 for
    // weapons. A hero needs no switch here.
    if (home && type == Calendar::Effect) home->ShowHeroEffectList(2);
    if (home && type == Calendar::Weapon) home->ShowHeroEffectList(1);
    if (game::UnlockItem* item = HomeItem(type, reward_.item)) {
        item->Unlock();
        return;
    }
    // No home screen to show it: equip it in the record alone.
    AppData& data = AppData::instance();
    const std::vector<bool>& list = OwnershipList(data, type);
    const int index = reward_.item;
    // Equips nothing that is not owned, which also covers an item GrantToRecord() turned down. The
    // bounds are tested first so that the list is not read outside its range.
    if (index < 0 || index >= static_cast<int>(list.size()) || !list[static_cast<std::size_t>(index)]) return;
    switch (type) {
        case Calendar::Hero: data.nowPlayerId = index; break;
        case Calendar::Weapon: data.weaponId = index; break;
        case Calendar::Effect: data.tailId = index; break;
        default: break;
    }
}

void SignInItem::Reward(bool _dounle) {
    game::SetShown(starsObj, false);
    SignInDlg* dlg = SignInDlg::instance();
    if (type == Calendar::Money) {
        // Must come before GrantToRecord(), which adds num as it stands. The flag matters for
        // money alone; an item is granted the same way with or without a video.
        num = Calendar::MoneyOf(reward_, _dounle);
        game::SetText(moneyNum, "+" + std::to_string(num));
        GrantToRecord();
        if (dlg) dlg->CloseLater(1.0f);
        return;
    }
    GrantToRecord();
    // The unlock can run after the exit animation, when the card may be gone, so it holds a Ref
    // and checks it.
    engine::Ref<SignInItem> self(this);
    const auto unlock = [self] {
        if (const SignInItem* item = self.Get()) item->ShowUnlock();
    };
    if (dlg) {
        // Close() calls unlock after "CenterOut", or at once if the dialog is already closing or
        // not active.
        dlg->Close(unlock);
    } else {
        unlock();
    }
}

SignInItem& SignInItem::Build(engine::GameObject& object) {
    engine::World& world = object.world();
    auto* rect = object.GetComponent<engine::RectTransform>();
    // Adds the component only if the object came without one.
    if (!rect) rect = &object.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(kCard);
    SignInItem& item = object.AddComponent<SignInItem>();
    engine::Transform* t = &object.transform();

    // A braced list is evaluated left to right, so Bg0 is created first and the selected frame
    // follows it under the same parent.
    item.bgList = {&Picture(t, "Bg0", "card", kCard).gameObject(),
                   &Picture(t, "Bg1", "card_selected", kCard + glm::vec2(8, 8)).gameObject()};
    item.bgList[1]->SetActive(false);
    engine::Image& strip = Picture(t, "DayBg", "panel_dark", {170, 44}, {0, 96});
    item.dayText = &game::MakeText(&strip.transform(), "DayText", "", 28, {166, 40}, {0, 0}, kCaption);

    engine::GameObject& center = engine::CreateUIObject(world, "Center", t, {170, 190}, {0, -20});
    item.center = &center;
    engine::Transform* c = &center.transform();

    // Sparkles behind the reward of the day to claim.
    engine::GameObject& stars = engine::CreateUIObject(world, "StarsObj", c, {170, 170}, {0, 20});
    engine::Image& glow = Picture(&stars.transform(), "Glow", "ring", {150, 150});
    glow.SetColor(glm::vec4(1.0f, 0.92f, 0.45f, 0.9f));
    // Positions and sizes of the stars go by the same index, and the loop count of 4 must change
    // with them.
    const glm::vec2 at[] = {{-62, 58}, {64, 44}, {-56, -40}, {58, -52}};
    const float side[] = {34, 26, 24, 30};
    for (int i = 0; i < 4; ++i)
        Picture(&stars.transform(), "Star" + std::to_string(i), "icon_star", {side[i], side[i]}, at[i])
            .SetColor(glm::vec4(1.0f, 0.95f, 0.6f, 1.0f));
    game::AddAnimatedGroup(stars);
    auto& twinkle = stars.AddComponent<engine::Animation>(std::initializer_list<std::string>{"SignInStars"});
    twinkle.SetPlayAutomatically(true);
    item.starsObj = &stars;
    stars.SetActive(false);

    const auto panel = [&](const char* name) -> engine::Transform* {
        engine::GameObject& p = engine::CreateUIObject(world, name, c, {170, 190});
        // The calls below fix the indices ShowObjType() compares with: Money 0, Hero 1, Effect 2,
        // Weapon 3. A panel added or moved has to keep matching the kind numbers.
        item.objTypeList.push_back(&p);
        p.SetActive(false);
        return &p.transform();
    };
    engine::Transform* money = panel("Money");
    item.moneyIcon = &Picture(money, "MoneyIcon", "icon_coin", {96, 96}, {0, 22});
    item.moneyNum = &game::MakeText(money, "MoneyNum", "+0", 38, {170, 50}, {0, -58}, kGold);

    engine::Transform* hero = panel("Hero");
    // The picture is a starting value; Init() replaces it when the day gives a hero.
    item.heroIcon = &Picture(hero, "HeroIcon", "hero_1", {116, 116}, {0, 24});
    game::MakeText(hero, "Name", "", 26, {170, 40}, {0, -58}, kCaption);

    engine::Transform* effect = panel("Effect");
    Picture(effect, "Ring", "ring", {108, 108}, {0, 22}).SetColor(glm::vec4(1.0f, 1.0f, 1.0f, 0.8f));
    item.tailIcon = &Picture(effect, "TailIcon", "circle", {80, 80}, {0, 22});
    // Effects and weapons carry a fixed caption, so Init() sets a name for heroes only.
    game::MakeLabel(effect, "Name", Enums::TextKey::EFFECT, 26, {170, 40}, {0, -58}, kCaption);

    engine::Transform* weapon = panel("Weapon");
    item.weaponIcon = &Picture(weapon, "WeaponIcon", "weapon_1", {112, 112}, {0, 24});
    game::MakeLabel(weapon, "Name", Enums::TextKey::WEAPON, 26, {170, 40}, {0, -58}, kCaption);

    // The claimed mark covers the whole card.
    engine::GameObject& claimed = engine::CreateUIObject(world, "Ok", t, kCard);
    // Created after the reward panels and partly transparent, so the reward still shows through;
    // it leaves a rim of 3 on each side.
    Picture(&claimed.transform(), "Shade", "rounded", kCard - glm::vec2(6, 6))
        .SetColor(glm::vec4(0.05f, 0.05f, 0.12f, 0.55f));
    Picture(&claimed.transform(), "Check", "icon_check", {96, 96}, {0, 4});
    // The word sits on a strip of its own over the amount.
    engine::Image& note = Picture(&claimed.transform(), "Note", "panel_dark", {172, 48}, {0, -78});
    game::MakeLabel(&note.transform(), "Text", Enums::TextKey::RECEIVED, 28, {166, 42}, {0, 0},
                    glm::vec4(0.6f, 1.0f, 0.6f, 1.0f));
    item.ok = &claimed;
    // Stays hidden until Init() finds the day claimed.
    claimed.SetActive(false);
    return item;
}
