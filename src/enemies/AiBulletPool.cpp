// SPDX-License-Identifier: MIT
#include "enemies/AiBulletPool.h"
#include "run/PlayerControl.h"
#include "services/SDKControl.h"

// Places a pooled projectile, starts it by kind, and tells whether play is held by a pause or a
// video. Init runs last, with the unit already scaled and in place.
engine::GameObject* AiBulletPool::CreateBullet(int index, engine::Transform* startObj, const glm::vec3& _bulletEnd,
                                               float _atk, engine::Transform* _target, float speed, int _explodeTime,
                                               bool _front) {
    AiBullet* unit = TakeUnit(index, _target);
    if (!unit) return nullptr;
    unit->transform().SetLocalScale(scaleV3);
    unit->transform().SetPositionAndRotation(startObj ? startObj->position() : glm::vec3(0.0f), qu0);
    // The straight kinds drop the caller's speed, fuse and front flag; kind 3 at speed 8 keeps its
    // 8.
    if (AiBullet::IsStraight(index))
        unit->Init(index, _bulletEnd, _atk, 15.0f, 0, false);
    else if (index <= 5)
        unit->Init(index, _bulletEnd, _atk, speed, _explodeTime, _front);
    return &unit->gameObject();
}

bool AiBulletPool::Paused() {
    // A missing hero or SDK counts as not pausing.
    const PlayerControl* hero = PlayerControl::instance();
    const SDKControl* sdk = SDKControl::sInstance();
    return (hero && hero->stopBool) || (sdk && sdk->videoAdPlayingBool);
}
