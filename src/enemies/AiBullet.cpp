// SPDX-License-Identifier: MIT
#include "enemies/AiBullet.h"

#include "audio/SoundManager.h"
#include "enemies/AiBulletPool.h"
#include "enemies/EfPool.h"
#include "enemies/HazardLayers.h"
#include "enemies/MyEnemyVision.h"
#include "enemies/Parabola.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "run/PlayerControl.h"

namespace {
// Equal to the radius of the grenade's solid collider in BuildBullet, so the resting shell touches
// the floor and does not sink into it.
constexpr float kRestHeight = 0.12f;
}  // namespace

// Bullets come from a pool, so whatever the last flight left behind, such as counters, flags and
// body state, has to be set again here before the new one starts.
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
    const PlayerControl* hero = PlayerControl::instance();
    // The hero's rayPoint is preferred to the given end, and is read once. A straight shot
    // therefore flies to where the hero was when it was fired and does not follow him.
    endV3 = hero && hero->rayPoint ? hero->rayPoint->transform().position() : _bulletEnd;
    if (IsStraight(index)) moveBool = true;
    timeNum = 0;
    if (index == 2 || index == 5) {
        endPoint = _bulletEnd;
        if (parabola) {
            parabola->aiBullet = this;
            parabola->Init(index, _bulletEnd);
        }
        // Only the mortar shell marks its landing point here; for boss17's bombs
        // RandomCreateBullet creates the marker.
        if (index == 2)
            if (EfPool* effects = EfPool::instance()) effects->CreateItem(8, _bulletEnd, nullptr, 0, false);
    } else if (index == 3) {
        endPoint = _bulletEnd;
        ResetMesh();
        // Was set to 0 above for every kind, so the fuse in GrenadeStep can run for grenades
        // alone.
        explodeTime = _explodeTime;
        // A front grenade is flown by GrenadeStep toward the hero's position at this moment, so
        // physics must not move it meanwhile.
        if (front) {
            if (hero && hero->moveObj) endPoint = hero->moveObj->transform().position();
            if (rig) {
                rig->SetIsKinematic(true);
                rig->SetUseGravity(false);
            }
        } else if (rig) {
            // The body has to be dynamic before the impulse, because a kinematic one ignores
            // forces. The velocity is zeroed so that the previous throw does not add to this one.
            rig->SetIsKinematic(false);
            rig->SetUseGravity(true);
            rig->SetVelocity(glm::vec3(0.0f));
            const AiBulletPool* pool = AiBulletPool::instance();
            rig->AddForce(pool ? pool->explosionPos : glm::vec3(0.0f), engine::ForceMode::Impulse);
        }
    }
}

void AiBullet::ResetMesh() {
    if (!mesh) return;
    mesh->SetLocalPosition(startV0);
    mesh->SetLocalRotation(startQ0);
}

engine::Routine AiBullet::ArmBox() {
    co_await engine::WaitForSeconds{0.5f};
    // The collider is fetched again after the wait, as the reference may have emptied in the
    // meantime.
    if (engine::Collider* c = box.Get()) c->SetEnabled(true);
}

void AiBullet::OnUpdate() {
    if (index == 3) {
        GrenadeStep();
        return;
    }
    if (!moveBool || !IsStraight(index)) return;
    // A paused run (or one under a video) freezes the shot where it is.
    if (AiBulletPool::Paused()) return;
    // Lifetime is counted in updates, not seconds. Paused updates return above and do not use it
    // up.
    if (++timeNum >= allTime) {
        moveBool = false;
        End();
        return;
    }
    const glm::vec3 from = transform().position();
    const glm::vec3 delta = endV3 - from;
    const float distance = glm::length(delta);
    const float step = moveSpeed * engine::Time::deltaTime();
    // Snaps to the end when the next step would reach it. At speed 10 and a frame of 0.02 s the
    // step is 0.2, so a shot 0.15 away lands exactly. This also avoids dividing by a distance of
    // zero.
    transform().SetPosition(distance <= step ? endV3 : from + delta / distance * step);
    // Arriving ends the shot without damage; the hero is hurt only through OnTriggerEnter.
    if (glm::length(endV3 - transform().position()) < 0.1f) End();
}

void AiBullet::OnTriggerEnter(engine::Collider& other) {
    if (!IsStraight(index) || !moveBool) return;
    if (!other.gameObject().CompareTag(game::HazardLayers::kPlayerTag)) return;
    if (AiBulletPool::Paused()) return;
    // Kind 0 ends on the hero like the others but takes no health.
    if (PlayerControl* hero = PlayerControl::instance(); hero && index != 0) hero->ReduceBloodVolume(atk);
    End();
}

void AiBullet::GrenadeStep() {
    if (AiBulletPool::Paused()) return;
    // The fuse counts unpaused updates: with explodeTime at 90 the grenade goes off on the 90th,
    // and with 0 it does not burn.
    if (explodeTime > 0) {
        explodeTimeGo += 1;
        if (explodeTimeGo >= explodeTime) {
            explodeTimeGo = 0;
            const glm::vec3 at = mesh ? mesh->position() : transform().position();
            if (EfPool* effects = EfPool::instance()) effects->CreateItem(13, at, nullptr, 0, false);
            PlayerControl* hero = PlayerControl::instance();
            // What counts is whether the cone sees the hero at the instant of the explosion;
            // having been in range earlier does nothing.
            if (hero && myEnemyVision && myEnemyVision->testPlayerBool) hero->ReduceBloodVolume(atk);
            Blast(false);
            // Blast has already ended the bullet, so the movement below must not run on it.
            return;
        }
    }
    // The board has no floor body: a falling grenade comes to rest at its own radius.
    if (rig && !rig->isKinematic() && transform().position().y < kRestHeight) {
        glm::vec3 p = transform().position();
        p.y = kRestHeight;
        rig->SetVelocity(glm::vec3(0.0f));
        rig->SetIsKinematic(true);
        transform().SetPosition(p);
    }
    if (mesh) {
        const glm::vec3 at = mesh->position();
        // The ring is placed from the shell's position but at a fixed height just above the floor,
        // so it stays flat there while the grenade is in the air.
        if (range) range->SetPosition({at.x, 0.03f, at.z});
        // The blast cone looks out at the hero's waist height, level whatever the roll.
        if (engine::Transform* eye = myEnemyVision ? myEnemyVision->target.Get() : nullptr)
            eye->SetPositionAndRotation({at.x, 0.4f, at.z}, glm::quat(1, 0, 0, 0));
    }
    if (front) {
        const glm::vec3 from = transform().position();
        const glm::vec3 delta = endPoint - from;
        const float distance = glm::length(delta);
        // Front grenades fly at a fixed 3 units per second; moveSpeed is not used for them.
        const float step = 3.0f * engine::Time::deltaTime();
        transform().SetPosition(distance <= step ? endPoint : from + delta / distance * step);
        if (glm::length(endPoint - transform().position()) < 0.2f) {
            // It drops where the hero stood.
            if (rig) {
                rig->SetIsKinematic(false);
                rig->SetUseGravity(true);
            }
            // Cleared so that the flight does not pull the grenade back while it falls. The
            // resting check above then catches it on a later update.
            front = false;
        }
    }
}

void AiBullet::Blast(bool _atkBool) {
    // An inactive bullet has already ended, so a second call plays no sound and does not return it
    // to the pool again.
    if (!gameObject().activeSelf()) return;
    front = false;
    if (SoundManager* sm = SoundManager::instance()) sm->Play(Enums::SoundId::bomb);
    if (_atkBool)
        if (EfPool* effects = EfPool::instance())
            effects->CreateItem(9, mesh ? mesh->position() : transform().position(), nullptr, static_cast<int>(atk),
                                false);
    // Comes after the effect, which needs the shell's position at the blast, and before End, so
    // the bullet goes back with its mesh in the starting pose.
    ResetMesh();
    End();
}

void AiBullet::End() {
    if (AiBulletPool* pool = AiBulletPool::instance()) pool->Remove(this);
    restore();
}
