// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/physics/Bounds.h"
#include "platform/physics/ColliderGeometry.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderProxy;

// A solid or trigger volume of an object, the base of BoxCollider, SphereCollider and
// CapsuleCollider. While its object is active and it is enabled it is part of the world's
// physics: ray casts find it (triggers too), trigger contacts report to the behaviours of its
// object and of its rigid body's object, and a Rigidbody above it moves it. It leaves the
// physics when disabled, deactivated or destroyed; contacts it had then end with an exit.
class Collider : public Component {
public:
    ~Collider() override;

    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& c);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Surface of solid contacts: friction and bounciness are averaged over the two sides.
    float friction() const { return friction_; }
    void SetFriction(float f);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float b);

    // The world-space shape and box as the Transforms stand now.
    ColliderGeometry geometry() const;
    Bounds bounds() const { return geometry().WorldBounds(); }
    glm::vec3 ClosestPointOnBounds(const glm::vec3& point) const { return bounds().ClosestPoint(point); }
    glm::vec3 ClosestPoint(const glm::vec3& point) const { return geometry().ClosestPoint(point); }
    // A ray against this collider alone (whatever its layer or state).
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance);

    // The nearest active Rigidbody on this object or above it, if any.
    Rigidbody* attachedRigidbody() const;
    // Order of creation, for stable event order.
    std::uint32_t id() const { return id_; }

protected:
    Collider();
    // Fills the shape from the given world matrix (position, rotation and scale).
    virtual void BuildGeometry(const glm::mat4& world, ColliderGeometry& out) const = 0;
    // Size or kind changed: the physics shape must be rebuilt.
    void ShapeChanged();

    void OnActivated() override;
    void OnDeactivated() override;

private:
    friend class PhysicsWorld;
    glm::vec3 center_{0.0f};
    bool isTrigger_ = false;
    float friction_ = 0.6f;
    float bounciness_ = 0.0f;
    std::uint32_t id_;
    PhysicsWorld* physics_ = nullptr;
    ColliderProxy* proxy_ = nullptr;  // owned by the physics world while registered
};

}  // namespace engine
