// SPDX-License-Identifier: MIT
#include "platform/ui/UISystem.h"

#include <algorithm>

#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/prefs/Settings.h"
#include "platform/render/Font.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace engine {

UISystem::UISystem(World& world) : world_(world), keepLists_(Settings::Get().GetBool("ui.keepLists", true)) {
    InputSystem& input = world_.Service<InputSystem>();
    // Input reads positions in the renderer's drawable pixels.
    screenHandler_ = world_.AddPhaseHandler(
        FramePhase::Input,
        [this] {
            if (auto* renderer = world_.FindService<Renderer>()) {
                const glm::ivec2 s = renderer->screenSize();
                world_.Service<InputSystem>().SetScreenSize({static_cast<float>(s.x), static_cast<float>(s.y)});
            }
        },
        -10);
    // Right after the input sample, so clicks happen before any Update of the frame.
    inputHandler_ = world_.AddPhaseHandler(
        FramePhase::Input, [this] { ProcessPointers(); }, 100);
    // Early in the render phase, before the renderer reads the draw lists.
    renderHandler_ = world_.AddPhaseHandler(
        FramePhase::Render,
        [this] {
            // Headless runs that build no frames, and frames nobody sees, draw no interface.
            const Renderer* renderer = world_.FindService<Renderer>();
            if (!renderer || renderer->drawsThisFrame()) RebuildAll();
        },
        -100);
    input.SetTapResolver([this](std::string_view name) -> std::optional<glm::vec2> {
        glm::vec2 at{0.0f};
        if (!FindPressable(name, &at)) return std::nullopt;
        return TapPoint(name, at);
    });
}

UISystem::~UISystem() {
    world_.RemovePhaseHandler(screenHandler_);
    world_.RemovePhaseHandler(inputHandler_);
    world_.RemovePhaseHandler(renderHandler_);
    if (auto* input = world_.FindService<InputSystem>()) input->SetTapResolver(nullptr);
}

void UISystem::Register(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UISystem::Unregister(Canvas& canvas) { std::erase(canvases_, &canvas); }

std::vector<Canvas*> UISystem::canvases() const { return Ordered(); }

const std::vector<Canvas*>& UISystem::Ordered() const {
    ordered_ = canvases_;
    // An insertion sort: stable like std::stable_sort, without its buffer from the heap.
    for (size_t i = 1; i < ordered_.size(); ++i) {
        Canvas* c = ordered_[i];
        size_t j = i;
        for (; j > 0 && ordered_[j - 1]->sortingOrder > c->sortingOrder; --j) ordered_[j] = ordered_[j - 1];
        ordered_[j] = c;
    }
    return ordered_;
}

namespace {

bool Inside(const UINodeState& state, glm::vec2 canvasPoint) {
    if (state.clipped && !state.clip.Contains(canvasPoint)) return false;
    const glm::vec4 local = glm::inverse(state.matrix) * glm::vec4(canvasPoint, 0.0f, 1.0f);
    return state.rect.Contains(glm::vec2(local));
}

}  // namespace

UISystem::Hit UISystem::Raycast(glm::vec2 screenPoint) const {
    const auto& ordered = Ordered();
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
        Canvas* canvas = *it;
        const glm::vec2 p = canvas->ScreenToCanvas(screenPoint);
        Hit hit;
        canvas->Walk([&](GameObject&, const UINodeState& state) {
            if (!state.blocksRaycasts) return false;  // nor may anything below such a group
            for (Graphic* graphic : *state.graphics) {
                if (!graphic->enabled() || !graphic->raycastTarget || graphic->IsDestroying()) continue;
                // Later in drawing order is on top: keep the last one that contains the point.
                if (Inside(state, p)) hit = Hit{graphic, canvas, state.interactable};
            }
            return true;
        });
        if (hit.graphic) return hit;
    }
    return Hit{};
}

GameObject* UISystem::PressableAbove(GameObject& from, ScrollRect** scroll) {
    GameObject* pressable = nullptr;
    for (Transform* t = &from.transform(); t; t = t->parent()) {
        GameObject& object = t->gameObject();
        if (!pressable) {
            if (auto* b = object.GetComponent<Button>(); b && b->enabled()) pressable = &object;
        }
        if (scroll && !*scroll) {
            if (auto* s = object.GetComponent<ScrollRect>(); s && s->isActiveAndEnabled()) *scroll = s;
        }
        if (object.GetComponent<Canvas>()) break;
    }
    return pressable;
}

GameObject* UISystem::FindPressable(std::string_view name, glm::vec2* screenCentre) const {
    const auto ordered = canvases();
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
        Canvas* canvas = *it;
        GameObject* found = nullptr;
        glm::vec2 centre{0.0f};
        canvas->Walk([&](GameObject& object, const UINodeState& state) {
            if (object.name() != name || !state.interactable) return true;
            auto* b = object.GetComponent<Button>();
            if (!b || !b->enabled() || !b->interactable()) return true;
            const Rect2D& r = state.rect;
            // Topmost wins: later objects overwrite earlier ones.
            found = &object;
            centre = glm::vec2(state.matrix * glm::vec4(r.x + r.w * 0.5f, r.y + r.h * 0.5f, 0.0f, 1.0f));
            return true;
        });
        if (found) {
            if (screenCentre) *screenCentre = canvas->CanvasToScreen(centre);
            return found;
        }
    }
    return nullptr;
}

glm::vec2 UISystem::TapPoint(std::string_view name, glm::vec2 centre) const {
    // A finger aims at a visible part: the centre, or else the first point of a grid over
    // the button that reaches it. A button covered everywhere gets the centre (and the tap
    // lands on whatever covers it, as it would on a phone).
    auto reaches = [&](glm::vec2 at) {
        const Hit hit = Raycast(at);
        if (!hit.graphic || !hit.interactable) return false;
        GameObject* p = PressableAbove(hit.graphic->gameObject(), nullptr);
        return p && p->name() == name;
    };
    if (reaches(centre)) return centre;
    for (Canvas* canvas : canvases()) {
        glm::vec2 best = centre;
        bool found = false;
        canvas->Walk([&](GameObject& object, const UINodeState& state) {
            if (found || object.name() != name || !object.GetComponent<Button>()) return !found;
            const Rect2D& r = state.rect;
            for (int j = 1; j < 8 && !found; ++j) {
                for (int i = 1; i < 8 && !found; ++i) {
                    const glm::vec2 local{r.x + r.w * static_cast<float>(i) / 8.0f,
                                          r.y + r.h * static_cast<float>(j) / 8.0f};
                    const glm::vec2 at = canvas->CanvasToScreen(glm::vec2(state.matrix * glm::vec4(local, 0.0f, 1.0f)));
                    if (reaches(at)) {
                        best = at;
                        found = true;
                    }
                }
            }
            return !found;
        });
        if (found) return best;
    }
    LogWarning("tap " + std::string(name) + ": the button is covered");
    return centre;
}

void UISystem::Begin(int finger, glm::vec2 at) {
    Press press;
    press.start = at;
    const Hit hit = Raycast(at);
    if (hit.graphic && hit.interactable) {
        ScrollRect* scroll = nullptr;
        if (GameObject* p = PressableAbove(hit.graphic->gameObject(), &scroll)) {
            press.pressable = p;
            p->GetComponent<Button>()->PointerDown();
        }
        press.scroll = scroll;
    }
    if (Press* held = FindPress(finger))
        *held = press;
    else
        presses_.emplace_back(finger, press);
}

UISystem::Press* UISystem::FindPress(int finger) {
    for (auto& [id, press] : presses_)
        if (id == finger) return &press;
    return nullptr;
}

void UISystem::Move(int finger, glm::vec2 at, glm::vec2 delta) {
    Press* held = FindPress(finger);
    if (!held) return;
    Press& press = *held;
    ScrollRect* scroll = press.scroll.Get();
    if (!scroll) return;
    if (!press.dragging) {
        if (glm::length(at - press.start) < kDragThreshold) return;
        // A press that turns into a drag is no longer a click.
        press.dragging = true;
        if (GameObject* p = press.pressable.Get()) p->GetComponent<Button>()->PointerUp(false);
        press.pressable = nullptr;
        scroll->BeginDrag();
        delta = at - press.start;
    }
    scroll->Drag(delta);
}

void UISystem::End(int finger, glm::vec2 at, glm::vec2 delta) {
    Press* held = FindPress(finger);
    if (!held) return;
    Press press = *held;
    std::erase_if(presses_, [finger](const auto& entry) { return entry.first == finger; });
    if (press.dragging) {
        if (ScrollRect* scroll = press.scroll.Get()) {
            // The lift's own movement still counts.
            if (delta != glm::vec2(0.0f)) scroll->Drag(delta);
            scroll->EndDrag();
        }
        return;
    }
    GameObject* pressed = press.pressable.Get();
    if (!pressed) return;
    Button* button = pressed->GetComponent<Button>();
    if (!button) return;
    // Released inside: the same button must still be what the finger is over.
    const Hit hit = Raycast(at);
    bool inside = false;
    if (hit.graphic && hit.interactable) inside = PressableAbove(hit.graphic->gameObject(), nullptr) == pressed;
    button->PointerUp(inside);
}

void UISystem::ProcessPointers() {
    InputSystem& input = world_.Service<InputSystem>();
    for (const Touch& t : input.touches()) {
        switch (t.phase) {
            case TouchPhase::Began: Begin(t.fingerId, t.position); break;
            case TouchPhase::Moved: Move(t.fingerId, t.position, t.deltaPosition); break;
            case TouchPhase::Stationary: break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: End(t.fingerId, t.position, t.deltaPosition); break;
        }
    }
}

void UISystem::RebuildAll() {
    const auto& ordered = Ordered();
    const std::uint64_t atlas = Font::AtlasLayout();
    looked_ += ordered.size();
    if (!keepLists_) {
        // Every canvas refilled every frame: what the kept lists must look like.
        for (Canvas* canvas : ordered) canvas->Rebuild();
        refilled_ += ordered.size();
        return;
    }
    for (Canvas* canvas : ordered) refilled_ += canvas->Refresh() ? 1 : 0;
    // A canvas that filled after the glyph atlas grew or started over moved the glyphs of
    // those before it: they fill again (their inputs changed) in the same frame.
    if (Font::AtlasLayout() != atlas)
        for (Canvas* canvas : ordered) refilled_ += canvas->Refresh() ? 1 : 0;
}

}  // namespace engine
