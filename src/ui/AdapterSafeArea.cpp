// SPDX-License-Identifier: MIT
#include "ui/AdapterSafeArea.h"

#include "platform/device/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

void AdapterSafeArea::Start() {
    const auto* rect = GetComponent<engine::RectTransform>();
    const float ownWidth = rect ? rect->size().x : 0.0f;
    const int screenWidth = engine::Device::screenWidth();
    const float unsafe = static_cast<float>(engine::Device::screenHeight()) - engine::Device::safeArea().height;
    top = screenWidth > 0 ? ownWidth / static_cast<float>(screenWidth) * unsafe : 0.0f;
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
