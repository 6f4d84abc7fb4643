// SPDX-License-Identifier: MIT
#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A ball of `radius` around `center`; the largest scale axis of its object scales it.
class SphereCollider final : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, const glm::vec3& center = glm::vec3(0.0f)) : radius_(radius) {
        SetCenter(center);
    }

    float radius() const { return radius_; }
    void SetRadius(float r) {
        radius_ = r;
        ShapeChanged();
    }

protected:
    void BuildGeometry(const glm::mat4& world, ColliderGeometry& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
