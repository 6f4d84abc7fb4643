// SPDX-License-Identifier: MIT
#pragma once

// Private to the physics folder: the physics library's side of colliders and bodies.

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "platform/physics/ColliderGeometry.h"

namespace engine {

class Collider;
class Rigidbody;
struct BodyProxy;

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// Tags in btCollisionObject::userIndex telling which proxy the user pointer is.
constexpr int kColliderTag = 1;
constexpr int kBodyTag = 2;

// A registered collider: its collision object and the world shape last synced.
struct ColliderProxy {
    Collider* collider = nullptr;
    int index = -1;
    std::unique_ptr<btCollisionShape> shape;
    btCollisionObject object;
    ColliderGeometry geometry;
    glm::mat4 synced{0.0f};
    bool forceSync = true;
    bool trigger = false;
    BodyProxy* body = nullptr;  // the rigid body that carries it, if any
};

// A registered rigid body: the physics body made from its solid colliders.
struct BodyProxy {
    Rigidbody* rigidbody = nullptr;
    int index = -1;
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> children;
    std::unique_ptr<btRigidBody> body;
    glm::mat4 written{0.0f};  // the Transform as physics last left it
    bool shapeDirty = true;
    bool inWorld = false;
};

}  // namespace engine
