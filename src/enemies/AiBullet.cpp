// SPDX-License-Identifier: MIT
#include "enemies/AiBullet.h"

#include "enemies/AiBulletPool.h"
#include "enemies/HazardLayers.h"
#include "enemies/RunHooks.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

void AiBullet::Init(int _index, const glm::vec3& _bulletEnd, float _atk, float _moveSpeed, int _explodeTime,
                    bool _front) {
    front = _front;
    explodeTime = 0;
    explodeTimeGo = 0;
    if (engine::Collider* c = box.Get()) {
        // A fresh shot cannot hit anything in its first half second.
        c->SetEnabled(false);
        StartCoroutine(ArmBox());
    }
    moveBool = false;
    index = _index;
    atk = _atk;
    moveSpeed = _moveSpeed;
    engine::Transform* aim = game::RunHooks::HeroRayPoint();
    endV3 = aim ? aim->position() : _bulletEnd;
    if (IsStraight(index)) moveBool = true;
    timeNum = 0;
    endPoint = _bulletEnd;
    explodeTime = _explodeTime;
}

engine::Routine AiBullet::ArmBox() {
    co_await engine::WaitForSeconds{0.5f};
    if (engine::Collider* c = box.Get()) c->SetEnabled(true);
}

void AiBullet::OnUpdate() {
    if (!moveBool || !IsStraight(index)) return;
    // A paused run (or one under a video) freezes the shot where it is.
    if (AiBulletPool::Paused()) return;
    if (++timeNum >= allTime) {
        moveBool = false;
        End();
        return;
    }
    const glm::vec3 from = transform().position();
    const glm::vec3 delta = endV3 - from;
    const float distance = glm::length(delta);
    const float step = moveSpeed * engine::Time::deltaTime();
    transform().SetPosition(distance <= step ? endV3 : from + delta / distance * step);
    if (glm::length(endV3 - transform().position()) < 0.1f) End();
}

void AiBullet::OnTriggerEnter(engine::Collider& other) {
    if (!IsStraight(index) || !moveBool) return;
    if (!other.gameObject().CompareTag(game::HazardLayers::kPlayerTag)) return;
    if (AiBulletPool::Paused()) return;
    if (index != 0) game::RunHooks::HeroReduceBloodVolume(atk);
    End();
}

void AiBullet::End() {
    if (AiBulletPool* pool = AiBulletPool::instance()) pool->Remove(this);
    restore();
}
