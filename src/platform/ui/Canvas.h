// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Draw2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/FunctionRef.h"
#include "platform/scene/Object.h"

namespace engine {

class Button;
class Camera;
class CanvasGroup;
class GameObject;
class Graphic;
class RectTransform;
class SafeArea;
class ScrollRect;

// What the layout walk knows about one object of a canvas: where its own space sits in
// canvas units, its rectangle there, and what its canvas groups, buttons and scroll views
// above it say about alpha, tint, input and clipping.
struct UINodeState {
    glm::mat4 matrix{1.0f};  // own space -> canvas units (origin bottom-left)
    Rect2D rect;             // own rectangle in own space
    glm::vec4 tint{1.0f};    // group alpha and disabled-button dimming
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect2D clip;  // in canvas units, when clipped
    // The object's graphics in component order (enabled or not; each may be on its way out).
    const std::vector<Graphic*>* graphics = nullptr;
};

// The root of an interface: a rectangle of canvas units laid over the screen (or over a
// camera's viewport), drawn after that camera in sorting order. Canvas units keep a
// portrait reference size of 720 x 1280 and scale uniformly with the window; by default
// the whole reference rectangle always fits ("expand"), so a taller phone gains height and
// a wider window gains width. The canvas object's own Transform is not applied. Lives as
// long as its object; it is laid out and drawn while active.
class Canvas final : public Component {
public:
    enum class ScreenMatch { MatchWidthOrHeight, Expand, Shrink, ConstantPixelSize };

    Canvas();
    ~Canvas() override;

    // Drawn after this camera's 3D content; null (or gone): over everything.
    Ref<Camera> camera;
    int sortingOrder = 0;
    glm::vec2 referenceResolution{720.0f, 1280.0f};
    ScreenMatch screenMatchMode = ScreenMatch::Expand;
    float matchWidthOrHeight = 0.0f;  // 0 width, 1 height (MatchWidthOrHeight only)

    // Pixels covered: the camera's viewport, else the renderer's screen, unless fixed
    // (tests, off-screen canvases). The rectangle's corner is where canvas (0, 0) lies.
    Rect2D pixelRect() const;
    glm::vec2 pixelSize() const;
    void SetPixelSize(glm::vec2 pixels) { pixelOverride_ = pixels; }
    float scaleFactor() const;
    // Size in canvas units.
    glm::vec2 size() const;
    Rect2D rootRect() const;
    glm::mat4 rootMatrix() const;
    // Screen pixels (origin bottom-left) to canvas units and back.
    glm::vec2 ScreenToCanvas(glm::vec2 pixels) const;
    glm::vec2 CanvasToScreen(glm::vec2 units) const;

    // Visits every active object under the canvas in drawing order (parents before
    // children, siblings in order). Return false from `visit` to skip an object's children.
    void Walk(FunctionRef<bool(GameObject&, const UINodeState&)> visit) const;

    // Refills the draw list from the widgets.
    void Rebuild();
    // Refills it only when something it shows changed since the last fill: an object under
    // the canvas or its state (the change marks every setter makes), the canvas's own
    // settings, its pixels or the safe area, or the glyph atlas's layout. Otherwise the list,
    // and its version, stay as they are. The UI system calls it before drawing; true when
    // it refilled.
    bool Refresh();
    Draw2D& drawList() { return drawList_; }

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    // The components the walk asks every object for, found once per set of components
    // instead of by a search over them (a dynamic cast each) for every object every frame.
    struct NodeLinks {
        std::uint64_t version = 0;  // GameObject::componentsVersion when found
        std::uint32_t seen = 0;     // the walk that last used them
        SafeArea* safeArea = nullptr;
        RectTransform* rect = nullptr;
        CanvasGroup* group = nullptr;
        Button* button = nullptr;
        ScrollRect* scroll = nullptr;
        std::vector<Graphic*> graphics;
    };
    const NodeLinks& Links(GameObject& object) const;
    bool WalkNode(GameObject& object, UINodeState state, const Rect2D& parentRect,
                  FunctionRef<bool(GameObject&, const UINodeState&)> visit) const;

    // Everything the draw list depends on besides the objects under the canvas.
    struct Inputs {
        Rect2D pixels;
        glm::vec2 size{0.0f};
        Rect2D safe;
        const Camera* camera = nullptr;
        int sortingOrder = 0;
        std::uint64_t glyphAtlas = 0;
        bool operator==(const Inputs&) const = default;
    };
    Inputs CurrentInputs() const;

    glm::vec2 pixelOverride_{0.0f};
    Draw2D drawList_;
    bool built_ = false;
    Inputs builtFrom_;
    std::uint64_t look_ = 0;  // the change marks taken into the list
    mutable std::unordered_map<const GameObject*, NodeLinks> links_;
    mutable std::uint32_t walks_ = 0;
    mutable int walking_ = 0;
};

}  // namespace engine
