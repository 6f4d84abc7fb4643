// SPDX-License-Identifier: MIT
// The attacks an enemy runs on walking-frame timers rather than on sight: the mortar
// volley of boss1, grenades thrown while walking, and boss17's bomb volleys, bursts and
// charge. The late-frame step calls them only while the enemy walks undisturbed.
#include "audio/SoundManager.h"
#include "enemies/AIEnemy.h"
#include "enemies/AiBulletPool.h"
#include "enemies/EfPool.h"
#include "enemies/EnemyPool.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Random.h"
#include "platform/tween/Tweens.h"
#include "run/PlayerControl.h"
#include "run/ScenesInfo.h"

namespace {

void Sound(Enums::SoundId id) {
    if (SoundManager* sm = SoundManager::instance()) sm->Play(id);
}

// Without a hero the run counts as not paused, so the timers keep counting.
bool HeroPaused() {
    PlayerControl* hero = PlayerControl::instance();
    return hero && hero->stopBool;
}

bool RunOver() {
    PlayerControl* hero = PlayerControl::instance();
    return hero && hero->gameOver;
}

}  // namespace

// Turns toward `point`, then plays `state` in a loop. A turn still running is killed first, so two
// tweens never pull on RotateObj at once. Without a rotateObj the clip starts immediately.
void AIEnemy::LookThen(const glm::vec3& point, float seconds, Enums::AnimName state) {
    if (tweener.IsActive()) tweener.Kill();
    if (!rotateObj) {
        PlayAnim(state, true);
        return;
    }
    tweener = engine::LookAtTween(*rotateObj, point, seconds).OnComplete([this, state] {
        // Checked again on completion because the enemy may have died during the turn, and the
        // attack clip would then replace its death.
        if (!dieBool) PlayAnim(state, true);
    });
}

// Counts calls, not seconds, and only those that pass the guards. With longRangeAttTime at 120 the
// 120th such call attacks; a value of zero or less turns the attack off.
void AIEnemy::LongRangeAttack() {
    if (kind() != Enums::AiEnemyId::boss1 || !moveBoolIng || HeroPaused() || longRangeAttTime <= 0 || jumpEndStop ||
        RunOver())
        return;
    longRangeAttTime2 += 1;
    if (longRangeAttTime2 < longRangeAttTime) return;
    moveBoolIng = false;
    stopBool = true;
    longRangeAttTime2 = 0;
    PlayerControl* hero = PlayerControl::instance();
    // The direction is fixed when the turn starts. The shells are aimed later, when the clip's
    // event reaches RandomCreateBullet and the hero's position is read again.
    const glm::vec3 at = hero && hero->moveObj ? hero->moveObj->transform().position() : transform().position();
    LookThen(at, 0.3f, atkAnimName);
}

// Unlike the boss attacks this does not halt the enemy. A throwTime of 0 disables it; otherwise a
// throw starts on every throwTime-th call that passes the guard.
void AIEnemy::ThrowTimeIng() {
    if (throwTime == 0 || dieBool || !moveBoolIng || HeroPaused()) return;
    throwTimeGo += 1;
    if (throwTimeGo < throwTime) return;
    if (AiBulletPool* pool = AiBulletPool::instance(); pool && bulletPoint) {
        const glm::vec3 hand = bulletPoint->position();
        pool->explosionPos = glm::vec3(hand.x, 0.4f, hand.z);
    }
    throwTimeGo = 0;
    // Stays set until the throw clip's ShowGrenade event clears it in AIFrameEvent.
    moveAttackBool = true;
    PlayAnim(Enums::AnimName::AIGrenade, false);
}

// Clearing moveBoolIng also freezes the attack counters, since the timers above and below return
// early without it.
void AIEnemy::Halt() {
    moveBoolIng = false;
    stopBool = true;
}

// One counter runs through three marks. With marks at 100, 200 and 300 in order, it starts a
// volley at 100, the charge at 200 and a burst at 300, where AI17AtkIng sets it back to 0. The
// charge mark must lie below the burst mark to be reached. Marks are compared for equality, so the
// counter must move in single steps.
void AIEnemy::AI17Atk() {
    if (kind() != Enums::AiEnemyId::boss17 || !moveBoolIng || longRangeAttTime <= 0 || jumpEndStop || RunOver()) return;
    longRangeAttTime2 += 1;
    if (longRangeAttTime2 == ai17AtkTime1) {
        ai17AtkTime3Bool = false;
        Halt();
        AI17AtkIng();
    } else if (longRangeAttTime2 == ai17AtkTime3) {
        Halt();
        AI17AtkIng();
    }
    if (longRangeAttTime2 == ai17AtkTime2) {
        Halt();
        StartCoroutine(Ai17AtkTime2());
    }
}

// Entered from the timer and, during a burst, again from PlayTweener as each attack clip ends.
void AIEnemy::AI17AtkIng() {
    if (longRangeAttTime2 == ai17AtkTime3) {
        ai17AtkTime3Bool = true;
        longRangeAttTime2 = 0;
    }
    if (ai17AtkTime3Bool) {
        ai17AtkTime3Num2 += 1;
        // The volley that clears the flag is still thrown. With ai17AtkTime3Num at 2 the count
        // goes 1, 2, 3 and the third volley is the last, so a burst has one more than the number
        // set.
        if (ai17AtkTime3Num2 > ai17AtkTime3Num) {
            ai17AtkTime3Bool = false;
            ai17AtkTime3Num2 = 0;
        }
    }
    if (tweener.IsActive()) tweener.Kill();
    // The targets are chosen before the turn and kept for RandomCreateBullet, which fires at them
    // when the clip's event arrives. The boss faces the first one; with no bombs configured it
    // looks along +z.
    ai17AtkV3.clear();
    ScenesInfo* scenes = ScenesInfo::instance();
    for (int i = 0; i < ai17BombNum; ++i)
        ai17AtkV3.push_back(scenes ? scenes->JumpPointV(transform().position()) : transform().position());
    LookThen(ai17AtkV3.empty() ? transform().position() + glm::vec3(0, 0, 1) : ai17AtkV3.front(), 0.3f, atkAnimName2);
}

engine::Routine AIEnemy::Ai17AtkTime2() {
    co_await engine::WaitForSeconds{2.0f};
    // The enemy can die during the two-second wait, and must not be set running afterwards.
    if (dieBool) co_return;
    PlayAnim(Enums::AnimName::Run, true);
    enemyPropItem.moveSpeed = 3.0f;
    ai17AtkTime2Bool = true;
    rotateSpeed = 0.0f;
    // Undoes Halt, which also lets the counter in AI17Atk go on toward its next mark.
    moveBoolIng = true;
    stopBool = false;
}

// `num` counts for boss1 only. Boss17 fires one bomb for each point stored in ai17AtkV3, whatever
// the caller passes.
void AIEnemy::RandomCreateBullet(int num) {
    AiBulletPool* pool = AiBulletPool::instance();
    if (!pool || !bulletPoint) return;
    const float atk = static_cast<float>(enemyPropItem.atk);
    if (kind() == Enums::AiEnemyId::boss1) {
        PlayerControl* hero = PlayerControl::instance();
        if (!hero || !hero->moveObj) return;
        const glm::vec3 at = hero->moveObj->transform().position();
        PlayBoss01Fire(true);
        for (int i = 0; i < num; ++i) {
            Sound(Enums::SoundId::bomb_launch);
            glm::vec3 spot = at;
            // The first shell goes straight at the hero and the rest scatter. With the hero at x
            // 2.0 they land between 1.3 and 2.7, and likewise on z.
            if (i > 0) {
                spot.x += engine::Random::Range(-0.7f, 0.7f);
                spot.z += engine::Random::Range(-0.7f, 0.7f);
            }
            pool->CreateBullet(2, bulletPoint, spot, atk, nullptr, engine::Random::Range(7.0f, 12.0f), 0, false);
        }
    } else if (kind() == Enums::AiEnemyId::boss17) {
        for (const glm::vec3& p : ai17AtkV3) {
            if (EfPool* effects = EfPool::instance()) effects->CreateItem(23, p, nullptr, 0, false);
            pool->CreateBullet(5, bulletPoint, p, atk, nullptr, engine::Random::Range(7.0f, 12.0f), 0, false);
        }
    }
}

// Called at the end of a boss attack clip. It either starts the next volley of a burst or turns
// the enemy back to endQu and lets it walk again.
void AIEnemy::PlayTweener() {
    if (ai17AtkTime3Bool) {
        AI17AtkIng();
        return;
    }
    if (tweener.IsActive()) tweener.Kill();
    auto done = [this] {
        if (dieBool || jumpEndStop) return;
        if (kind() != Enums::AiEnemyId::aiEnemy16) PlayAnim(walkAnimName, false);
        moveBoolIng = true;
        EnemyPool* pool = EnemyPool::instance();
        // The walk clip is replaced by idle when the pool is absent or has enemy movement switched
        // off.
        if (!(pool && pool->aiMoveBool)) PlayAnim(idleAnimName, true);
    };
    if (!rotateObj) {
        done();
        return;
    }
    tweener = engine::RotateQuaternionTo(*rotateObj, endQu, 0.5f).OnComplete(done);
}
