// SPDX-License-Identifier: MIT
// The widgets of the home layer on the 720 x 1280 canvas: the middle third is left open
// for the hero preview, which its own camera draws above the interface.
#include <string>

#include "core/AppData.h"
#include "platform/anim/Animation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuild.h"
#include "screens/EffectItem.h"
#include "screens/HeroItem.h"
#include "screens/MainLayer.h"
#include "screens/SceneItem.h"
#include "screens/SignInRedDot.h"
#include "screens/WeaponItem.h"
#include "ui/AdapterSafeArea.h"
#include "ui/RunScreenKit.h"
#include "ui/TopMoney.h"

namespace {

constexpr glm::vec4 kGain{0.55f, 1.0f, 0.45f, 1.0f};
constexpr glm::vec4 kGold{1.0f, 0.86f, 0.3f, 1.0f};
// The action panels (upgrades, acquire, try), 170 high, reach kPanelsHeight above the bottom.
constexpr float kPanelY = MainLayer::kPanelsHeight - 640.0f - 85.0f;

// Creates a decorative image and turns its touch target off, so an icon laid over a button does
// not take the press meant for the button. Panels that need engine::CreateImage's own setting call
// it directly instead.
engine::Image& Picture(engine::Transform* parent, std::string name, std::string_view sprite, glm::vec2 size,
                       glm::vec2 position = {0, 0}) {
    engine::Image& image =
        engine::CreateImage(parent->gameObject().world(), std::move(name), parent, sprite, size, position);
    image.raycastTarget = false;
    return image;
}

// A group the size of the 720 x 1280 design pinned to the bottom (`edge` 0) or the top (1)
// of the canvas: its children keep the design's coordinates, measured from that edge.
engine::Transform* Pinned(engine::World& world, const char* name, engine::Transform* parent, float edge) {
    engine::GameObject& node = engine::CreateUIObject(world, name, parent, {720, 1280});
    auto* r = node.GetComponent<engine::RectTransform>();
    r->SetAnchors({0.5f, edge}, {0.5f, edge});
    // Puts the group's centre half the design height inside its edge. In a top group, child y 584
    // therefore lies 640 - 584 = 56 units below the top edge; in a bottom group, child y -568 lies
    // 72 above the bottom edge, whatever the canvas height.
    r->SetAnchoredPosition({0.0f, edge > 0.5f ? -640.0f : 640.0f});
    // Only top groups get the safe-area component. TopStats and TopBand each carry their own with
    // the same setting, so the two stay aligned with each other.
    if (edge > 0.5f) node.AddComponent<AdapterSafeArea>().downNum = 0.0f;
    return &node.transform();
}

// A caption in both languages when the language table has no key for it.
std::string Words(const char* chinese, const char* english) { return game::IsEnglish() ? english : chinese; }

}  // namespace

// Returns a handler that holds a Ref instead of the raw pointer, because a button may outlive the
// layer; once Get() yields null the click does nothing. OnBtnListener dispatches by object name,
// so the names given to buttons wired this way are part of the contract and cannot be changed here
// alone.
std::function<void(engine::GameObject&)> MainLayer::Clicks() {
    engine::Ref<MainLayer> self(this);
    return [self](engine::GameObject& button) {
        if (MainLayer* layer = self.Get()) layer->OnBtnListener(button);
    };
}

// Builds the widget tree and fills the layer's pointers and lists on the way. It has to run once
// per layer, since most lists grow by push_back and a second run would append duplicates.
// BuildUpgrades must come before BuildActions, because both append to upAndBuyInfo, whose
// positions are looked up by Enums::MainBtnType.
void MainLayer::Build(engine::GameObject& object) {
    engine::World& world = object.world();
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect) rect = &object.AddComponent<engine::RectTransform>();
    rect->Stretch();
    engine::Transform* t = &object.transform();

    // Sky over the open middle, a warm floor under the panels.
    // Larger than the canvas: the sprite's soft rim stays off screen on any portrait aspect.
    engine::Image& sky = Picture(t, "Sky", "white", {1400, 2400});
    sky.SetColor(glm::vec4(0.42f, 0.74f, 1.0f, 1.0f));

    // The panels stand on the bottom edge, the top band hangs from the top edge (and moves
    // below a notch as a whole): a taller screen opens the middle for the hero.
    engine::Transform* bottom = Pinned(world, "Bottom", t, 0.0f);
    // Its top edge is at -554 + 450 = -104, which is 536 units above the screen's bottom, and it
    // runs 364 units past that bottom. The rim below is centred on the same -104 to cover the
    // seam, so the two values move together.
    engine::Image& floor = Picture(bottom, "Floor", "white", {1400, 900}, {0, -554});
    floor.SetColor(glm::vec4(0.99f, 0.9f, 0.72f, 1.0f));
    engine::Image& rim = Picture(bottom, "Rim", "white", {1400, 10}, {0, -104});
    rim.SetColor(glm::vec4(0.85f, 0.6f, 0.32f, 1.0f));
    BuildUpgrades(bottom);
    BuildActions(bottom);
    BuildItems(bottom);

    // The scene list: one row of four cards.
    engine::GameObject& list = engine::CreateUIObject(world, "ScrollView", bottom, {720, 160}, {0, -388});
    scrollView = &list;
    // longV3 and longV2 repeat the list's position and size from the line that creates it,
    // replacing the header's 720 x 480 default. Change them together.
    longV3 = glm::vec3(0.0f, -388.0f, 0.0f);
    longV2 = glm::vec2(720.0f, 160.0f);
    for (int i = 0; i < SceneItem::kSceneCount; ++i) {
        // Centres the row for exactly four cards: x is -267, -89, 89 and 267. Another kSceneCount
        // needs a new start value or spacing.
        const glm::vec2 at{-267.0f + 178.0f * static_cast<float>(i), 0.0f};
        sceneItemList.push_back(&SceneItem::Build(world, &list.transform(), i, at));
    }

    engine::Button& start =
        game::MakeButton(bottom, "StarBtn", "btn_yellow", Enums::TextKey::PLAY, {420, 116}, {0, -568}, "icon_play");
    start.AddListener(Clicks());

    // The stats get their own pinned group, apart from the money and settings band, though both
    // hang from the same edge.
    BuildStats(Pinned(world, "TopStats", t, 1.0f));
    // The sign-in and hero buttons stand in the open middle beside the hero (LayOut).
    engine::GameObject& side = engine::CreateUIObject(world, "SideBtns", t);
    // Stretched over the whole layer rather than pinned, so the side buttons can be placed against
    // the real canvas height instead of the 1280 design.
    side.GetComponent<engine::RectTransform>()->Stretch();
    BuildSide(&side.transform());
    engine::Transform* top = Pinned(world, "TopBand", t, 1.0f);
    BuildTop(top);
    // Built after the stats and side groups. The settings panel covers y 175 to 505 and the attack
    // pill 448 to 524 in the same top coordinates, so the two overlap while the panel is open.
    BuildSettings(top);
}

void MainLayer::BuildTop(engine::Transform* t) {
    engine::World& world = t->gameObject().world();
    engine::Image& pill = Picture(t, "TopMoney", "panel_dark", {250, 72}, {-215, 584});
    TopMoney& money = pill.gameObject().AddComponent<TopMoney>();
    // TopMoney works through these two pointers, so both are set as soon as the component exists.
    // The "0" is only a placeholder.
    money.moneyIcon = &Picture(&pill.transform(), "MoneyIcon", "icon_coin", {62, 62}, {-100, 0}).gameObject();
    money.moneyNum = &game::MakeText(&pill.transform(), "MoneyNum", "0", 38, {170, 60}, {24, 0}, kGold);

    engine::Button& set = engine::CreateButton(world, "SetBtn", t, "btn_round_blue", "", {96, 96}, {298, 584});
    Picture(&set.transform(), "Icon", "icon_settings", {58, 58});
    set.AddListener(Clicks());
}

// Creates the two side buttons without a position; LayOut places them later through sideButtons_,
// so the order of creation, sign-in and then hero, is the order of that list.
void MainLayer::BuildSide(engine::Transform* t) {
    engine::World& world = t->gameObject().world();
    const auto sideButton = [&](const char* name, const char* sprite, const char* icon, Enums::TextKey key) {
        engine::Button& b = engine::CreateButton(world, name, t, sprite, "", {kSideButton, kSideButton});
        Picture(&b.transform(), "Icon", icon, {62, 62}, {0, 6});
        // The caption hangs below the button, inside the screen's edge.
        game::MakeLabel(&b.transform(), "Text", key, 24, {kSideCaption.x, kSideCaption.y},
                        {0, 4.0f - kSideButton / 2.0f});
        b.AddListener(Clicks());
        sideButtons_.push_back(&b.gameObject());
    };
    sideButton("SignInBtn", "btn_round_yellow", "icon_gift", Enums::TextKey::SIGN_IN);
    // The red dot attaches to an existing object, so this lookup by name has to follow the
    // creation of the sign-in button and use the same name.
    if (engine::Transform* signIn = t->Find("SignInBtn")) game::SignInRedDot::Attach(signIn->gameObject());
    sideButton("SkinBtn", "btn_round_green", "hero_0", Enums::TextKey::HERO);
}

// Builds the health and attack pills with one shared lambda. The icon parameter is a reference to
// the member pointer, so the call itself sets heroIcon or weaponIcon; the portraits "hero_0" and
// "weapon_0" are starting pictures.
void MainLayer::BuildStats(engine::Transform* t) {
    // The hero's health and the weapon's attack: up to four icons, or "xN".
    const auto display = [&](ResultAtkHPInfo& info, engine::Image*& icon, const char* name, const char* sprite,
                             const char* portrait, glm::vec2 at) {
        engine::Image& pill = Picture(t, name, "panel_dark", {300, 76}, at);
        icon = &Picture(&pill.transform(), "Icon", portrait, {64, 64}, {-108, 0});
        // The icon row and the "xN" group below take the same rectangle, so only one of them can
        // be shown at a time. The four icons sit at x -66, -22, 22 and 66, edge to edge at 44
        // wide.
        engine::GameObject& icons =
            engine::CreateUIObject(t->gameObject().world(), "Icons", &pill.transform(), {200, 60}, {34, 0});
        for (int i = 0; i < 4; ++i)
            info.atkHpFourList.push_back(
                &Picture(&icons.transform(), "I" + std::to_string(i), sprite, {44, 44}, {-66.0f + 44.0f * i, 0})
                     .gameObject());
        engine::GameObject& more =
            engine::CreateUIObject(t->gameObject().world(), "More", &pill.transform(), {200, 60}, {34, 0});
        Picture(&more.transform(), "Icon", sprite, {48, 48}, {-50, 0});
        info.atkHpMoreText = &game::MakeText(&more.transform(), "Num", "x5", 36, {110, 56}, {20, 0});
        // Order matters: index 0 is the icon row for small values, index 1 the group with the
        // number.
        info.atkHpobjList = {&icons, &more};
    };
    // 38 is half the pill's height of 76, so the pill's lower edge lands exactly on the band's
    // limit: y = 640 - 192 + 38 = 486, and 486 - 38 = 448 is 192 below the top edge.
    const float y = 640.0f - kTopBandDepth + 38.0f;
    display(hpInfo, heroIcon, "HpInfo", "icon_heart", "hero_0", {-170, y});
    display(atkInfo, weaponIcon, "AtkInfo", "icon_sword", "weapon_0", {170, y});
}

// Builds the three upgrade columns from a table that pairs each column's names and icons with the
// addresses of the UpInfo fields it fills. One loop then serves attack, health and offline income
// without a branch for each.
void MainLayer::BuildUpgrades(engine::Transform* t) {
    engine::World& world = t->gameObject().world();
    // kPanelY works out at 713 - 640 - 85 = -12. The panel's top is then at 73 in the group's
    // coordinates, which is 713 units above the screen's bottom.
    engine::Image& panel = engine::CreateImage(world, "UpInfo", t, "panel", {700, 170}, {0, kPanelY});
    engine::Transform* p = &panel.transform();

    engine::Image& glow = Picture(p, "UpAnim", "ring", {240, 240}, {0, 0});
    glow.SetColor(glm::vec4(1.0f, 0.95f, 0.55f, 1.0f));
    game::AddAnimatedGroup(glow.gameObject());
    upInfo.upAnim = &glow.gameObject().AddComponent<engine::Animation>(std::initializer_list<std::string>{"MainGuang"});
    // The glow starts inactive but stays reachable through upInfo.upAnim, so whoever plays its
    // clip has to activate the object as well.
    glow.gameObject().SetActive(false);

    struct Column {
        Enums::TextKey title;
        const char* icon;
        const char* pay;
        const char* video;
        engine::Text** now;
        engine::Text** add;
        engine::Text** price;
        std::vector<engine::GameObject*>* buttons;
    };
    // The pay and video strings are object names that OnBtnListener receives, not captions.
    // Offline income passes null for the gain text, so the loop must test that pointer before
    // writing through it.
    const Column columns[] = {
        {Enums::TextKey::ATK_1, "icon_sword", "AddAtkBtn", "AtkNo", &upInfo.nowAtk, &upInfo.addAtk,
         &upInfo.upAtkMoneyText, &upInfo.upAtkBtnList},
        {Enums::TextKey::HP_1, "icon_heart", "AddHPBtn", "HpNo", &upInfo.nowHp, &upInfo.addHp, &upInfo.upHpMoneyText,
         &upInfo.upHpBtnList},
        {Enums::TextKey::OFF_Line, "icon_clock", "AddOffLineBtn", "OffLineNo", &upInfo.nowOffLine, nullptr,
         &upInfo.upOffLineMoneyText, &upInfo.upOffLineBtnList},
    };
    for (int i = 0; i < 3; ++i) {
        const Column& c = columns[i];
        // Columns stand at x -230, 0 and 230. With cells 220 wide this leaves gaps of 10 and fills
        // -340 to 340 of the 700 wide panel.
        const float x = -230.0f + 230.0f * static_cast<float>(i);
        engine::GameObject& cell = engine::CreateUIObject(world, "Up" + std::to_string(i), p, {220, 164}, {x, 0});
        engine::Transform* ct = &cell.transform();
        game::MakeLabel(ct, "Title", c.title, 28, {210, 36}, {0, 56}, glm::vec4(0.45f, 0.25f, 0.1f, 1.0f))
            .SetOutline(false);
        Picture(ct, "Icon", c.icon, {42, 42}, {-76, 16});
        engine::Text& now = game::MakeText(ct, "Now", "0", 38, {120, 46}, {-6, 16});
        // The value starts at the resting scale `natural`, 0.83, not at full size, which leaves
        // room to grow to `big` for emphasis.
        now.transform().SetLocalScale(natural);
        *c.now = &now;
        if (c.add) *c.add = &game::MakeText(ct, "Add", "+0", 26, {80, 36}, {78, 16}, kGain);

        engine::Button& pay =
            game::MakeButton(ct, c.pay, "btn_green", Enums::TextKey::NO, {200, 66}, {0, -44}, "icon_coin");
        pay.AddListener(Clicks());
        // The button's own label doubles as the price text, so the key passed above is just its
        // first content. If the child is not found, the price pointer keeps its earlier value.
        if (engine::Transform* label = pay.transform().Find("Text"))
            *c.price = label->gameObject().GetComponent<engine::Text>();
        engine::Button& video =
            game::MakeButton(ct, c.video, "btn_purple", Enums::TextKey::FREE, {200, 66}, {0, -44}, "icon_video");
        video.AddListener(Clicks());
        // Pay and video share one rectangle, so one has to be hidden; the column starts with the
        // paid button. In the stored list pay is index 0 and video index 1.
        video.gameObject().SetActive(false);
        *c.buttons = {&pay.gameObject(), &video.gameObject()};
    }
    // First entry of upAndBuyInfo. BuildActions appends the acquire panel as the second and the
    // try note as the third.
    upAndBuyInfo.push_back(&panel.gameObject());
}

void MainLayer::BuildActions(engine::Transform* t) {
    // The acquire panel an item of the galleries fills, and the note of a try under way;
    // they take the upgrade panel's place.
    engine::World& world = t->gameObject().world();
    engine::Image& buy = engine::CreateImage(world, "BuyInfo", t, "panel", {700, 170}, {0, kPanelY});
    engine::Transform* b = &buy.transform();
    // All three acquire buttons are named "BuyBtn" and share one rectangle: the name leads each of
    // them to the same action, while the choice of which one is visible sets the look.
    engine::Button& signIn =
        game::MakeButton(b, "BuyBtn", "btn_yellow", Enums::TextKey::SIGN_IN, {300, 96}, {0, 0}, "icon_gift");
    signDay = &game::MakeText(&signIn.transform(), "Day", "", 24, {120, 30}, {90, -30});
    engine::Button& ad =
        game::MakeButton(b, "BuyBtn", "btn_purple", Enums::TextKey::mUnlock, {300, 96}, {0, 0}, "icon_video");
    engine::Button& pay =
        game::MakeButton(b, "BuyBtn", "btn_green", Enums::TextKey::NO, {300, 96}, {0, 0}, "icon_coin");
    if (engine::Transform* label = pay.transform().Find("Text"))
        buyNum = label->gameObject().GetComponent<engine::Text>();
    // Fixes the order of buyType as sign-in, video, pay, which has to match Enums::BuyBtnType.
    // Reordering this list would show the wrong button for a locked item.
    for (engine::Button* button : {&signIn, &ad, &pay}) {
        button->AddListener(Clicks());
        buyType.push_back(&button->gameObject());
    }
    buy.gameObject().SetActive(false);
    upAndBuyInfo.push_back(&buy.gameObject());

    engine::Image& trying = engine::CreateImage(world, "TryInfo", t, "panel", {700, 170}, {0, kPanelY});
    game::MakeLabel(&trying.transform(), "Text", Enums::TextKey::Free_Trial, 44, {600, 80}, {0, 0},
                    glm::vec4(0.45f, 0.25f, 0.1f, 1.0f));
    trying.gameObject().SetActive(false);
    upAndBuyInfo.push_back(&trying.gameObject());
}

// Builds the three tabs and their item lists. The lists share one place and are stored in tab
// order, heroes, weapons, effects, so a tab number is also an index into heroEffectList.
void MainLayer::BuildItems(engine::Transform* t) {
    engine::World& world = t->gameObject().world();
    HeroEffectInfo& info = heroEffectInfo;
    const auto tab = [&](const char* name, Enums::TextKey key, float x) {
        engine::Button& b = game::MakeButton(t, name, info.btnBg1[1], key, {210, 58}, {x, -134});
        b.AddListener(Clicks());
        // Returns the image, not the button, because marking a tab means changing its background.
        return b.gameObject().GetComponent<engine::Image>();
    };
    info.heroBtn = tab("HeroBtn", Enums::TextKey::HERO, -220);
    info.weaponBtn = tab("WeaponBtn", Enums::TextKey::WEAPON, 0);
    info.tailBtn = tab("EffectBtn", Enums::TextKey::EFFECT, 220);

    struct List {
        const char* panel;
        const char* item;
        int count;
    };
    const List lists[] = {
        {"HeroList", "HeroItem", 6}, {"WeaponList", "WeaponItem", 7}, {"EffectList", "EffectItem", 6}};
    for (int k = 0; k < 3; ++k) {
        const List& l = lists[k];
        engine::GameObject& panel = engine::CreateUIObject(world, l.panel, t, {720, 100}, {0, -228});
        info.heroEffectList.push_back(&panel);
        for (int i = 0; i < l.count; ++i) {
            // Centres a row of any length at a pitch of 98. Seven weapons run from (0 - 3) * 98 =
            // -294 to 294; six heroes run from -245 to 245.
            const float x = (static_cast<float>(i) - static_cast<float>(l.count - 1) / 2.0f) * 98.0f;
            engine::Button& b = engine::CreateButton(world, l.item + std::to_string(i), &panel.transform(),
                                                     info.btnBg2[1], "", {92, 92}, {x, 0});
            // The typed lists keep the concrete component, while this base pointer lets the index,
            // widgets and click be set up once for all three kinds.
            game::UnlockItem* item = nullptr;
            std::string icon;
            if (k == 0) {
                auto& hero = b.gameObject().AddComponent<HeroItem>();
                info.heroItemList.push_back(&hero);
                item = &hero;
                icon = "hero_" + std::to_string(i);
            } else if (k == 1) {
                auto& weapon = b.gameObject().AddComponent<WeaponItem>();
                info.weaponItemList.push_back(&weapon);
                item = &weapon;
                icon = "weapon_" + std::to_string(i);
            } else {
                auto& effect = b.gameObject().AddComponent<EffectItem>();
                info.effectItemList.push_back(&effect);
                item = &effect;
                icon = "trail_" + std::to_string(i);
            }
            item->index = i;
            game::UnlockItem::BuildWidgets(*item, &panel.transform(), icon);
            // Item clicks go straight to the item's BtnClick instead of through OnBtnListener, so
            // item names play no part in the dispatch. The Ref turns a click after the item's
            // destruction into a no-op.
            engine::Ref<game::UnlockItem> ref(item);
            b.AddListener([ref](engine::GameObject&) {
                if (game::UnlockItem* it = ref.Get()) it->BtnClick();
            });
        }
        // Leaves only the hero list visible, matching tab 0.
        if (k > 0) panel.SetActive(false);
    }
}

void MainLayer::BuildSettings(engine::Transform* t) {
    engine::World& world = t->gameObject().world();
    // The holder stays active so its clips can open and close the panel below it.
    engine::GameObject& holder = engine::CreateUIObject(world, "SetHolder", t, {280, 330}, {214, 340});
    setAnim = &holder.AddComponent<engine::Animation>(std::initializer_list<std::string>{"SetAnimShow", "SetAnimHide"});
    engine::Image& panel = engine::CreateImage(world, "SetPanel", &holder.transform(), "panel_blue", {280, 330});
    // The pivot moves to the top edge so the panel can unfold downwards. With that pivot, y 165,
    // half of the 330 height, puts the panel exactly over its holder; changing the height means
    // changing this offset too.
    if (auto* r = panel.GetComponent<engine::RectTransform>()) r->SetPivot({0.5f, 1.0f});
    if (auto* r = panel.GetComponent<engine::RectTransform>()) r->SetAnchoredPosition({0, 165});
    engine::Transform* p = &panel.transform();

    engine::Button& sound = engine::CreateButton(world, "SoundBtn", p, "btn_blue", "", {230, 86}, {0, 100});
    // The word is chosen once, while the layer is built, and stored as plain text, unlike the
    // labels made from a TextKey.
    const std::string soundWord = Words("音效", "Sound");
    engine::GameObject& soundOn = engine::CreateUIObject(world, "On", &sound.transform(), {230, 86});
    Picture(&soundOn.transform(), "Icon", "icon_sound", {52, 52}, {-70, 0});
    game::MakeText(&soundOn.transform(), "Text", soundWord, 30, {140, 50}, {30, 0});
    engine::GameObject& soundOff = engine::CreateUIObject(world, "Off", &sound.transform(), {230, 86});
    Picture(&soundOff.transform(), "Icon", "icon_sound_off", {52, 52}, {-70, 0});
    game::MakeText(&soundOff.transform(), "Text", soundWord, 30, {140, 50}, {30, 0}, glm::vec4(0.75f, 0.75f, 0.8f, 1));
    // Index 0 is the on state and index 1 the off state, here and in vibrationType. Both states
    // cover the whole button, so only one of each pair should be active.
    soundType = {&soundOn, &soundOff};
    sound.AddListener(Clicks());

    engine::Button& shake = engine::CreateButton(world, "VibrationBtn", p, "btn_blue", "", {230, 86}, {0, 0});
    engine::GameObject& shakeOn = engine::CreateUIObject(world, "On", &shake.transform(), {230, 86});
    Picture(&shakeOn.transform(), "Icon", "toggle_on", {60, 36}, {-70, 0});
    game::MakeText(&shakeOn.transform(), "Text", Words("振动", "Vibrate"), 30, {140, 50}, {30, 0});
    engine::GameObject& shakeOff = engine::CreateUIObject(world, "Off", &shake.transform(), {230, 86});
    Picture(&shakeOff.transform(), "Icon", "toggle_bg", {60, 36}, {-70, 0});
    game::MakeText(&shakeOff.transform(), "Text", Words("振动", "Vibrate"), 30, {140, 50}, {30, 0},
                   glm::vec4(0.75f, 0.75f, 0.8f, 1));
    vibrationType = {&shakeOn, &shakeOff};
    shake.AddListener(Clicks());

    engine::Button& exit =
        game::MakeButton(p, "ExitGameBtn", "btn_red", Enums::TextKey::Exit, {230, 86}, {0, -100}, "icon_close");
    exit.AddListener(Clicks());
    // Starts closed, in line with setAnimName's initial "SetAnimHide". Only the panel is
    // deactivated, never the holder that carries the clips.
    panel.gameObject().SetActive(false);
}
