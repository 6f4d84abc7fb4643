// SPDX-License-Identifier: MIT
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/Bounds.h"

namespace engine {

// The world-space shape of one collider (box, sphere or capsule) with the exact tests that
// ray casts and overlap queries use. Built from the collider's Transform whenever physics
// syncs; a plain value, so queries never touch the physics library.
struct ColliderGeometry {
    enum class Kind { Box, Sphere, Capsule };

    Kind kind = Kind::Box;
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 halfExtents{0.5f};  // box
    float radius = 0.5f;          // sphere and capsule
    float halfHeight = 1.0f;      // capsule, caps included
    int axis = 1;                 // capsule: 0 x, 1 y, 2 z in the collider's space

    // Capsule: the ends of its inner segment (both the centre for a sphere).
    glm::vec3 SegmentA() const;
    glm::vec3 SegmentB() const;

    Bounds WorldBounds() const;
    // The point of the solid nearest to `p`; `p` itself when inside.
    glm::vec3 ClosestPoint(const glm::vec3& p) const;
    bool Contains(const glm::vec3& p) const;
    bool OverlapsSphere(const glm::vec3& c, float r) const;
    // Whether two solids touch, for the pairs it answers exactly (all but box with capsule):
    // false in `answered` means the caller must ask another test.
    bool Overlaps(const ColliderGeometry& other, bool& answered) const;
    // First entry of the ray (unit `dir`) into the solid within `maxDistance`. A ray that
    // starts inside the solid does not hit it.
    bool Raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, float& distance,
                 glm::vec3& normal) const;
};

}  // namespace engine
