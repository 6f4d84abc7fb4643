// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/RaycastHit.h"
#include "platform/scene/World.h"

namespace engine {

class Collider;
class Rigidbody;

// The one collision world of a World: every active collider and rigid body, kept in step
// with the Transforms. Each fixed step it moves the bodies and writes them back; in the
// Physics phase of every frame it finds the trigger contacts and sends enter, stay and exit
// to the behaviours. Queries sync the colliders with their Transforms first, so a ray cast
// right after a move sees the move. Created on first use, lives as long as its World.
class PhysicsWorld final : public WorldService {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    glm::vec3 gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& g);

    // Brings every collider and kinematic body to where its Transform is (cheap when nothing moved).
    void SyncTransforms();
    // One step of the bodies (the FixedStep phase runs it with the fixed time step).
    void Simulate(float dt);
    // Finds trigger contacts and sends their events (the Physics phase runs it).
    void UpdateContacts();

    bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit* hit);
    // Every collider the ray enters, nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask);
    // The same into `hits` (cleared first), for callers that keep a list from frame to frame.
    void RaycastAll(const Ray& ray, float maxDistance, int layerMask, std::vector<RaycastHit>& hits);
    // Colliders whose shape touches the ball, in order of creation.
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, int layerMask);
    void OverlapSphere(const glm::vec3& center, float radius, int layerMask, std::vector<Collider*>& found);
    // The colliders whose shape touches the ball, kept for RaycastAmong.
    void GatherRayCandidates(const glm::vec3& center, float radius, int layerMask, RayCandidates& out);
    // Raycast with the candidates' mask, for a ray from their center: the same answer, cast
    // against the candidates alone while nothing changed since they were gathered (and the
    // ray stays inside their ball), into the whole world otherwise.
    bool RaycastAmong(const RayCandidates& candidates, const Ray& ray, float maxDistance, RaycastHit* hit);

    int colliderCount() const;
    int bodyCount() const;
    // Trigger pairs in contact now.
    int contactCount() const;

private:
    friend class Collider;
    friend class Rigidbody;
    struct Impl;

    void Register(Collider& c);
    void Unregister(Collider& c, bool sendExits = true);
    // Trigger flag or carrying body changed: the pairs of the collider are filtered anew.
    void Relink(Collider& c);
    void Register(Rigidbody& b);
    void Unregister(Rigidbody& b);
    void RebuildBody(Rigidbody& b);
    void MarkDirty() { dirty_ = true; }

    World& world_;
    std::unique_ptr<Impl> impl_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    bool dirty_ = true;
    unsigned long long syncedChange_ = ~0ull;
    // Bumped whenever a collider comes, goes or is brought to a new pose or shape.
    std::uint64_t shapesVersion_ = 0;
    int fixedHandler_ = 0;
    int contactHandler_ = 0;
};

}  // namespace engine
