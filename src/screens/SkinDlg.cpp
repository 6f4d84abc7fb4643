// SPDX-License-Identifier: MIT
#include "screens/SkinDlg.h"

#include "audio/SoundManager.h"
#include "config/ConfigAssets.h"
#include "config/ConfigManager.h"
#include "config/SignInCalendar.h"
#include "config/SkinConfig.h"
#include "core/AppData.h"
#include "platform/anim/Animation.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuild.h"
#include "run/PlayerControl.h"
#include "run/RewardPlayer.h"
#include "screens/MainLayer.h"
#include "screens/SkinItem.h"
#include "screens/SmallDlgKit.h"
#include "ui/RunScreenKit.h"
#include "ui/TopMoney.h"
#include "ui/UIManager.h"

namespace {

// Runs the hero gallery: Build makes the widgets and one card per hero, OnShow redraws the cards
// from the table and the save record, and Select decides what the screen shows. A press on a card
// calls Select, which for a locked hero leaves a callback in BuyBack; "BuyBtn" takes the price and
// runs it, and the card's unlocking ends in another Select that puts the hero in use. nowPlayerId
// in the save record is the hero in use, while index is the hero being looked at, and the two
// differ while a locked hero is viewed. The dialog is hidden and shown again rather than rebuilt,
// so OnShow has to reset what the last visit left behind.
engine::Ref<SkinDlg>& Instance() {
    static engine::Ref<SkinDlg> instance;
    return instance;
}

// Heroes of this type come from the sign-in calendar, not from a purchase.
constexpr int kSignInType = 1;

// Does nothing while no preview exists. Select passes true for playAnim, and OnHide passes false
// when it puts the hero in use back.
void ShowHeroOnPreview(int id, bool playAnim) {
    if (RewardPlayer* preview = RewardPlayer::instance()) {
        preview->ShowType(0);
        preview->Init(id, playAnim);
    }
}

}  // namespace

SkinDlg::~SkinDlg() = default;

engine::Prefab SkinDlg::Template() {
    engine::Prefab prefab;
    prefab.name = "SkinDlg";
    prefab.active = false;
    prefab.build = [](engine::GameObject& object) {
        auto& dlg = object.AddComponent<SkinDlg>();
        dlg.id = Enums::DlgId::SkinDlg;
        dlg.Build(object);
    };
    return prefab;
}

SkinDlg* SkinDlg::instance() { return Instance().Get(); }

void SkinDlg::Awake() { Instance() = engine::Ref<SkinDlg>(this); }

void SkinDlg::OnDestroy() {
    // The slot is cleared for the registered dialog alone, so destroying an older one cannot
    // unregister its successor.
    if (Instance().Get() == this) Instance() = engine::Ref<SkinDlg>();
}

const SkinConfig& SkinDlg::Config() {
    const ConfigManager* cm = ConfigManager::instance();
    // The table pointer is tested as well as the manager, so a manager that has no table yet also
    // leads to the shipped one and the reference returned is valid either way.
    return cm && cm->SkinConfig ? *cm->SkinConfig : game::ConfigAssets::SharedLoaded().skinConfig;
}

std::string SkinDlg::SignInDayOf(int heroId) {
    return game::SignInCalendar::DayCaptionOf(game::SignInCalendar::Hero, heroId);
}

void SkinDlg::OnShow(const nlohmann::json& param) {
    // The last closing left this flag set; without the reset the buttons would stay dead on the
    // second visit.
    closing_ = false;
    // A param that is not a JSON object, null included, means false; value() throws on anything
    // but an object, so is_object() has to come first.
    signIn = param.is_object() && param.value("signIn", false);
    if (UIManager* ui = UIManager::instance()) ui->ShowRewardPlayer(true);
    game::SetShown(sing_In, false);
    game::SetShown(playBtn, true);
    game::SetShown(buyBtn, false);
    game::SetShown(selectBtn, false);
    const SkinConfig& config = Config();
    // Ownership may have changed since the last visit, through a sign-in reward for example, so
    // the cards are drawn again before one is selected.
    for (SkinItem* item : skinItemList) item->Init(config);
    // Selecting the hero already in use leaves the record as it was, but refreshes the marks, the
    // texts and the preview, and clears BuyBack.
    Select(AppData::instance().nowPlayerId, true, nullptr);
    BaseDlg::OnShow(param);
    if (anim) {
        // A clip still running from an earlier showing is stopped before "CenterIn" starts.
        anim->Stop();
        anim->Play("CenterIn");
    }
}

void SkinDlg::OnHide() {
    // An offer that was not taken ends with the visit.
    BuyBack = nullptr;
    // The home screen shows what the gallery chose: the hero, its health and the money.
    if (MainLayer* home = MainLayer::instance(); home && home->gameObject().activeInHierarchy()) {
        home->HeroItemInit();
        home->AtkHpNum();
    }
    // A locked hero may have been on the preview when the gallery closed, so the hero in use is
    // put back, without its animation.
    ShowHeroOnPreview(AppData::instance().nowPlayerId, false);
    BaseDlg::OnHide();
}

// Shows hero _id. With _unlockBool the hero is owned and is also put in use; without it the hero
// is merely viewed, and callBack is what a purchase will run. Example: hero 0 is in use and locked
// hero 3 is pressed, so index becomes 3, nowPlayerId stays 0, card 3 gets the select frame and
// card 0 keeps its use mark.
void SkinDlg::Select(int _id, bool _unlockBool, std::function<void()> callBack) {
    AppData& data = AppData::instance();
    // A purchase disables the button, so it is enabled again for the next selection.
    if (buyBtn)
        if (auto* button = buyBtn->GetComponent<engine::Button>()) button->SetInteractable(true);
    index = _id;
    if (_unlockBool) {
        data.nowPlayerId = index;
        if (PlayerControl* player = PlayerControl::instance()) player->ShowPlayerObj();
        for (SkinItem* item : skinItemList) {
            // The hero in use carries the use mark instead of the select frame, so frames left
            // from viewing locked heroes are cleared here.
            game::SetShown(item->select, false);
            game::SetShown(item->use, item->id == index);
        }
    }
    // An id without a record gives null, and the name and health are then emptied rather than left
    // from the previous hero.
    const SkinInInfo* info = Config().GetInfo(index);
    game::SetText(playerName, info ? (game::IsEnglish() ? info->nameEnglish : info->nameChinese) : std::string());
    game::SetText(hpText, info ? game::TableText("HP") + " " + std::to_string(info->hp) : std::string());
    // The list is indexed by hero id; an id outside it keeps the previous picture.
    if (weapIcon && index >= 0 && index < static_cast<int>(weapIconList.size()))
        weapIcon->SetSprite(weapIconList[index]);
    ShowHeroOnPreview(index, true);
    game::SetShown(sing_In, false);
    // With _unlockBool this holds at once, because nowPlayerId was set above; the other branch is
    // for a locked hero that is being viewed.
    if (index == data.nowPlayerId) {
        game::SetShown(playBtn, true);
        game::SetShown(buyBtn, false);
        game::SetShown(selectBtn, false);
    } else {
        for (SkinItem* item : skinItemList) game::SetShown(item->select, item->id == index);
        if (info && info->type == kSignInType) {
            // A sign-in hero has no price, so the note names the day that brings it and takes the
            // place of the buttons.
            game::SetText(singInText, game::TableText("SignIn_Caption") + " " + SignInDayOf(index));
            game::SetShown(sing_In, true);
            game::SetShown(playBtn, false);
            game::SetShown(buyBtn, false);
            game::SetShown(selectBtn, false);
        } else {
            game::SetShown(playBtn, false);
            game::SetShown(buyBtn, true);
            game::SetShown(selectBtn, false);
            game::SetText(butPricet, std::to_string(info ? info->price : 0));
        }
    }
    // This replaces the offer of the previous selection, so "BuyBtn" cannot unlock a hero viewed
    // earlier. For an owned hero the callback is null, and BtnClickList then ignores "BuyBtn".
    BuyBack = std::move(callBack);
    if (_unlockBool) {
        // The card in use stands 14 units higher than the rest. Viewing a locked hero skips this
        // step, so the raised card goes on showing which hero is in use.
        for (SkinItem* item : skinItemList)
            if (item->center)
                item->center->transform().SetLocalPosition(item->id == index ? glm::vec3(0, 14, 0) : glm::vec3(0));
    }
}

// Buttons are told apart by object name, so the names given in Build have to match the strings
// here, spelling included.
void SkinDlg::BtnClickList(engine::GameObject& button) {
    // From the first closing press until the next OnShow, presses are dropped; otherwise a second
    // one could start another closing routine or buy during the animation.
    if (closing_) return;
    const std::string& name = button.name();
    if (SoundManager* sound = SoundManager::instance()) sound->Play(Enums::SoundId::UIBtn);
    AppData& data = AppData::instance();
    if (name == "PlayBtn" || name == "ClostBtn") {
        closing_ = true;
        // With a wait of zero the routine goes straight to "CenterOut" and hides the dialog once
        // the clip has ended.
        StartCoroutine(game::CloseLater(anim, 0.0f, [] {
            if (UIManager* ui = UIManager::instance()) ui->HideDlg<SkinDlg>();
        }));
    } else if (name == "BuyBtn" && BuyBack) {
        const SkinInInfo* info = Config().GetInfo(index);
        const int cost = info ? info->price : 0;
        // Having exactly the price is enough: with a cost of 300, 300 coins buy the hero and leave
        // 0, while 299 are refused.
        if (data.moneyNum < cost) {
            if (MainLayer* home = MainLayer::instance()) {
                home->NoMoney();
            } else {
                MainLayer::ShowTip(game::TableText("currency_shortage"));
            }
            // BuyBack and the button are left untouched, so the same hero can be bought later
            // without selecting it again.
            return;
        }
        // The button stays disabled until the next Select, which keeps a second press from paying
        // again.
        if (auto* b = button.GetComponent<engine::Button>()) b->SetInteractable(false);
        data.moneyNum -= cost;
        if (TopMoney* money = TopMoney::instance()) money->RefreshMoney();
        // The callback is moved out before it runs, because it can lead through SkinItem::UnLock
        // back into Select, which assigns BuyBack; called in place, the function would be replaced
        // while it is still executing.
        auto back = std::move(BuyBack);
        BuyBack = nullptr;
        back();
    } else if (name == "SelectBtn") {
        data.nowPlayerId = index;
        if (PlayerControl* player = PlayerControl::instance()) player->ShowPlayerObj();
        Select(data.nowPlayerId, true, nullptr);
    }
}

void SkinDlg::Build(engine::GameObject& object) {
    // Registering here as well as in Awake lets instance() answer as soon as the widgets are being
    // built.
    Instance() = engine::Ref<SkinDlg>(this);
    engine::Ref<SkinDlg> self(this);
    // The listeners look the dialog up through the Ref at the moment of the press and drop the
    // press when it gives null.
    auto click = [self](engine::GameObject& button) {
        if (SkinDlg* dlg = self.Get()) dlg->BtnClickList(button);
    };
    engine::World& world = object.world();
    object.AddComponent<engine::RectTransform>().Stretch();
    engine::Image& shade = engine::CreateImage(world, "Shade", &object.transform(), "white", {0, 0});
    shade.GetComponent<engine::RectTransform>()->Stretch();
    shade.SetColor(glm::vec4(0.05f, 0.07f, 0.16f, 0.94f));
    engine::GameObject& safe = engine::CreateUIObject(world, "SafeArea", &object.transform());
    safe.GetComponent<engine::RectTransform>()->Stretch();
    safe.AddComponent<engine::SafeArea>();
    engine::GameObject& content = engine::CreateUIObject(world, "Content", &safe.transform());
    content.GetComponent<engine::RectTransform>()->Stretch();
    game::AddAnimatedGroup(content);
    // The animation sits on the content and not on the root, so the shade, which lies outside it,
    // is not part of the opening and closing movement.
    anim = &content.AddComponent<engine::Animation>(std::initializer_list<std::string>{"CenterIn", "CenterOut"});
    engine::Transform* c = &content.transform();

    engine::Image& ribbon = engine::CreateImage(world, "Ribbon", c, "title_ribbon", {520, 122});
    game::Anchor(ribbon.gameObject(), {0.5f, 1.0f}, {0, -90});
    game::MakeLabel(&ribbon.transform(), "Title", Enums::TextKey::HERO, 52, {420, 78}, {0, 10},
                    glm::vec4(1.0f, 0.98f, 0.9f, 1.0f));
    engine::Button& close = game::MakeButton(c, "ClostBtn", "btn_round_red", Enums::TextKey::NO, {84, 84}, {0, 0});
    game::Anchor(close.gameObject(), {1.0f, 1.0f}, {-70, -90});
    engine::Image& cross = engine::CreateImage(world, "Cross", &close.transform(), "icon_close", {46, 46});
    cross.raycastTarget = false;
    close.AddListener(click);

    // The middle stays clear: the 3D preview draws the selected hero there.
    engine::GameObject& info = engine::CreateUIObject(world, "Info", c, {680, 200});
    game::Anchor(info, {0.5f, 0.0f}, {0, 600});
    engine::Transform* i = &info.transform();
    playerName = &game::MakeText(i, "PlayerName", "", 46, {520, 64}, {30, 60}, glm::vec4(1.0f, 0.9f, 0.5f, 1.0f));
    engine::Image& weapon = engine::CreateImage(world, "WeapIcon", i, "hero_0", {72, 72}, {-270, 60});
    weapon.raycastTarget = false;
    weapIcon = &weapon;
    // Entry h is named after hero h, which lets Select use the hero id as the index.
    for (int h = 0; h < RewardPlayer::kHeroCount; ++h) weapIconList.push_back("hero_" + std::to_string(h));
    engine::Image& heart = engine::CreateImage(world, "Heart", i, "icon_heart", {34, 34}, {-120, 8});
    heart.raycastTarget = false;
    hpText = &game::MakeText(i, "Hp", "", 32, {300, 44}, {40, 8});

    // "PlayBtn", "BuyBtn", "SelectBtn" and the sign-in note share the position {0, -70}, so Select
    // has to show one of them and hide the other three.
    engine::Button& play = game::MakeButton(i, "PlayBtn", "btn_green", Enums::TextKey::OK, {300, 100}, {0, -70});
    play.AddListener(click);
    playBtn = &play.gameObject();
    engine::Button& buy = game::MakeButton(i, "BuyBtn", "btn_yellow", Enums::TextKey::NO, {300, 100}, {0, -70});
    engine::Image& coin = engine::CreateImage(world, "Coin", &buy.transform(), "icon_coin", {50, 50}, {-70, 2});
    coin.raycastTarget = false;
    butPricet = &game::MakeText(&buy.transform(), "Price", "0", 40, {170, 60}, {30, 2});
    buy.AddListener(click);
    buyBtn = &buy.gameObject();
    engine::Button& select = game::MakeButton(i, "SelectBtn", "btn_blue", Enums::TextKey::OK, {300, 100}, {0, -70});
    select.AddListener(click);
    selectBtn = &select.gameObject();
    engine::Image& note = engine::CreateImage(world, "SingIn", i, "panel_dark", {460, 84}, {0, -70});
    note.raycastTarget = false;
    engine::Image& gift = engine::CreateImage(world, "Gift", &note.transform(), "icon_gift", {52, 52}, {-190, 0});
    gift.raycastTarget = false;
    singInText = &game::MakeText(&note.transform(), "Text", "", 30, {370, 60}, {30, 0});
    sing_In = &note.gameObject();

    engine::GameObject& list = engine::CreateUIObject(world, "List", c, {700, 170});
    game::Anchor(list, {0.5f, 0.0f}, {0, 300});
    engine::Image& tray = engine::CreateImage(world, "Tray", &list.transform(), "panel_dark", {700, 190});
    tray.raycastTarget = false;
    const int count = RewardPlayer::kHeroCount;
    for (int h = 0; h < count; ++h) {
        // Centres the row on zero with a step of 112, which leaves 6 between cards 106 wide. Five
        // cards, for example, would stand at -224, -112, 0, 112 and 224; dividing by 2.0f keeps
        // the half step an even count needs.
        const float x = (static_cast<float>(h) - (count - 1) / 2.0f) * 112.0f;
        skinItemList.push_back(&SkinItem::Build(&list.transform(), h, x));
    }
    use = nullptr;
}
