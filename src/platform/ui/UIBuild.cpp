// SPDX-License-Identifier: MIT
#include "platform/ui/UIBuild.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Text.h"

namespace engine {

// Builds interface objects in layers: CreateUIObject makes the object with its RectTransform,
// CreateImage and CreateText each add a graphic to such an object, and CreateButton puts a Button
// on an image and a text beneath it. CreateCanvas stands apart: it creates its object without a
// parent and sets neither size nor position.
GameObject& CreateUIObject(World& world, std::string name, Transform* parent, glm::vec2 size,
                           glm::vec2 anchoredPosition) {
    GameObject& object = GameObject::Create(world, std::move(name), parent);
    auto& rt = object.AddComponent<RectTransform>();
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(anchoredPosition);
    return object;
}

Canvas& CreateCanvas(World& world, std::string name, int sortingOrder) {
    GameObject& object = GameObject::Create(world, std::move(name));
    auto& canvas = object.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    object.AddComponent<RectTransform>();
    return canvas;
}

Image& CreateImage(World& world, std::string name, Transform* parent, std::string_view sprite, glm::vec2 size,
                   glm::vec2 anchoredPosition) {
    GameObject& object = CreateUIObject(world, std::move(name), parent, size, anchoredPosition);
    auto& image = object.AddComponent<Image>();
    if (!sprite.empty()) {
        image.SetSprite(sprite);
        // The sprite can still be null after SetSprite, so it is checked before its border is
        // read. One non-zero side is enough to select Sliced, which keeps the border from
        // stretching with the image.
        if (image.sprite() && image.sprite()->border != glm::vec4(0.0f)) image.SetType(Image::Type::Sliced);
    }
    return image;
}

Text& CreateText(World& world, std::string name, Transform* parent, std::string_view utf8, float fontSize,
                 glm::vec2 size, glm::vec2 anchoredPosition) {
    GameObject& object = CreateUIObject(world, std::move(name), parent, size, anchoredPosition);
    auto& text = object.AddComponent<Text>();
    text.SetFontSize(fontSize);
    text.SetText(utf8);
    return text;
}

Button& CreateButton(World& world, std::string name, Transform* parent, std::string_view sprite, std::string_view label,
                     glm::vec2 size, glm::vec2 anchoredPosition) {
    Image& image = CreateImage(world, std::move(name), parent, sprite, size, anchoredPosition);
    auto& button = image.gameObject().AddComponent<Button>();
    // An empty label creates no child at all, so callers can't count on finding a "Text" object
    // under the button.
    if (!label.empty()) {
        // The label's measures follow the button's height: at 100 units the font size is 42, the
        // side padding 18 and the vertical padding 8. Below about 44 units the side padding stays
        // at 8.
        Text& text = CreateText(world, "Text", &image.transform(), label, size.y * 0.42f, size);
        text.GetComponent<RectTransform>()->Stretch();
        // Clear of the button's rounded border, so a long label shrinks before it touches it.
        text.SetPadding(glm::vec2(std::max(8.0f, size.y * 0.18f), size.y * 0.08f));
        text.SetOutline(true);
        text.SetOutlineColor(glm::vec4(0.0f, 0.0f, 0.0f, 0.35f));
    }
    return button;
}

}  // namespace engine
