// SPDX-License-Identifier: MIT
#pragma once

#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class Collider;

// Queries on the physics of the current World. Rays hit solid colliders and trigger
// volumes alike, and never colliders of inactive objects, disabled colliders or colliders
// the ray starts inside. A hit exactly at `maxDistance` counts.
struct Physics {
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr int kAllLayers = LayerMask::kAll;
    // Every layer but 2 ("Ignore Raycast").
    static constexpr int kDefaultRaycastLayers = ~(1 << 2);

    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                        RaycastHit& hit);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers);
    static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers);
    static void RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                           std::vector<RaycastHit>& hits);
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, int layerMask = kAllLayers);
    // The same into `found`, which keeps its storage (per-frame queries allocate nothing).
    static void OverlapSphere(const glm::vec3& center, float radius, int layerMask, std::vector<Collider*>& found);
    // Many rays from one point: see PhysicsWorld::GatherRayCandidates and RaycastAmong.
    static void GatherRayCandidates(const glm::vec3& center, float radius, int layerMask, RayCandidates& out);
    static bool RaycastAmong(const RayCandidates& candidates, const glm::vec3& origin, const glm::vec3& direction,
                             float maxDistance, RaycastHit& hit);

    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& g);
    static void SyncTransforms();
};

}  // namespace engine
