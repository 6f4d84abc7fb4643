// SPDX-License-Identifier: MIT
#include "platform/physics/Collider.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsProxies.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"

namespace engine {
namespace {
// Derives each collider's world shape from its Transform and keeps the physics world told of
// changes. OnActivated looks up the PhysicsWorld and registers there, which hands out a proxy;
// from then on the setters reach physics through that proxy, and without one they only store the
// value for the next registration. BuildGeometry, one version per shape, is the shared path for
// direct queries on a collider and for the physics world's own syncs. Ids come from one atomic
// counter, so a collider created later gets a higher id.
std::atomic<std::uint32_t> g_nextColliderId{1};

// Splits a world matrix into its axis lengths and a proper rotation.
void Decompose(const glm::mat4& m, glm::vec3& scale, glm::quat& rotation) {
    glm::mat3 r(m);
    for (int i = 0; i < 3; ++i) {
        scale[i] = glm::length(r[i]);
        // An axis scaled to almost nothing has no direction to normalize, so the matching unit
        // axis stands in and no division by zero reaches the quaternion.
        r[i] = scale[i] > 1e-12f ? r[i] / scale[i] : glm::vec3(i == 0, i == 1, i == 2);
    }
    // With scale (-2, 1, 1) the lengths are 2, 1, 1 and the determinant is -1; flipping x gives
    // the identity rotation. The shapes are symmetric along their axes, so the flip changes
    // nothing in them.
    if (glm::determinant(r) < 0.0f) r[0] = -r[0];  // a mirrored object keeps a proper rotation
    rotation = glm::normalize(glm::quat_cast(r));
}
}  // namespace

Collider::Collider() : id_(g_nextColliderId++) {}

Collider::~Collider() {
    if (physics_ && proxy_) physics_->Unregister(*this, false);  // too late to tell anyone
}

void Collider::SetCenter(const glm::vec3& c) {
    center_ = c;
    ShapeChanged();
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    // Relink compares the new flag with the one stored in the proxy, so the field must be set
    // before this call.
    if (physics_ && proxy_) physics_->Relink(*this);
}

void Collider::SetFriction(float f) {
    friction_ = f;
    ShapeChanged();
}

void Collider::SetBounciness(float b) {
    bounciness_ = b;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (!physics_ || !proxy_) return;
    // Only marks work: the shape is rebuilt in the next SyncTransforms, so several setters in a
    // row cost one rebuild.
    proxy_->forceSync = true;
    proxy_->object.setFriction(friction_);
    proxy_->object.setRestitution(bounciness_);
    if (proxy_->body && !isTrigger_) proxy_->body->shapeDirty = true;
    physics_->MarkDirty();
}

ColliderGeometry Collider::geometry() const {
    ColliderGeometry g;
    BuildGeometry(transform().localToWorldMatrix(), g);
    return g;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    const float len = glm::length(ray.direction);
    // Written as negated comparisons so that NaN lengths and distances are refused too.
    if (!(len >= 1e-12f) || !(maxDistance >= 0.0f)) return false;
    const glm::vec3 dir = ray.direction / len;
    float t = 0.0f;
    glm::vec3 n(0.0f);
    if (!geometry().Raycast(ray.origin, dir, maxDistance, t, n)) return false;
    hit.distance = t;
    hit.point = ray.origin + dir * t;
    hit.normal = n;
    hit.collider = this;
    return true;
}

Rigidbody* Collider::attachedRigidbody() const {
    // While registered, the link kept by the physics world answers; otherwise the parents are
    // searched for an enabled body.
    if (proxy_) return proxy_->body ? proxy_->body->rigidbody : nullptr;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
    }
    return nullptr;
}

void Collider::OnActivated() {
    physics_ = &world().Service<PhysicsWorld>();
    physics_->Register(*this);
}

void Collider::OnDeactivated() {
    if (physics_) physics_->Unregister(*this);
}

void BoxCollider::BuildGeometry(const glm::mat4& world, ColliderGeometry& out) const {
    glm::vec3 scale;
    Decompose(world, scale, out.rotation);
    out.kind = ColliderGeometry::Kind::Box;
    out.center = glm::vec3(world * glm::vec4(center(), 1.0f));
    out.halfExtents = glm::abs(size_ * scale) * 0.5f;
}

void SphereCollider::BuildGeometry(const glm::mat4& world, ColliderGeometry& out) const {
    glm::vec3 scale;
    Decompose(world, scale, out.rotation);
    out.kind = ColliderGeometry::Kind::Sphere;
    out.center = glm::vec3(world * glm::vec4(center(), 1.0f));
    // A sphere cannot stretch, so the largest axis decides: radius 0.5 under scale (1, 3, 2)
    // becomes 1.5.
    out.radius = std::abs(radius_) * std::max({scale.x, scale.y, scale.z});
    out.halfHeight = out.radius;
}

void CapsuleCollider::BuildGeometry(const glm::mat4& world, ColliderGeometry& out) const {
    glm::vec3 scale;
    Decompose(world, scale, out.rotation);
    const int axis = direction_ < 0 || direction_ > 2 ? 1 : direction_;
    float across = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (i != axis) across = std::max(across, scale[i]);
    }
    out.kind = ColliderGeometry::Kind::Capsule;
    out.center = glm::vec3(world * glm::vec4(center(), 1.0f));
    out.axis = axis;
    out.radius = std::abs(radius_) * across;
    // The caps set the least height: radius 0.5 and height 2 on y under scale (2, 1, 1) give
    // radius 1 and half height 1, which is a sphere.
    out.halfHeight = std::max(std::abs(height_) * scale[axis] * 0.5f, out.radius);
}

}  // namespace engine
