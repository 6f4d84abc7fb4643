// SPDX-License-Identifier: MIT
#include "ui/RunScreenKit.h"

#include <algorithm>

#include "config/LanguageText.h"
#include "core/AppData.h"
#include "platform/anim/AnimatedProperties.h"
#include "platform/anim/Animation.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuild.h"

namespace game {

// Ids from 1 up give 1 to 60: 59 gives 59, 60 gives 60, 61 gives 1 and 120 gives 60 again.
int LevelInScene(int lvId) {
    const int n = lvId % 60;
    return n == 0 ? 60 : n;
}

bool IsEnglish() { return AppData::instance().languageType == Enums::LanguageType::English; }

// Does nothing for null or when the state already matches, so it can be called on every refresh
// without switching the object again. It compares the object's own flag, so an object under a
// hidden parent is still set correctly.
void SetShown(engine::GameObject* object, bool show) {
    if (object && object->activeSelf() != show) object->SetActive(show);
}

// Both anchors get the same point, so the object keeps its own size instead of stretching with the
// parent. An object without a RectTransform is left alone.
void Anchor(engine::GameObject& object, glm::vec2 anchor, glm::vec2 position) {
    if (auto* rect = object.GetComponent<engine::RectTransform>()) {
        rect->SetAnchors(anchor, anchor);
        rect->SetAnchoredPosition(position);
    }
}

void SetText(engine::Text* text, std::string_view utf8) {
    if (text) text->SetText(utf8);
}

// The registered setter holds a plain pointer to the group, so the group must stay on the object
// as long as clips can drive it. The name "alpha" has to match the property name used in the
// clips.
engine::CanvasGroup& AddAnimatedGroup(engine::GameObject& object) {
    auto& group = object.AddComponent<engine::CanvasGroup>();
    engine::CanvasGroup* raw = &group;
    engine::AnimatedProperties::On(object).Register("alpha", [raw](float alpha) { raw->SetAlpha(alpha); });
    return group;
}

DialogFrame BuildDialogFrame(engine::GameObject& root, glm::vec2 panelSize, glm::vec2 position, std::string_view sprite,
                             float shadeAlpha) {
    engine::World& world = root.world();
    auto* rect = root.GetComponent<engine::RectTransform>();
    // A root that came without a rectangle gets one here, since the shade and the panel are laid
    // out inside it.
    if (!rect) rect = &root.AddComponent<engine::RectTransform>();
    rect->Stretch();
    // The shade is made before the panel so that it lies behind it; an alpha of 0 or less makes no
    // shade object at all. Its size of 0 does not matter, as it is stretched over the root.
    if (shadeAlpha > 0.0f) {
        engine::Image& shade = engine::CreateImage(world, "Shade", &root.transform(), "shade", {0, 0});
        shade.GetComponent<engine::RectTransform>()->Stretch();
        shade.SetColor(glm::vec4(0.02f, 0.03f, 0.08f, shadeAlpha));
    }
    engine::Image& panel = engine::CreateImage(world, "Panel", &root.transform(), sprite, panelSize, position);
    DialogFrame frame;
    frame.panel = &panel.gameObject();
    // The clips run on the panel, not on the root, so the panel fades and moves while the shade
    // stays in place. The group's "alpha" is registered on the same object as the player.
    frame.group = &AddAnimatedGroup(panel.gameObject());
    frame.anim = &panel.gameObject().AddComponent<engine::Animation>(
        std::initializer_list<std::string>{"CenterIn", "CenterOut"});
    return frame;
}

engine::Text& MakeText(engine::Transform* parent, std::string name, std::string_view utf8, float fontSize,
                       glm::vec2 size, glm::vec2 position, glm::vec4 color) {
    engine::Text& text =
        engine::CreateText(parent->gameObject().world(), std::move(name), parent, utf8, fontSize, size, position);
    text.SetOutline(true);
    text.SetOutlineColor(glm::vec4(0.08f, 0.06f, 0.18f, 1.0f));
    text.SetColor(color);
    // Texts take no raycasts, so a tap on a title or number reaches the widget beneath it.
    text.raycastTarget = false;
    return text;
}

engine::Text& MakeLabel(engine::Transform* parent, std::string name, Enums::TextKey key, float fontSize, glm::vec2 size,
                        glm::vec2 position, glm::vec4 color) {
    // Created empty: the words come from the LanguageText component, which only needs the key.
    engine::Text& text = MakeText(parent, std::move(name), "", fontSize, size, position, color);
    text.gameObject().AddComponent<LanguageText>().textKey = key;
    return text;
}

engine::Button& MakeButton(engine::Transform* parent, std::string name, std::string_view sprite, Enums::TextKey key,
                           glm::vec2 size, glm::vec2 position, std::string_view icon) {
    engine::World& world = parent->gameObject().world();
    // A blank label so the builder adds the "Text" child; the language table fills it.
    engine::Button& button = engine::CreateButton(world, std::move(name), parent, sprite, " ", size, position);
    if (engine::Transform* label = button.transform().Find("Text")) {
        auto* text = label->gameObject().GetComponent<engine::Text>();
        if (text) {
            // The font follows the button's height: a button 100 high gets a size of 42.
            text->SetFontSize(size.y * 0.42f);
            text->SetOutline(true);
            text->SetOutlineColor(glm::vec4(0.1f, 0.08f, 0.2f, 1.0f));
            text->raycastTarget = false;
        }
        // With TextKey::NO no language component is added, so the label keeps its single blank.
        if (key != Enums::TextKey::NO) label->gameObject().AddComponent<LanguageText>().textKey = key;
        if (!icon.empty()) {
            auto* labelRect = label->gameObject().GetComponent<engine::RectTransform>();
            // The label's own padding keeps it clear of the icon, so the inset is the icon less that.
            const float inset = size.y * 0.8f - (text ? text->padding().x : 0.0f);
            if (labelRect) labelRect->Stretch(std::max(0.0f, inset), 0, 0, 0);
        }
    }
    if (!icon.empty()) {
        const float side = size.y * 0.6f;
        // The icon is placed from the button's centre: at a height of 100 its side is 60 and its
        // middle lies 54 from the left edge, leaving a margin of 24.
        engine::Image& image =
            engine::CreateImage(world, "Icon", &button.transform(), icon, {side, side}, {-size.x / 2 + side * 0.9f, 0});
        // Lets a tap on the icon land on the button.
        image.raycastTarget = false;
    }
    return button;
}

}  // namespace game
