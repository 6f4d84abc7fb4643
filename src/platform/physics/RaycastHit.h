// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include "platform/scene/Ray.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;
struct ColliderProxy;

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

// The colliders that rays from one point, no longer than about `radius`, can meet: gathered
// once for the many rays of a fan (a vision cone's outline). A cast among them answers as a
// cast into the whole world would, and is one while anything moved, came or went since.
struct RayCandidates {
    std::vector<Collider*> colliders;  // in order of creation, as OverlapSphere lists them
    std::vector<const ColliderProxy*> proxies;
    glm::vec3 center{0.0f};
    float radius = -1.0f;
    int layerMask = 0;
    std::uint64_t version = ~0ull;
};

}  // namespace engine
