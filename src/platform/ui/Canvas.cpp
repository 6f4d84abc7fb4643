// SPDX-License-Identifier: MIT
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UISystem.h"

namespace engine {

// Lays out the objects under a canvas and collects their graphics into a draw list. While active,
// the canvas is registered with the UI system and its list with the renderer. Refresh compares the
// change marks and the current inputs with those of the last fill, and calls Rebuild when they
// differ. Rebuild lets Walk carry matrix, rectangle, tint and clip down the tree and asks the
// enabled graphics it meets to add their draws. The sizes derive from pixelRect and scaleFactor.
Canvas::Canvas() = default;
Canvas::~Canvas() = default;

void Canvas::OnActivated() {
    world().Service<UISystem>().Register(*this);
    world().Service<Renderer>().Add(drawList_);
}

void Canvas::OnDeactivated() {
    if (auto* ui = world().FindService<UISystem>()) ui->Unregister(*this);
    if (auto* renderer = world().FindService<Renderer>()) renderer->Remove(drawList_);
}

Rect2D Canvas::pixelRect() const {
    // The override counts only with both sides above zero, so setting a zero size goes back to the
    // camera or screen.
    if (pixelOverride_.x > 0 && pixelOverride_.y > 0) return Rect2D{0, 0, pixelOverride_.x, pixelOverride_.y};
    if (const Camera* cam = camera.Get()) {
        const Rect2D r = cam->pixelRect();
        if (!r.empty()) return r;
    }
    if (auto* renderer = world().FindService<Renderer>()) {
        const glm::ivec2 s = renderer->screenSize();
        return Rect2D{0, 0, static_cast<float>(s.x), static_cast<float>(s.y)};
    }
    if (auto* input = world().FindService<InputSystem>())
        return Rect2D{0, 0, input->screenSize().x, input->screenSize().y};
    // With no other source the shape still matches the default reference: 540 / 720 and 960 / 1280
    // are both 0.75, so the canvas measures 720 x 1280 units.
    return Rect2D{0, 0, 540.0f, 960.0f};
}

glm::vec2 Canvas::pixelSize() const {
    const Rect2D r = pixelRect();
    return {r.w, r.h};
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 pixels) const {
    const Rect2D r = pixelRect();
    // The corner is in pixels, so it comes off before the division: with corner (100, 0) and scale
    // 0.5, pixel (150, 50) is unit (100, 100).
    return (pixels - glm::vec2(r.x, r.y)) / scaleFactor();
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 units) const {
    const Rect2D r = pixelRect();
    return units * scaleFactor() + glm::vec2(r.x, r.y);
}

float Canvas::scaleFactor() const {
    const glm::vec2 px = pixelSize();
    if (screenMatchMode == ScreenMatch::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1.0f;
    const float sx = px.x / referenceResolution.x;
    const float sy = px.y / referenceResolution.y;
    float scale = 1.0f;
    switch (screenMatchMode) {
        // On 1080 x 2400 pixels with the default reference, sx is 1.5 and sy 1.875. Expand takes
        // 1.5 and gives 720 x 1600 units; Shrink takes 1.875 and gives 576 x 1280.
        case ScreenMatch::Expand: scale = std::min(sx, sy); break;
        case ScreenMatch::Shrink: scale = std::max(sx, sy); break;
        default: {
            // Blend in log space so that halving one side and doubling the other evens out.
            const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            // At t = 0.5, factors 0.5 and 2 give exp2(-0.5 + 0.5) = 1, where a plain mean would
            // give 1.25.
            scale = std::exp2(std::log2(sx) * (1.0f - t) + std::log2(sy) * t);
            break;
        }
    }
    // Callers divide by this. A window with a zero side can yield 0, or NaN from the logarithms,
    // and both fail the test and become 1.
    return scale > 0.0f ? scale : 1.0f;
}

glm::vec2 Canvas::size() const { return pixelSize() / scaleFactor(); }

Rect2D Canvas::rootRect() const {
    const glm::vec2 s = size();
    // Centred on the root's own origin; rootMatrix shifts it by half the size, which puts its
    // bottom-left corner on canvas (0, 0).
    return Rect2D{-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
}

glm::mat4 Canvas::rootMatrix() const {
    const glm::vec2 s = size();
    return glm::translate(glm::mat4(1.0f), glm::vec3(s * 0.5f, 0.0f));
}

namespace {

template <class T>
T* Live(T* component) {
    return component && !component->IsDestroying() ? component : nullptr;
}

}  // namespace

const Canvas::NodeLinks& Canvas::Links(GameObject& object) const {
    // Descending may insert more entries, but an unordered_map keeps references to its elements
    // valid when it grows, so a walk can hold its parents' links. Only erasing breaks them.
    NodeLinks& links = links_[&object];
    // Stamped before the early return, so that a cache hit counts as use too.
    links.seen = walks_;
    if (links.version == object.componentsVersion()) return links;
    links.version = object.componentsVersion();
    links.safeArea = nullptr;
    links.rect = nullptr;
    links.group = nullptr;
    links.button = nullptr;
    links.scroll = nullptr;
    links.graphics.clear();
    // The first of each kind, as GetComponent finds it; one destroyed this frame is skipped
    // where the links are used, since it goes (and the version changes) at the frame's end.
    for (const auto& component : object.components()) {
        Component* c = component.get();
        if (c->IsDestroying()) continue;
        if (!links.safeArea) links.safeArea = dynamic_cast<SafeArea*>(c);
        if (!links.rect) links.rect = dynamic_cast<RectTransform*>(c);
        if (!links.group) links.group = dynamic_cast<CanvasGroup*>(c);
        if (!links.button) links.button = dynamic_cast<Button*>(c);
        if (!links.scroll) links.scroll = dynamic_cast<ScrollRect*>(c);
        if (auto* graphic = dynamic_cast<Graphic*>(c)) links.graphics.push_back(graphic);
    }
    return links;
}

void Canvas::Walk(FunctionRef<bool(GameObject&, const UINodeState&)> visit) const {
    GameObject& root = gameObject();
    if (!root.activeInHierarchy()) return;
    // Links of objects no walk has met for a while (gone, or moved elsewhere) are let go.
    constexpr std::uint32_t kForgetAfter = 600;
    // Looks for stale entries once in 600 walks: one last seen in walk 600 goes at walk 1200, one
    // seen in 601 stays until 1800. If that walk is a nested one, the sweep waits for the next
    // multiple.
    if (++walks_ % kForgetAfter == 0 && walking_ == 0)
        std::erase_if(links_, [&](const auto& entry) { return walks_ - entry.second.seen >= kForgetAfter; });
    // A walk inside a visit must not let go of links the outer walk still holds.
    ++walking_;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{walking_};
    const NodeLinks& links = Links(root);
    UINodeState state;
    state.matrix = rootMatrix();
    state.rect = rootRect();
    state.graphics = &links.graphics;
    if (const auto* group = Live(links.group)) {
        state.tint.a *= group->alpha();
        state.interactable = group->interactable;
        state.blocksRaycasts = group->blocksRaycasts;
    }
    if (!visit(root, state)) return;
    const Transform& t = root.transform();
    for (int i = 0; i < t.childCount(); ++i) WalkNode(t.GetChild(i)->gameObject(), state, state.rect, visit);
}

bool Canvas::WalkNode(GameObject& object, UINodeState state, const Rect2D& parentRect,
                      FunctionRef<bool(GameObject&, const UINodeState&)> visit) const {
    // The walk descends only through active objects, so the object's own flag is enough here; the
    // root had to ask for the whole hierarchy.
    if (!object.activeSelf() || object.IsDestroying()) return false;
    const NodeLinks& links = Links(object);
    // Applied before the transform and rectangle are read, so that what it changes there counts in
    // this same walk.
    if (auto* safe = Live(links.safeArea); safe && safe->enabled()) safe->Apply(*this);
    const Transform& t = object.transform();
    Rect2D rect = parentRect;
    // An object without a RectTransform passes its parent's rectangle on unchanged.
    if (const auto* rt = Live(links.rect)) rect = rt->LayoutIn(parentRect);
    // A point is scaled first, then rotated, then moved, and last taken through the parent's
    // matrix.
    state.matrix = state.matrix * glm::translate(glm::mat4(1.0f), t.localPosition()) *
                   glm::mat4_cast(t.localRotation()) * glm::scale(glm::mat4(1.0f), t.localScale());
    state.rect = rect;
    state.graphics = &links.graphics;
    if (const auto* group = Live(links.group); group && group->enabled()) {
        state.tint.a *= group->alpha();
        // A group can lock what lies below it but cannot unlock it again under a locked one.
        // Alphas multiply likewise: 0.5 inside 0.5 shows at 0.25.
        state.interactable = state.interactable && group->interactable;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
    if (const auto* button = Live(links.button); button && button->enabled() && !button->interactable()) {
        // The state is this call's own copy, so the dimming reaches the button's children but not
        // its siblings.
        state.tint *= glm::vec4(0.6f, 0.6f, 0.6f, 1.0f);
    }
    // The visit may add or remove components of this object: read the scroll view first.
    const ScrollRect* scroll = Live(links.scroll);
    const bool clips = scroll && scroll->enabled() && scroll->clipContent();
    if (!visit(object, state)) return true;
    // Set only after the visit, so the scroll view's own graphics are cut by the views above it
    // and not by itself.
    if (clips) {
        // Children of a scroll view are cut to its rectangle, for drawing and for touches.
        glm::vec2 lo{1e30f}, hi{-1e30f};
        const glm::vec2 local[4] = {
            {rect.x, rect.y}, {rect.xMax(), rect.y}, {rect.xMax(), rect.yMax()}, {rect.x, rect.yMax()}};
        // The clip is an upright box around the transformed corners: a 100 x 100 view turned by 45
        // degrees clips to about 141 x 141.
        for (const auto& p : local) {
            const glm::vec2 c{state.matrix * glm::vec4(p, 0.0f, 1.0f)};
            lo = glm::min(lo, c);
            hi = glm::max(hi, c);
        }
        const Rect2D own{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        // Intersecting keeps a nested view from showing anything outside the outer one.
        state.clip = state.clipped ? Rect2D::Intersect(state.clip, own) : own;
        state.clipped = true;
    }
    for (int i = 0; i < t.childCount(); ++i) WalkNode(t.GetChild(i)->gameObject(), state, rect, visit);
    return true;
}

Canvas::Inputs Canvas::CurrentInputs() const {
    Inputs in;
    in.pixels = pixelRect();
    // Also covers the reference resolution and match settings: with equal pixels, they matter only
    // through the size they lead to.
    in.size = size();
    in.safe = SafeArea::ScreenRect({in.pixels.w, in.pixels.h});
    in.camera = camera.Get();
    in.sortingOrder = sortingOrder;
    in.glyphAtlas = Font::AtlasLayout();
    return in;
}

bool Canvas::Refresh() {
    if (built_ && !gameObject().transform().ChangedSince(look_) && CurrentInputs() == builtFrom_) return false;
    Rebuild();
    return true;
}

void Canvas::Rebuild() {
    // Marks made while filling (a safe area or a layout moving what it lays out) are later
    // than this look: the next frame fills once more and finds them settled.
    look_ = Transform::TakeLook();
    builtFrom_ = CurrentInputs();
    built_ = true;
    drawList_.Clear();
    drawList_.SetCanvasSize(size());
    drawList_.camera = camera.Get();
    drawList_.sortingOrder = sortingOrder;
    bool clipped = false;
    Rect2D clip;
    Walk([&](GameObject&, const UINodeState& state) {
        if (state.tint.a <= 0.0f) return false;  // a faded-out group draws nothing below it
        for (Graphic* graphic : *state.graphics) {
            if (!graphic->enabled() || graphic->IsDestroying()) continue;
            const bool sameClip =
                clipped == state.clipped && (!clipped || (clip.x == state.clip.x && clip.y == state.clip.y &&
                                                          clip.w == state.clip.w && clip.h == state.clip.h));
            if (!sameClip) {
                // The clip in the state is already the intersection of all the nested ones, so the
                // list holds at most one at a time: the old one is popped before the next is
                // pushed. Graphics with an equal clip share one push.
                if (clipped) drawList_.PopClip();
                if (state.clipped) drawList_.PushClip(state.clip);
                clipped = state.clipped;
                clip = state.clip;
            }
            graphic->drawingCanvas_ = this;
            graphic->Populate(drawList_, state.matrix, state.rect, state.tint);
            graphic->drawingCanvas_ = nullptr;
        }
        return true;
    });
    // The last clip is still open when the walk ends; popping it keeps pushes and pops paired.
    if (clipped) drawList_.PopClip();
}

}  // namespace engine
