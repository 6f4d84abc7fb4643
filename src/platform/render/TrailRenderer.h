// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Renderable.h"

namespace engine {

// A ribbon left behind by its moving object (the sword's swing, a dash): points are
// dropped as the object moves, each fades out `time` seconds after it was dropped, and the
// ribbon turns to face the camera. Clear() removes it at once (a teleport, a respawn from a
// pool). Ticked by the Renderer after LateUpdate; lives with its object.
class TrailRenderer final : public Renderable {
public:
    float time = 0.4f;  // seconds a point lives
    float startWidth = 0.3f;
    float endWidth = 0.0f;
    glm::vec4 startColor{1.0f, 1.0f, 1.0f, 0.8f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float minVertexDistance = 0.05f;
    bool emitting = true;
    BlendMode blend = BlendMode::Alpha;

    void Clear();
    int positionCount() const { return static_cast<int>(points_.size()); }
    glm::vec3 GetPosition(int index) const { return points_[static_cast<size_t>(index)].position; }

    void Tick(float deltaTime) override;
    void Collect(const RenderContext& context) override;

protected:
    void OnActivated() override;

private:
    struct Point {
        glm::vec3 position;
        float age;
    };
    // Oldest first. A few dozen points at most, so dropping from the front of a vector is
    // cheap, and unlike a deque it allocates nothing once it has grown.
    std::vector<Point> points_;
    std::vector<Point> drawn_;  // the points drawn this frame, with the head
    std::vector<Vertex3D> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace engine
