// SPDX-License-Identifier: MIT
#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A box of `size` around `center`, turned and scaled with its object.
class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const glm::vec3& size, const glm::vec3& center = glm::vec3(0.0f)) : size_(size) {
        SetCenter(center);
    }

    const glm::vec3& size() const { return size_; }
    void SetSize(const glm::vec3& s) {
        size_ = s;
        ShapeChanged();
    }

protected:
    void BuildGeometry(const glm::mat4& world, ColliderGeometry& out) const override;

private:
    glm::vec3 size_{1.0f};
};

}  // namespace engine
