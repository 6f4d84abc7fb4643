// SPDX-License-Identifier: MIT
#pragma once

#include <glm/glm.hpp>

#include "enemies/AiBullet.h"
#include "enemies/PoolOwner.h"

// Hands out the enemies' projectiles, one template per projectile kind (0 and 1 straight
// shots of riflemen, 2 mortar shell, 3 grenade, 4 straight shot, 5 boss shell). It also
// answers whether the run is paused for them: projectiles hold still while it is.
class AiBulletPool : public game::PoolOwner<AiBulletPool, AiBullet> {
public:
    static constexpr const char* kOwnerName = "AiBulletPool";

    glm::vec3 explosionPos{0.0f};  // the impulse of the next thrown grenade

    // A projectile of kind `index` at `startObj`'s position with the rest rotation, under
    // `_target` when given. Straight kinds always fly at 15 with no fuse.
    engine::GameObject* CreateBullet(int index, engine::Transform* startObj, const glm::vec3& _bulletEnd, float _atk,
                                     engine::Transform* _target, float speed, int _explodeTime, bool _front);

    // The run is paused or a video plays (the hero pressed pause, or a rewarded video is up).
    static bool Paused();
};
