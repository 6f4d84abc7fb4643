// SPDX-License-Identifier: MIT
#include "enemies/Parabola.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "enemies/AiBullet.h"
#include "enemies/AiBulletPool.h"
#include "enemies/EfPool.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

// Flies a shell along an arc worked out once at launch. Init takes the ground speed from the
// distance bands here, derives the climb and the turning rate from it and sets moveBool. Update
// then moves the shell through Step until Step or a trigger calls Land, which spawns the burst and
// finishes the bullet. Clearing moveBool there keeps one launch from bursting twice.
float Parabola::SpeedFor(float d) {
    static constexpr struct {
        float upTo, speed;
    } kBands[] = {{1, 0.7f}, {2, 1.5f}, {4, 2}, {5, 2.5f}, {6, 3}, {7, 3.5f}, {8, 4}, {9, 4.5f}, {10, 5}};
    for (const auto& band : kBands)
        if (d <= band.upTo) return band.speed;
    return 5.5f;
}

void Parabola::SetPitch(float pitch) {
    glm::vec3 e = transform().eulerAngles();
    e.x = pitch;
    transform().SetEulerAngles(e);
}

void Parabola::Init(int _index, const glm::vec3& _target) {
    index = _index;
    target = _target;
    const glm::vec3 at = transform().position();
    const float d = glm::distance(at, target);
    des = d;
    speed = SpeedFor(d);
    time = 0.0f;
    // Half the flight time, when the climb is spent: a distance of 4 gives speed 2, h = 1 s and a
    // vertical speed of 9.8.
    const float h = d / speed / 2.0f;
    verticalSpeed = g * h;
    if (d > 1e-4f) transform().LookAt(target);
    angle = glm::degrees(std::atan(verticalSpeed / speed));
    // Must follow LookAt, which sets the heading; only the pitch is replaced, and a negative one
    // lifts the nose.
    SetPitch(-angle);
    angleSpeed = h > 0.0f ? angle / h : 0.0f;
    moveDirection = target - at;
    moveBool = true;
}

void Parabola::Update() {
    if (!moveBool || AiBulletPool::Paused()) return;
    Step(engine::Time::deltaTime());
}

void Parabola::Step(float dt) {
    if (!moveBool) return;
    if (transform().position().y < target.y) {
        // Bursts on the target itself, not at the lower point the last step reached.
        Land(target);
        return;
    }
    time += dt;
    const float len = glm::length(moveDirection);
    // moveDirection holds the whole offset to the target, so it is scaled to unit length; a zero
    // offset gives no ground motion.
    const glm::vec3 ground = len > 1e-6f ? moveDirection / len : glm::vec3(0.0f);
    glm::vec3 p = transform().position() + ground * speed * dt;
    p.y += (verticalSpeed - g * time) * dt;
    transform().SetPosition(p);
    // Runs from -angle at launch through level at time h to +angle at 2h.
    SetPitch(angleSpeed * time - angle);
}

void Parabola::Land(const glm::vec3& at) {
    if (SoundManager* sm = SoundManager::instance()) sm->Play(Enums::SoundId::bomb);
    const int atk = aiBullet ? static_cast<int>(aiBullet->atk) : 0;
    if (EfPool* pool = EfPool::instance()) pool->CreateItem(index == 5 ? 24 : 9, at, nullptr, atk, false);
    moveBool = false;
    if (aiBullet) aiBullet->Finish();
}

void Parabola::OnTriggerEnter(engine::Collider& other) {
    if (index != 2 || !moveBool) return;
    const engine::GameObject& go = other.gameObject();
    if (!go.CompareTag("Obstacle") && !go.CompareTag("Boundary")) return;
    Land(other.ClosestPointOnBounds(transform().position()));
}
