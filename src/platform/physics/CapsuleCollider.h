// SPDX-License-Identifier: MIT
#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A capsule of total `height` (caps included) and `radius` along one local axis
// (`direction` 0 x, 1 y, 2 z), around `center`.
class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, int direction = 1, const glm::vec3& center = glm::vec3(0.0f))
        : radius_(radius), height_(height), direction_(direction) {
        SetCenter(center);
    }

    float radius() const { return radius_; }
    void SetRadius(float r) {
        radius_ = r;
        ShapeChanged();
    }
    float height() const { return height_; }
    void SetHeight(float h) {
        height_ = h;
        ShapeChanged();
    }
    int direction() const { return direction_; }
    void SetDirection(int axis) {
        direction_ = axis < 0 || axis > 2 ? 1 : axis;
        ShapeChanged();
    }

protected:
    void BuildGeometry(const glm::mat4& world, ColliderGeometry& out) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
