// SPDX-License-Identifier: MIT
#pragma once

#include <glm/glm.hpp>
#include "platform/scene/Ray.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What a ray cast met. The collider pointer is valid until the end of the frame.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;

    GameObject* gameObject() const;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

}  // namespace engine
