// SPDX-License-Identifier: MIT
#include "ui/AdapterSafeArea.h"

#include <vector>

#include "platform/device/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"

namespace {

// The unsafe strip for a width of `units` spanning the screen.
float Unsafe(float units) {
    const int screenWidth = engine::Device::screenWidth();
    const float unsafe = static_cast<float>(engine::Device::screenHeight()) - engine::Device::safeArea().height;
    return screenWidth > 0 ? units / static_cast<float>(screenWidth) * unsafe : 0.0f;
}

}  // namespace

void AdapterSafeArea::Start() {
    // The notch in canvas units: the canvas's width over the screen's, as the widgets scale.
    const auto* canvas = GetComponentInParent<engine::Canvas>();
    const auto* rect = GetComponent<engine::RectTransform>();
    top = canvas ? game::UnsafeTop(canvas) : rect ? Unsafe(rect->size().x) : 0.0f;
    if (top != 0.0f) {
        glm::vec3 p = transform().localPosition();
        p.y -= top + downNum;
        p.z = 0.0f;
        transform().SetLocalPosition(p);
        hasNotchAt = "1";
    } else {
        hasNotchAt = "0";
    }
}

namespace game {

float UnsafeTop(const engine::Canvas* canvas) { return canvas ? Unsafe(canvas->size().x) : 0.0f; }

void KeepTopClearOfNotch(engine::Transform& root) {
    std::vector<engine::Transform*> pinned;
    for (int i = 0; i < root.childCount(); ++i) {
        engine::Transform* child = root.GetChild(i);
        const auto* rect = child->gameObject().GetComponent<engine::RectTransform>();
        if (rect && rect->anchorMin().y >= 1.0f && rect->anchorMax().y >= 1.0f) pinned.push_back(child);
    }
    if (pinned.empty()) return;
    const int at = pinned.front()->GetSiblingIndex();
    engine::GameObject& safe = engine::GameObject::Create(root.gameObject().world(), "SafeTop", &root);
    // Drawn where the first of them was, so what lay over the bar still does.
    safe.transform().SetSiblingIndex(at);
    safe.AddComponent<engine::RectTransform>().Stretch();
    safe.AddComponent<engine::SafeArea>();
    for (engine::Transform* child : pinned) child->SetParent(&safe.transform(), false);
}

}  // namespace game
