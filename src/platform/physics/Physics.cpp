// SPDX-License-Identifier: MIT
#include "platform/physics/Physics.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace engine {
namespace {
// Forwards static query calls to the PhysicsWorld service of the current World, and resolves a
// hit's object, Transform and body from its collider. The service is looked up on every call and
// nothing is cached here, so a query follows whichever World is current at that moment. The sphere
// and ray queries behind these calls sync moved Transforms first, so callers need no
// SyncTransforms before them.
PhysicsWorld& Current() { return World::Current().Service<PhysicsWorld>(); }
}  // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                      RaycastHit& hit) {
    return Current().Raycast({origin, direction}, maxDistance, layerMask, &hit);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask) {
    // Passing no hit lets the search stop at the first collider it finds, which need not be the
    // nearest, so this form can be cheaper.
    return Current().Raycast({origin, direction}, maxDistance, layerMask, nullptr);
}

void Physics::GatherRayCandidates(const glm::vec3& center, float radius, int layerMask, RayCandidates& out) {
    Current().GatherRayCandidates(center, radius, layerMask, out);
}

bool Physics::RaycastAmong(const RayCandidates& candidates, const glm::vec3& origin, const glm::vec3& direction,
                           float maxDistance, RaycastHit& hit) {
    // No layer mask is passed because the candidates carry the one they were gathered with.
    return Current().RaycastAmong(candidates, {origin, direction}, maxDistance, &hit);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    return Current().Raycast(ray, maxDistance, layerMask, &hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            int layerMask) {
    return Current().RaycastAll({origin, direction}, maxDistance, layerMask);
}

void Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                         std::vector<RaycastHit>& hits) {
    // `hits` is cleared before it is filled, so earlier results do not pile up and its storage is
    // reused.
    Current().RaycastAll({origin, direction}, maxDistance, layerMask, hits);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, int layerMask) {
    return Current().OverlapSphere(center, radius, layerMask);
}

void Physics::OverlapSphere(const glm::vec3& center, float radius, int layerMask, std::vector<Collider*>& found) {
    Current().OverlapSphere(center, radius, layerMask, found);
}

glm::vec3 Physics::gravity() { return Current().gravity(); }
void Physics::SetGravity(const glm::vec3& g) { Current().SetGravity(g); }
void Physics::SyncTransforms() { Current().SyncTransforms(); }

GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }
// Resolved when asked, not when the ray was cast: if the collider has changed bodies since, this
// returns the new one.
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

}  // namespace engine
