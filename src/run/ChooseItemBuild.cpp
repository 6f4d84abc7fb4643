// SPDX-License-Identifier: MIT
// The widgets of a skill card: a framed card with the grade medallion, the skill icon and
// its corner badge, name and value, the free and video buttons, the "picked" overlay and
// the medallion that flies to the hero.
#include <string>

#include "platform/anim/Animation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuild.h"
#include "run/ChooseItem.h"
#include "ui/RunScreenKit.h"

namespace {

constexpr glm::vec2 kCardSize{212, 372};
constexpr float kCardGap = 226.0f;
constexpr glm::vec2 kMedal{0, 88};
// The buttons keep clear of the value above them and of the card's frame below.
constexpr glm::vec2 kButtonSize{184, 76};
constexpr glm::vec2 kButtonAt{0, -140};

struct Face {
    engine::Image* medal;
    engine::Image* icon;
    engine::Image* corner;
    engine::Text* name;
    engine::Text* value;
};

// Medallion, icon, corner badge, name and value: the card's face and the flying copy.
Face MakeFace(engine::Transform* parent, glm::vec2 origin, float scale) {
    engine::World& world = parent->gameObject().world();
    engine::Image& medal = engine::CreateImage(world, "Bg", parent, "btn_round_green", glm::vec2(150, 150) * scale,
                                               origin + kMedal * scale);
    medal.raycastTarget = false;
    engine::Image& icon =
        engine::CreateImage(world, "Icon", &medal.transform(), "icon_sword", glm::vec2(92, 92) * scale, {0, 4});
    icon.raycastTarget = false;
    engine::Image& badge = engine::CreateImage(world, "Icon2Back", &medal.transform(), "circle",
                                               glm::vec2(52, 52) * scale, glm::vec2(-58, 54) * scale);
    badge.SetColor(glm::vec4(0.16f, 0.2f, 0.35f, 1.0f));
    badge.raycastTarget = false;
    engine::Image& corner =
        engine::CreateImage(world, "Icon2", &badge.transform(), "icon_sword", glm::vec2(34, 34) * scale, {0, 0});
    corner.raycastTarget = false;
    engine::Text& name = game::MakeText(parent, "SkillName", "", 32 * scale, glm::vec2(200, 44) * scale,
                                        origin + glm::vec2(0, -16) * scale, glm::vec4(0.22f, 0.27f, 0.45f, 1.0f));
    engine::Text& value = game::MakeText(parent, "Value", "", 50 * scale, glm::vec2(200, 60) * scale,
                                         origin + glm::vec2(0, -70) * scale, glm::vec4(1.0f, 0.72f, 0.12f, 1.0f));
    return {&medal, &icon, &corner, &name, &value};
}

}  // namespace

ChooseItem& ChooseItem::Build(engine::GameObject& panel, int slot) {
    engine::World& world = panel.world();
    const glm::vec2 at{kCardGap * static_cast<float>(slot - 1), 10.0f};
    engine::Image& card =
        engine::CreateImage(world, "ChooseItem" + std::to_string(slot), &panel.transform(), "card", kCardSize, at);
    ChooseItem& item = card.gameObject().AddComponent<ChooseItem>();
    item.anim =
        &card.gameObject().AddComponent<engine::Animation>(std::initializer_list<std::string>{"ChooseCenterIdle"});
    engine::Transform* root = &card.transform();

    const Face face = MakeFace(root, {0, 0}, 1.0f);
    item.bg.push_back(face.medal);
    item.icon.push_back(face.icon);
    item.icon2.push_back(face.corner);
    item.skillName.push_back(face.name);
    item.textList.push_back(face.value);

    engine::Ref<ChooseItem> self(&item);
    auto click = [self](engine::GameObject& button) {
        if (ChooseItem* c = self.Get()) c->BtnClick(button);
    };
    engine::Button& freeBtn =
        game::MakeButton(root, "GetBtn1", "btn_green", Enums::TextKey::FREE, kButtonSize, kButtonAt);
    freeBtn.AddListener(click);
    item.getBtn1 = &freeBtn.gameObject();
    engine::Button& video =
        game::MakeButton(root, "GetBtn2", "btn_yellow", Enums::TextKey::GET, kButtonSize, kButtonAt, "icon_video");
    video.AddListener(click);
    item.getBtn2 = &video.gameObject();
    video.gameObject().SetActive(false);

    // The "picked" overlay: a warm wash over the card with a tick.
    engine::Image& ok = engine::CreateImage(world, "Ok", root, "card_selected", kCardSize + glm::vec2(8, 8));
    ok.SetColor(glm::vec4(1.0f, 1.0f, 1.0f, 0.78f));
    ok.raycastTarget = false;
    engine::Image& tick = engine::CreateImage(world, "Check", &ok.transform(), "circle", {104, 104}, {0, -124});
    tick.SetColor(glm::vec4(0.25f, 0.75f, 0.3f, 1.0f));
    engine::CreateImage(world, "Icon", &tick.transform(), "icon_check", {70, 70}).raycastTarget = false;
    item.ok = &ok.gameObject();
    ok.gameObject().SetActive(false);

    // The flying copy starts over the medallion and lands on the hero.
    engine::GameObject& fly = engine::CreateUIObject(world, "Fly", root, {150, 150}, kMedal);
    const Face flying = MakeFace(&fly.transform(), -kMedal, 1.0f);
    flying.name->gameObject().SetActive(false);
    flying.value->gameObject().SetActive(false);
    item.bg.push_back(flying.medal);
    item.icon.push_back(flying.icon);
    item.icon2.push_back(flying.corner);
    item.skillName.push_back(flying.name);
    item.textList.push_back(flying.value);
    fly.SetActive(false);
    return item;
}
