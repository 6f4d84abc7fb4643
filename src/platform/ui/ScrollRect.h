// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace engine {

class RectTransform;

// A scroll view: its own rectangle is the viewport, `content` (a child) is moved by drags
// and clipped to the viewport. The normalised position runs from 0 (content's left edge
// at the viewport's left) to 1 (right edges meet); content never leaves that range. After
// a drag the content keeps gliding and slows down unless inertia is off. Drag begin and
// end are reported to listeners (page snapping builds on them). Lives as long as its object.
class ScrollRect final : public Behaviour {
public:
    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = false;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second
    // Whether what lies below is cut to the viewport.
    bool clipContent() const { return clipContent_; }
    void SetClipContent(bool clip) {
        if (clip == clipContent_) return;
        clipContent_ = clip;
        MarkChanged();
    }

    glm::vec2 normalizedPosition() const;
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);
    glm::vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = glm::vec2(0.0f); }
    bool dragging() const { return dragging_; }

    using DragHandler = std::function<void(ScrollRect&)>;
    void AddBeginDragListener(DragHandler h) { onBeginDrag_.push_back(std::move(h)); }
    void AddEndDragListener(DragHandler h) { onEndDrag_.push_back(std::move(h)); }
    void AddValueChangedListener(std::function<void(glm::vec2)> h) { onValueChanged_.push_back(std::move(h)); }

    // Called by the interface's pointer handling; deltas in screen pixels.
    void BeginDrag();
    void Drag(glm::vec2 screenDelta);
    void EndDrag();

    void Update() override;
    void OnDisable() override;

private:
    bool clipContent_ = true;
    // Moves the content by `delta` of viewport units, clamped; returns the part applied.
    glm::vec2 MoveContent(glm::vec2 delta);
    void SetNormalized(int axis, float value);
    void Notify();

    bool dragging_ = false;
    glm::vec2 velocity_{0.0f};  // viewport units per second
    glm::vec2 dragMoved_{0.0f};
    std::vector<DragHandler> onBeginDrag_, onEndDrag_;
    std::vector<std::function<void(glm::vec2)>> onValueChanged_;
};

}  // namespace engine
