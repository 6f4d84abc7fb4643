// SPDX-License-Identifier: MIT
#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace engine {

class PhysicsWorld;
struct BodyProxy;

enum class ForceMode {
    Force,           // mass × acceleration, over the next step
    Acceleration,    // over the next step, whatever the mass
    Impulse,         // a blow: changes velocity by impulse / mass at once
    VelocityChange,  // changes velocity at once, whatever the mass
};

// Axes a body may not move along or turn about (bits, combine with |).
namespace RigidbodyConstraints {
constexpr int None = 0;
constexpr int FreezePositionX = 1 << 1;
constexpr int FreezePositionY = 1 << 2;
constexpr int FreezePositionZ = 1 << 3;
constexpr int FreezeRotationX = 1 << 4;
constexpr int FreezeRotationY = 1 << 5;
constexpr int FreezeRotationZ = 1 << 6;
constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
constexpr int FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

// A body that physics moves: dynamic (gravity, forces, bounces, rests and sleeps) or
// kinematic (moved by its Transform, pushes dynamic bodies). Its shape is made of the solid
// colliders on its object and on children without a body of their own. It writes its
// position and rotation back to the Transform after every physics step; a Transform moved by
// code teleports it. Lives in the physics while its object is active and it is enabled.
class Rigidbody final : public Component {
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float m);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // Linear and angular damping per second (0 = none).
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    int constraints() const { return constraints_; }
    void SetConstraints(int c);

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& w);
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    friend class PhysicsWorld;
    void Changed();

    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    int constraints_ = RigidbodyConstraints::None;
    glm::vec3 velocity_{0.0f};  // kept while out of the physics
    glm::vec3 angularVelocity_{0.0f};
    PhysicsWorld* physics_ = nullptr;
    BodyProxy* proxy_ = nullptr;
};

}  // namespace engine
