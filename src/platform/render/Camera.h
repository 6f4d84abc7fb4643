// SPDX-License-Identifier: MIT
#pragma once

#include <glm/glm.hpp>

#include "platform/render/Draw2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ray.h"

namespace engine {

class Renderer;

enum class CameraClearFlags { SolidColor, Depth, Nothing };

// A view of the world drawn into a part of the screen. Cameras draw in ascending depth;
// each draws the renderers whose object layer is in its culling mask, then the interface
// lists bound to it. Lives as a component of its object; registers with the Renderer
// while active.
//
// Points: viewport points are (0, 0) at the bottom-left of the camera's rect to (1, 1) at
// its top-right; screen points are pixels of the whole drawable, (0, 0) at the bottom-left.
// The z of a viewport or screen point is the distance in world units in front of the camera.
class Camera final : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0.0f;
    unsigned cullingMask = ~0u;  // bit n draws layer n
    Rect2D rect{0, 0, 1, 1};     // normalised viewport

    static Camera* main();

    void SetCullingLayer(int layer, bool on) {
        if (on)
            cullingMask |= 1u << layer;
        else
            cullingMask &= ~(1u << layer);
    }
    bool Culls(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u) != 0; }

    // The camera's rect in screen pixels, and its size.
    Rect2D pixelRect() const;
    float pixelWidth() const { return pixelRect().w; }
    float pixelHeight() const { return pixelRect().h; }
    float aspect() const;

    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    Ray ViewportPointToRay(const glm::vec3& viewport) const;
    Ray ScreenPointToRay(const glm::vec3& screen) const;

protected:
    void OnActivated() override;
    void OnDeactivated() override;
};

}  // namespace engine
