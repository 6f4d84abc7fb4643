// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Object.h"
#include "platform/scene/World.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
class Graphic;
class InputSystem;
class ScrollRect;
class Toggle;

// The world's interface: keeps the active canvases, turns this frame's touches into
// presses, clicks and scroll drags (in FramePhase::Input, right after sampling), and
// refreshes the canvases' draw lists before the frame is drawn (FramePhase::Render, early):
// a canvas refills only when something under it changed.
// Lives as long as its World.
class UISystem final : public WorldService {
public:
    explicit UISystem(World& world);
    ~UISystem() override;

    // Movement in screen pixels after which a press on a scroll view becomes a drag.
    static constexpr float kDragThreshold = 10.0f;

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    // Active canvases, lowest sorting order first (the order they are drawn in).
    std::vector<Canvas*> canvases() const;

    struct Hit {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
        bool interactable = true;  // false under a non-interactable canvas group
    };
    // The topmost graphic that catches touches at a screen point (pixels, origin bottom-left).
    Hit Raycast(glm::vec2 screenPoint) const;
    // The active, interactable button or toggle on an object named `name`, in drawing
    // order from the top, and the screen point of its centre.
    GameObject* FindPressable(std::string_view name, glm::vec2* screenCentre = nullptr) const;

    // Per-frame work; public so tests can drive it without a frame.
    void ProcessPointers();
    // Refreshes every active canvas (Canvas::Refresh; with ui.keepLists=false each refills).
    void RebuildAll();
    // Canvases refreshed so far, and how many of them had to refill (the report's share).
    std::uint64_t canvasesLooked() const { return looked_; }
    std::uint64_t canvasesRefilled() const { return refilled_; }

private:
    struct Press {
        Ref<GameObject> pressable;  // the button or toggle pressed, if any
        Ref<ScrollRect> scroll;
        glm::vec2 start{0.0f};
        bool dragging = false;
    };
    void Begin(int finger, glm::vec2 at);
    void Move(int finger, glm::vec2 at, glm::vec2 delta);
    void End(int finger, glm::vec2 at, glm::vec2 delta);
    static GameObject* PressableAbove(GameObject& from, ScrollRect** scroll);
    glm::vec2 TapPoint(std::string_view name, glm::vec2 centre) const;

    World& world_;
    // canvases() sorted into a list kept from frame to frame.
    const std::vector<Canvas*>& Ordered() const;
    Press* FindPress(int finger);

    std::vector<Canvas*> canvases_;
    mutable std::vector<Canvas*> ordered_;
    std::vector<std::pair<int, Press>> presses_;  // by finger; a few at most
    int screenHandler_ = 0;
    int inputHandler_ = 0;
    int renderHandler_ = 0;
    std::uint64_t looked_ = 0, refilled_ = 0;
    bool keepLists_ = true;  // setting ui.keepLists: false refills every canvas every frame
};

}  // namespace engine
