// SPDX-License-Identifier: MIT
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

// Content bounds in the viewport's own space (content is a direct child).
Rect2D ContentBounds(const RectTransform& content) {
    // The content's rectangle is relative to its pivot, so it is scaled first and then shifted by
    // the pivot's local position. Rotation does not enter, so the bounds hold for unrotated
    // content.
    const Rect2D r = content.rect();
    const glm::vec3 p = content.transform().localPosition();
    const glm::vec3 s = content.transform().localScale();
    return Rect2D{p.x + r.x * s.x, p.y + r.y * s.y, r.w * s.x, r.h * s.y};
}

Rect2D ViewportRect(const ScrollRect& scroll) {
    if (const auto* rt = scroll.GetComponent<RectTransform>()) return rt->rect();
    return Rect2D{};
}

}  // namespace

glm::vec2 ScrollRect::normalizedPosition() const {
    const RectTransform* c = content.Get();
    if (!c) return glm::vec2(0.0f);
    const Rect2D view = ViewportRect(*this);
    const Rect2D box = ContentBounds(*c);
    glm::vec2 n{0.0f};
    // With a view from -310, 620 wide, and content 1420 wide, a content edge at -710 gives 400 /
    // 800 = 0.5. An axis on which the content fits stays 0, which also avoids dividing by zero.
    if (box.w > view.w) n.x = (view.x - box.x) / (box.w - view.w);
    if (box.h > view.h) n.y = (view.y - box.y) / (box.h - view.h);
    return n;
}

void ScrollRect::SetNormalized(int axis, float value) {
    RectTransform* c = content.Get();
    if (!c) return;
    value = std::clamp(value, 0.0f, 1.0f);
    const Rect2D view = ViewportRect(*this);
    const Rect2D box = ContentBounds(*c);
    glm::vec2 delta{0.0f};
    // The inverse of normalizedPosition: the edge wanted for this value, less the present edge.
    // The difference can be added to the anchored position because both are in viewport units.
    if (axis == 0 && box.w > view.w) delta.x = (view.x - value * (box.w - view.w)) - box.x;
    if (axis == 1 && box.h > view.h) delta.y = (view.y - value * (box.h - view.h)) - box.y;
    // Listeners hear nothing when the content already stands there.
    if (delta == glm::vec2(0.0f)) return;
    c->SetAnchoredPosition(c->anchoredPosition() + delta);
    Notify();
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalized(0, value); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalized(1, value); }

glm::vec2 ScrollRect::MoveContent(glm::vec2 delta) {
    RectTransform* c = content.Get();
    if (!c) return glm::vec2(0.0f);
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    const Rect2D view = ViewportRect(*this);
    const Rect2D box = ContentBounds(*c);
    // Content's left edge stays between (view right - width) and view left.
    auto clampAxis = [](float d, float boxMin, float boxSize, float viewMin, float viewSize) {
        // Content that fits does not move. The test also keeps the lower bound at or below the
        // upper one, as std::clamp requires.
        if (boxSize <= viewSize) return 0.0f;
        // With a view from -310, 620 wide, and content 1420 wide, the limit is -1110: content at
        // -1000 asked to move by -200 moves by only -110.
        const float lo = viewMin + viewSize - boxSize;
        return std::clamp(boxMin + d, lo, viewMin) - boxMin;
    };
    delta.x = clampAxis(delta.x, box.x, box.w, view.x, view.w);
    delta.y = clampAxis(delta.y, box.y, box.h, view.y, view.h);
    if (delta != glm::vec2(0.0f)) {
        c->SetAnchoredPosition(c->anchoredPosition() + delta);
        Notify();
    }
    return delta;
}

void ScrollRect::Notify() {
    const glm::vec2 n = normalizedPosition();
    // Iterating over a copy lets a handler add listeners without invalidating the loop; they are
    // first called next time.
    const auto handlers = onValueChanged_;
    for (const auto& h : handlers) h(n);
}

void ScrollRect::BeginDrag() {
    if (dragging_) return;
    // State is set before the handlers run, so they already see a drag in progress and no leftover
    // glide.
    dragging_ = true;
    velocity_ = glm::vec2(0.0f);
    dragMoved_ = glm::vec2(0.0f);
    const auto handlers = onBeginDrag_;
    for (const auto& h : handlers) h(*this);
}

void ScrollRect::Drag(glm::vec2 screenDelta) {
    if (!dragging_) return;
    // Screen pixels to viewport units: undo the canvas scale and the scales above.
    float scale = 1.0f;
    if (const auto* rt = GetComponent<RectTransform>()) {
        const glm::mat4 m = rt->localToCanvas();
        // The length of the first column is the accumulated x scale, used for both axes. With 1.5
        // here and a canvas factor of 2, 30 pixels become 10 units.
        scale = glm::length(glm::vec2(m[0]));
    }
    if (const Canvas* c = GetComponentInParent<Canvas>()) scale *= c->scaleFactor();
    if (scale <= 0.0f) return;
    const glm::vec2 moved = MoveContent(screenDelta / scale);
    dragMoved_ += moved;
    const float dt = world().clock().unscaledDeltaTime();
    // Half old speed, half new, which smooths uneven pointer steps: from rest, 10 units in 0.02
    // seconds give 250 instead of 500. Using the applied movement makes the speed fade while
    // dragging against an edge.
    if (dt > 0) velocity_ = glm::mix(velocity_, moved / dt, 0.5f);
}

void ScrollRect::EndDrag() {
    if (!dragging_) return;
    dragging_ = false;
    if (!inertia) velocity_ = glm::vec2(0.0f);
    const auto handlers = onEndDrag_;
    for (const auto& h : handlers) h(*this);
}

void ScrollRect::Update() {
    if (dragging_ || velocity_ == glm::vec2(0.0f)) return;
    const float dt = world().clock().unscaledDeltaTime();
    const glm::vec2 moved = MoveContent(velocity_ * dt);
    // The power of the elapsed time makes the slowdown independent of frame rate: at 0.135, half a
    // second leaves about 0.37 of the speed, whether taken in one step or several.
    velocity_ *= std::pow(decelerationRate, dt);
    // Stop at an edge or once the glide is too slow to see.
    if (moved.x == 0.0f) velocity_.x = 0.0f;
    if (moved.y == 0.0f) velocity_.y = 0.0f;
    if (glm::length(velocity_) < 1.0f) velocity_ = glm::vec2(0.0f);
}

void ScrollRect::OnDisable() {
    // Ending the drag first lets its listeners hear of it. The speed is cleared afterwards because
    // EndDrag keeps it under inertia, and the glide would otherwise resume on the next Update.
    if (dragging_) EndDrag();
    velocity_ = glm::vec2(0.0f);
}

}  // namespace engine
