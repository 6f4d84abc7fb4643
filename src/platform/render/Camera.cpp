// SPDX-License-Identifier: MIT
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"

namespace engine {

// Registers the camera with the world's Renderer while it is active and converts points between
// world, viewport and screen. Nothing is cached: each call reads the transform, the public fields
// and the screen size afresh, so a change takes effect at the next call. pixelRect gives the
// aspect ratio that projectionMatrix needs, and that matrix with worldToCameraMatrix links world
// and viewport. The screen conversions only add the offset and size of pixelRect on top.
void Camera::OnActivated() { world().Service<Renderer>().Add(*this); }
void Camera::OnDeactivated() {
    if (auto* r = world().FindService<Renderer>()) r->Remove(*this);
}

Camera* Camera::main() {
    World* world = World::CurrentOrNull();
    Renderer* renderer = world ? world->FindService<Renderer>() : nullptr;
    return renderer ? renderer->mainCamera() : nullptr;
}

Rect2D Camera::pixelRect() const {
    // Stands in for the screen size while the world has no Renderer, so the aspect ratio and the
    // conversions still have numbers to work with.
    glm::vec2 screen(540, 960);
    if (auto* r = world().FindService<Renderer>()) screen = glm::vec2(r->screenSize());
    // The edges are clamped, not the size, so a rect that hangs off the screen is cut: x = -0.5
    // with w = 1 covers 0 to 0.5, half the width.
    const float x0 = glm::clamp(rect.x, 0.0f, 1.0f), y0 = glm::clamp(rect.y, 0.0f, 1.0f);
    const float x1 = glm::clamp(rect.x + rect.w, 0.0f, 1.0f), y1 = glm::clamp(rect.y + rect.h, 0.0f, 1.0f);
    // At least one pixel each way keeps aspect and ScreenToViewportPoint from dividing by zero.
    return Rect2D{x0 * screen.x, y0 * screen.y, std::max(1.0f, (x1 - x0) * screen.x),
                  std::max(1.0f, (y1 - y0) * screen.y)};
}

float Camera::aspect() const {
    const Rect2D r = pixelRect();
    return r.w / r.h;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    const glm::vec3 eye = t.position();
    // Left-handed, with z growing forwards; the projections below must use the same handedness.
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

glm::mat4 Camera::projectionMatrix() const {
    // A near plane at or below zero would break the perspective matrix, and a far plane not beyond
    // it would make the depth range zero or negative.
    const float nearPlane = std::max(1e-4f, nearClipPlane);
    const float farPlane = std::max(nearPlane + 1e-3f, farClipPlane);
    if (orthographic) {
        // A size of 5 at aspect 0.5 shows 10 units of height and 5 of width.
        const float h = orthographicSize, w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearPlane, farPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearPlane, farPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 clip = projectionMatrix() * worldToCameraMatrix() * glm::vec4(world, 1.0f);
    // In perspective, w is zero for a point in the plane of the eye; such a point is left
    // undivided.
    const glm::vec3 ndc = glm::abs(clip.w) > 1e-8f ? glm::vec3(clip) / clip.w : glm::vec3(clip);
    // Distance along the view direction, not depth from the matrix; it is negative behind the
    // camera. ViewportToWorldPoint expects the same measure.
    const float distance = glm::dot(world - transform().position(), transform().forward());
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, distance};
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
    const glm::vec2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
    const glm::mat4 inverse = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    // Depth runs from -1 at the near plane to 1 at the far plane, matching the NO projections. The
    // ray therefore starts on the near plane, not at the eye, and viewport.z plays no part.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return Ray{glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const Ray ray = ViewportPointToRay(viewport);
    const glm::vec3 forward = transform().forward();
    const glm::vec3 eye = transform().position();
    // Walk the ray to the plane `viewport.z` in front of the camera.
    const float along = glm::dot(ray.direction, forward);
    const float start = glm::dot(ray.origin - eye, forward);
    // A slanted ray gains less depth per unit, hence the division. For z = 10, a start of 0.3 and
    // along = 0.8 the walk is 9.7 / 0.8 = 12.125 units.
    return ray.origin + ray.direction * ((viewport.z - start) / along);
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    const Rect2D r = pixelRect();
    return {r.x + viewport.x * r.w, r.y + viewport.y * r.h, viewport.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    const Rect2D r = pixelRect();
    return {(screen.x - r.x) / r.w, (screen.y - r.y) / r.h, screen.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}
glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}
Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine
