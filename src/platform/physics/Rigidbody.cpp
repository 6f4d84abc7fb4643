// SPDX-License-Identifier: MIT
#include "platform/physics/Rigidbody.h"

#include "platform/physics/PhysicsProxies.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"

namespace engine {

// Carries a body's settings, velocities and forces over to its Bullet body. Whether proxy_ is set
// decides the path: with it, velocities are read from and written to Bullet; without it, they live
// in the fields here and forces are dropped. Activation registers the body with the world's
// PhysicsWorld, deactivation and destruction unregister it. Setters store the value first, then
// have the body rebuilt from the stored fields.
Rigidbody::~Rigidbody() {
    if (physics_ && proxy_) physics_->Unregister(*this);
}

void Rigidbody::OnActivated() {
    physics_ = &world().Service<PhysicsWorld>();
    physics_->Register(*this);
}

// The velocities are cleared after Unregister, so zero is the last value written to them.
void Rigidbody::OnDeactivated() {
    if (physics_) physics_->Unregister(*this);
    // A body taken again from a pool starts at rest.
    velocity_ = glm::vec3(0.0f);
    angularVelocity_ = glm::vec3(0.0f);
}

// Without a proxy the stored field is enough, as there is no body to rebuild. The sync comes first
// so that Transform moves made since the last one are taken in before the rebuild.
void Rigidbody::Changed() {
    if (!physics_ || !proxy_) return;
    physics_->SyncTransforms();
    physics_->RebuildBody(*this);
}

void Rigidbody::SetMass(float m) {
    mass_ = m;
    Changed();
}
void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    Changed();
}
void Rigidbody::SetUseGravity(bool use) {
    if (useGravity_ == use) return;
    useGravity_ = use;
    Changed();
}
void Rigidbody::SetDrag(float d) {
    drag_ = d;
    Changed();
}
void Rigidbody::SetAngularDrag(float d) {
    angularDrag_ = d;
    Changed();
}
void Rigidbody::SetConstraints(int c) {
    constraints_ = c;
    Changed();
}

glm::vec3 Rigidbody::velocity() const { return proxy_ ? ToGlm(proxy_->body->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const glm::vec3& v) {
    if (!proxy_) {
        velocity_ = v;
        return;
    }
    // A kinematic body follows its Transform, so the velocity is dropped, not kept for later.
    if (isKinematic_) return;
    proxy_->body->setLinearVelocity(ToBt(v));
    // Setting a velocity does not wake a sleeping Bullet body, and a sleeping one is not moved.
    proxy_->body->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
    return proxy_ ? ToGlm(proxy_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    if (!proxy_) {
        angularVelocity_ = w;
        return;
    }
    if (isKinematic_) return;
    proxy_->body->setAngularVelocity(ToBt(w));
    proxy_->body->activate(true);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!proxy_ || isKinematic_) return;
    btRigidBody& body = *proxy_->body;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: body.applyCentralForce(f); break;
        // Bullet multiplies a force by the inverse mass, so dividing here cancels it: with mass 2
        // the inverse is 0.5, an acceleration of 3 becomes a force of 6, and 6 * 0.5 gives 3
        // again.
        case ForceMode::Acceleration: body.applyCentralForce(f / body.getInvMass()); break;
        case ForceMode::Impulse: body.applyCentralImpulse(f); break;
        case ForceMode::VelocityChange:
            // Writing the velocity directly skips the linear factor that applyCentralForce and
            // applyCentralImpulse apply, so it is applied by hand; an axis with factor 0 gains no
            // speed.
            body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor());
            break;
    }
    body.activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (!proxy_ || isKinematic_) return;
    btRigidBody& body = *proxy_->body;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration: body.applyTorque(t); break;
        case ForceMode::Impulse: body.applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: body.setAngularVelocity(body.getAngularVelocity() + t); break;
    }
    body.activate(true);
}

bool Rigidbody::IsSleeping() const { return proxy_ && proxy_->body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::Sleep() {
    if (!proxy_ || isKinematic_) return;
    // Bullet keeps velocities through sleep, so without clearing them the body would resume its
    // old motion on waking.
    proxy_->body->setLinearVelocity(btVector3(0, 0, 0));
    proxy_->body->setAngularVelocity(btVector3(0, 0, 0));
    proxy_->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (proxy_ && !isKinematic_) proxy_->body->activate(true);
}

}  // namespace engine
