// SPDX-License-Identifier: MIT
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

namespace engine {

// Works out where an interface object lies from its parent's rectangle and keeps the Transform's
// local position equal to that result. The setters share one order: find the parent rectangle,
// Sync to take in any outside move of the Transform, change the fields, then Apply. Sync
// recognises an outside move by comparing the Transform with the position Apply last stored, so
// the two methods depend on each other's state. Size queries climb from parent to parent until a
// canvas supplies its root rectangle.
Canvas* RectTransform::canvas() const { return GetComponentInParent<Canvas>(); }

// The lookup is repeated only when the object's component version changes. The destroying check
// runs on every call, so a canvas on its way out counts as none even while the cache still points
// to it.
const Canvas* RectTransform::OwnCanvas() const {
    const GameObject& self = gameObject();
    if (self.componentsVersion() != ownVersion_) {
        ownVersion_ = self.componentsVersion();
        ownCanvas_ = self.GetComponent<Canvas>();
    }
    return ownCanvas_ && !ownCanvas_->IsDestroying() ? ownCanvas_ : nullptr;
}

Rect2D RectTransform::ParentRect() const {
    // A canvas is the root of its layout, even when it has a parent of its own.
    if (const Canvas* own = OwnCanvas()) return own->rootRect();
    Transform* parent = transform().parent();
    if (!parent) return Rect2D{};
    // Most objects sit right under their layout parent; its links are kept.
    ParentLayout& cached = parentLayout_;
    const GameObject& above = parent->gameObject();
    // Both parts of the key matter: the object changes on reparenting, the version when the same
    // parent gains or loses components.
    if (cached.object != &above || cached.version != above.componentsVersion()) {
        cached.object = &above;
        cached.version = above.componentsVersion();
        cached.canvas = above.GetComponent<Canvas>();
        // A canvas takes precedence over a RectTransform on the same object, so the second lookup
        // is skipped.
        cached.rect = cached.canvas ? nullptr : above.GetComponent<RectTransform>();
    }
    if (cached.canvas && !cached.canvas->IsDestroying()) return cached.canvas->rootRect();
    if (cached.rect && !cached.rect->IsDestroying()) return cached.rect->rect();
    // Reached when the direct parent offers neither, or what it had is being destroyed. Plain
    // Transforms in between are passed over until the nearest canvas or rectangle.
    for (Transform* p = parent; p; p = p->parent()) {
        if (const Canvas* c = p->gameObject().GetComponent<Canvas>()) return c->rootRect();
        if (const RectTransform* rt = p->gameObject().GetComponent<RectTransform>()) return rt->rect();
    }
    return Rect2D{};
}

glm::vec2 RectTransform::AnchorReference(const Rect2D& parent) const {
    const glm::vec2 origin{parent.x, parent.y};
    const glm::vec2 size{parent.w, parent.h};
    const glm::vec2 areaMin = origin + size * anchorMin_;
    const glm::vec2 areaMax = origin + size * anchorMax_;
    // The pivot picks a point inside the anchored area. With a parent from -200 to 200, anchors 0
    // and 1 and pivot 0.5 give 0; with both anchors at 1 the result is 200 whatever the pivot.
    return areaMin + (areaMax - areaMin) * pivot_;
}

void RectTransform::Sync(const Rect2D& parentRect) const {
    if (OwnCanvas()) return;  // the canvas root does not move with its layout
    const glm::vec2 local{transform().localPosition()};
    // The old reference is subtracted because the move happened under the previous layout. With
    // reference 100 and offset 20, 120 was written; a tween to 150 makes the offset 50, and if the
    // parent's growth has put the reference at 200, Apply then places the object at 250. Before
    // the first write there is nothing to compare with, so the stored offset wins.
    if (hasWritten_ && local != written_) anchoredPosition_ = local - reference_;
    Apply(parentRect);
}

void RectTransform::Apply(const Rect2D& parentRect) const {
    const glm::vec2 ref = AnchorReference(parentRect);
    const glm::vec2 target = ref + anchoredPosition_;
    glm::vec3 local = transform().localPosition();
    // Only x and y belong to the layout; z keeps the Transform's value.
    if (glm::vec2(local) != target) {
        local.x = target.x;
        local.y = target.y;
        transform().SetLocalPosition(local);
    }
    written_ = target;
    reference_ = ref;
    hasWritten_ = true;
}

Rect2D RectTransform::LayoutIn(const Rect2D& parentRect) const {
    Sync(parentRect);
    // The anchored share of the parent plus the delta: a parent 400 wide, anchors 0 to 1 and delta
    // -40 give 360, so with pivot 0.5 the rectangle starts at x = -180.
    const glm::vec2 s = glm::vec2(parentRect.w, parentRect.h) * (anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect2D{-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

glm::vec2 RectTransform::anchoredPosition() const {
    Sync(ParentRect());
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    const Rect2D parent = ParentRect();
    Sync(parent);
    if (position != anchoredPosition_) MarkChanged();
    anchoredPosition_ = position;
    Apply(parent);
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    const Rect2D parent = ParentRect();
    Sync(parent);
    if (min != anchorMin_ || max != anchorMax_) MarkChanged();
    anchorMin_ = min;
    anchorMax_ = max;
    Apply(parent);
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    const Rect2D parent = ParentRect();
    Sync(parent);
    if (pivot != pivot_) MarkChanged();
    // The anchored position is kept, so the rectangle shifts around it: at width 100 with equal
    // anchors, going from pivot 0.5 to 0 turns a span of -50..50 into 0..100.
    pivot_ = pivot;
    Apply(parent);
}

void RectTransform::SetSizeDelta(glm::vec2 sizeDelta) {
    const Rect2D parent = ParentRect();
    Sync(parent);
    if (sizeDelta != sizeDelta_) MarkChanged();
    sizeDelta_ = sizeDelta;
    Apply(parent);
}

void RectTransform::SetSize(glm::vec2 size) {
    const Rect2D parent = ParentRect();
    // Solves the size formula for the delta: to be 300 wide in a parent of 400 with anchors 0 to
    // 1, the delta is -100.
    SetSizeDelta(size - glm::vec2(parent.w, parent.h) * (anchorMax_ - anchorMin_));
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    const Rect2D parent = ParentRect();
    Sync(parent);
    MarkChanged();
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {-(left + right), -(bottom + top)};
    // The pivot sits between the insets: shift by the difference of opposite insets.
    anchoredPosition_ = {left - (left + right) * pivot_.x, bottom - (bottom + top) * pivot_.y};
    Apply(parent);
}

glm::vec2 RectTransform::size() const {
    const Rect2D parent = ParentRect();
    return glm::vec2(parent.w, parent.h) * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect2D RectTransform::rect() const {
    if (const Canvas* own = OwnCanvas()) return own->rootRect();
    const glm::vec2 s = size();
    return Rect2D{-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

glm::mat4 RectTransform::localToCanvas() const {
    // Walk up to the canvas, syncing every rect on the way so positions are current.
    std::vector<const Transform*> chain;
    const Canvas* root = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if ((root = t->gameObject().GetComponent<Canvas>())) break;
        chain.push_back(t);
    }
    // The canvas object itself is not in the chain; its root matrix stands in for its Transform.
    glm::mat4 m = root ? root->rootMatrix() : glm::mat4(1.0f);
    // Outermost first, because each matrix is multiplied on the right of its parent's. Sync must
    // precede reading the local position, which it may rewrite.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Transform* t = *it;
        if (const auto* rt = t->gameObject().GetComponent<RectTransform>()) rt->Sync(rt->ParentRect());
        m = m * glm::translate(glm::mat4(1.0f), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
            glm::scale(glm::mat4(1.0f), t->localScale());
    }
    return m;
}

std::array<glm::vec2, 4> RectTransform::GetCanvasCorners() const {
    const glm::mat4 m = localToCanvas();
    const Rect2D r = rect();
    const glm::vec2 local[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    std::array<glm::vec2, 4> out{};
    for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = glm::vec2(m * glm::vec4(local[i], 0.0f, 1.0f));
    return out;
}

Rect2D RectTransform::canvasRect() const {
    const auto c = GetCanvasCorners();
    // Rotation can make any corner the extreme one, so all are compared: a 100 by 100 square
    // turned 45 degrees has bounds about 141 wide.
    glm::vec2 lo = c[0], hi = c[0];
    for (const auto& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect2D{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
