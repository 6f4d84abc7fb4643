// SPDX-License-Identifier: MIT
#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/scene/GameObject.h"

namespace engine {

void TrailRenderer::OnActivated() {
    Renderable::OnActivated();
    // A pooled object comes back somewhere else: never draw a streak from where it was.
    Clear();
}

void TrailRenderer::Clear() { points_.clear(); }

// Emission being off stops only new points; the old ones still age here and expire, so the ribbon
// runs out by itself.
void TrailRenderer::Tick(float dt) {
    for (Point& p : points_) p.age += dt;
    // Every point ages by the same dt and new ones join at the back, so ages never rise from front
    // to back and the scan can stop at the first live point.
    size_t expired = 0;
    while (expired < points_.size() && points_[expired].age >= time) ++expired;
    points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(expired));
    if (!emitting) return;
    const glm::vec3 here = transform().position();
    // An empty list takes a point at once, whatever the distance, so the ribbon has a start to
    // grow from.
    if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back(Point{here, 0.0f});
}

void TrailRenderer::Collect(const RenderContext& context) {
    vertices_.clear();
    indices_.clear();
    // The head follows the object between dropped points.
    std::vector<Point>& pts = drawn_;
    // Working on a copy keeps the temporary head out of points_, where it would upset the spacing
    // that Tick keeps.
    pts.assign(points_.begin(), points_.end());
    if (emitting && !pts.empty()) {
        const glm::vec3 here = transform().position();
        if (glm::distance(pts.back().position, here) > 1e-4f) pts.push_back(Point{here, 0.0f});
    }
    // Both divisions below rely on this: age by time, and i by size - 1.
    if (pts.size() < 2 || time <= 0) return;
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (size_t i = 0; i < pts.size(); ++i) {
        const glm::vec3 p = pts[i].position;
        lo = glm::min(lo, p), hi = glm::max(hi, p);
        const glm::vec3 along = pts[std::min(i + 1, pts.size() - 1)].position - pts[i > 0 ? i - 1 : 0].position;
        glm::vec3 side = glm::cross(along, p - context.cameraPosition);
        const float len = glm::length(side);
        // The cross product vanishes when the ribbon runs straight along the view ray or the
        // neighbours coincide.
        side = len > 1e-6f ? side / len : context.cameraRight;
        // 0 at the head (newest), 1 at the tail.
        const float life = glm::clamp(pts[i].age / time, 0.0f, 1.0f);
        // With the default widths and time, age 0.1 gives life 0.25, width 0.225 and half 0.1125.
        const float half = glm::mix(startWidth, endWidth, life) * 0.5f;
        const glm::vec4 colour = glm::mix(startColor, endColor, life);
        const float v = static_cast<float>(i) / static_cast<float>(pts.size() - 1);
        vertices_.push_back(MakeVertex(p - side * half, -context.cameraForward, {0, v}, colour));
        vertices_.push_back(MakeVertex(p + side * half, -context.cameraForward, {1, v}, colour));
        if (i > 0) {
            // At i = 1 there are 4 vertices, so b = 0 and the quad is triangles 0 1 2 and 1 3 2.
            const auto b = static_cast<std::uint32_t>(vertices_.size() - 4);
            indices_.insert(indices_.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
        }
    }
    const glm::vec3 center = (lo + hi) * 0.5f;
    if (!context.Visible(center, glm::length(hi - lo) * 0.5f + startWidth)) return;
    // The item points into vertices_ and indices_, which the next Collect overwrites.
    context.Submit(DrawItem{vertices_.data(), static_cast<std::uint32_t>(vertices_.size()), indices_.data(),
                            static_cast<std::uint32_t>(indices_.size()), nullptr, blend, true, 0, center});
}

}  // namespace engine
