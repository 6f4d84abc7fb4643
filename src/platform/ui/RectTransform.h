// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include <array>

#include <glm/glm.hpp>

#include "platform/render/Draw2D.h"
#include "platform/scene/Component.h"

namespace engine {

class Canvas;

// The rectangle of an interface object, laid out in its parent's rectangle: anchors (a
// part of the parent, 0..1), a pivot (0..1 of its own rectangle), an anchored position
// (pivot offset from the anchor point) and a size delta (size beyond the anchored part).
// It sits beside the object's Transform, which stays the truth for the object's place:
// the Transform's local position is the pivot relative to the parent's pivot, in canvas
// units, and its local scale and z rotation apply as usual. Moving the Transform (a tween)
// moves the anchored position with it; a resized parent keeps the anchored position.
// Lives as long as its object.
class RectTransform final : public Component {
public:
    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    glm::vec2 anchoredPosition() const;

    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetAnchorMin(glm::vec2 min) { SetAnchors(min, anchorMax_); }
    void SetAnchorMax(glm::vec2 max) { SetAnchors(anchorMin_, max); }
    void SetPivot(glm::vec2 pivot);
    void SetSizeDelta(glm::vec2 sizeDelta);
    void SetAnchoredPosition(glm::vec2 position);
    // Sets the size (not the delta) keeping the anchors.
    void SetSize(glm::vec2 size);
    // Anchors over the whole parent with the given insets (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The rectangle in its own space: the pivot is (0, 0).
    Rect2D rect() const;
    glm::vec2 size() const;
    // Corners in canvas units (origin bottom-left of the canvas): bottom-left,
    // bottom-right, top-right, top-left, after every parent's scale and rotation.
    std::array<glm::vec2, 4> GetCanvasCorners() const;
    // The axis-aligned bounds of those corners.
    Rect2D canvasRect() const;
    // Own space -> canvas units, for a point of rect().
    glm::mat4 localToCanvas() const;

    Canvas* canvas() const;

    // The rectangle of the parent this one is laid out in (the canvas for top objects).
    Rect2D ParentRect() const;
    // Brings the Transform and the anchored position in line (the canvas calls it while
    // laying out; getters call it too).
    void Sync(const Rect2D& parentRect) const;
    // Sync, then the own rectangle for that parent rectangle (the layout walk's step).
    Rect2D LayoutIn(const Rect2D& parentRect) const;

private:
    glm::vec2 AnchorReference(const Rect2D& parentRect) const;
    void Apply(const Rect2D& parentRect) const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f};
    mutable glm::vec2 anchoredPosition_{0.0f};
    mutable glm::vec2 written_{0.0f};    // local position we last gave the Transform
    mutable glm::vec2 reference_{0.0f};  // anchor reference used for it
    mutable bool hasWritten_ = false;

    // The canvas on this object and the layout of the parent object, found again only when
    // an object's components change (building an interface asks for them at every setter).
    const Canvas* OwnCanvas() const;
    struct ParentLayout {
        const GameObject* object = nullptr;
        std::uint64_t version = ~0ull;
        const Canvas* canvas = nullptr;
        const RectTransform* rect = nullptr;
    };
    mutable std::uint64_t ownVersion_ = ~0ull;
    mutable const Canvas* ownCanvas_ = nullptr;
    mutable ParentLayout parentLayout_;
};

}  // namespace engine
