// SPDX-License-Identifier: MIT
#include "platform/ui/SafeArea.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

#include "platform/prefs/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserPage.h"
#endif

namespace engine {

// Turns the screen without its notch into anchors. Apply takes the canvas's pixel size, ScreenRect
// cuts the notch off the top, and the result is written only when the object's anchors or size
// delta differ from it. A negative setting counts as no notch.
float SafeArea::NotchPixels() { return std::max(0.0f, Settings::Get().GetFloat("screen.notch", 0.0f)); }

Rect2D SafeArea::ScreenRect(glm::vec2 pixels) {
    float notch = NotchPixels();
#ifdef __EMSCRIPTEN__
    // A page learns the phone's notch from its safe-area inset at the top.
    notch = std::max(notch, std::round(BrowserPage::NotchFraction() * pixels.y));
#endif
    // Keeps the height from going negative when the notch exceeds the screen.
    notch = std::min(notch, pixels.y);
    return Rect2D{0.0f, 0.0f, pixels.x, pixels.y - notch};
}

void SafeArea::Apply(const Canvas& canvas) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const glm::vec2 px = canvas.pixelSize();
    if (px.x <= 0 || px.y <= 0) return;
    const Rect2D safe = ScreenRect(px);
    // Pixels become fractions of the screen: 2000 high with a notch of 100 gives a top anchor of
    // 0.95.
    const glm::vec2 min{safe.x / px.x, safe.y / px.y};
    const glm::vec2 max{safe.xMax() / px.x, safe.yMax() / px.y};
    if (rt->anchorMin() != min || rt->anchorMax() != max || rt->sizeDelta() != glm::vec2(0.0f)) {
        rt->SetAnchors(min, max);
        rt->SetSizeDelta(glm::vec2(0.0f));
        rt->SetAnchoredPosition(glm::vec2(0.0f));
    }
}

}  // namespace engine
