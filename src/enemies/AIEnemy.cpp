// SPDX-License-Identifier: MIT
#include "enemies/AIEnemy.h"

#include <algorithm>
#include <cmath>

#include "config/DatasInfo.h"
#include "core/AppData.h"
#include "core/EnumNames.h"
#include "enemies/EnemyPool.h"
#include "enemies/MyEnemyVision.h"
#include "enemies/ObstaclesBox.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "run/PlayerControl.h"
#include "run/RunDlg.h"
#include "run/ScenesInfo.h"

namespace {

// Starts an enemy's life and runs its patrol as a loop of straight legs. Init resets the state
// left by an earlier life and starts OutTime, which after a short wait makes the first call of
// Test. Test casts a ray along the four directions, picks one, sets endPoint and starts the turn;
// TurnDone then turns walking on, and MoveIng moves the root to endPoint and calls Test again.
// LateStep decides per frame whether patrol may run at all, while OnUpdate drives the jump and the
// hold after it. The flags these steps share also gate the combat steps, so clearing one early can
// restart walking in the middle of an attack.
constexpr float kBoundaryStandOff = 0.75f;
// The height enemies patrol at; their cones' eyes sit at the hero's shins from there.
constexpr float kPatrolHeight = 0.5f;
// The board's floor, where every enemy is drawn standing.
constexpr float kFloorHeight = 0.0f;
constexpr float kPatrolRayLength = 100.0f;

int Reverse(int d) { return d ^ 1; }  // 0<->1, 2<->3

}  // namespace

// The flag is kept even when there is no object to switch.
void AIEnemy::HealthBar::SetShown(bool show) {
    shown = show;
    if (object) object->SetActive(show);
}

bool AIEnemy::IsBossBarKind(Enums::AiEnemyId id) {
    using Id = Enums::AiEnemyId;
    // The two late bosses too: a boss level whose boss is one of them would otherwise show
    // the bar of a guard beside it.
    return id == Id::aiEnemy3 || id == Id::boss1 || id == Id::aiEnemy7 || id == Id::boss2 || id == Id::boss17 ||
           id == Id::boss18;
}

void AIEnemy::OnEnable() {
    // A reused enemy keeps the marker from its first enabling.
    if (aiEndPoint) return;
    // Beside the enemy under its pool, so the marker lives exactly as long as the enemy.
    engine::Transform* beside = transform().parent();
    ScenesInfo* scenes = ScenesInfo::instance();
    if (scenes && scenes->aiEndPoint.build)
        aiEndPoint = &scenes->aiEndPoint.Instantiate(beside);
    else
        aiEndPoint = &engine::GameObject::Create(world(), "AiEndPoint", beside);
    aiEndPoint->transform().SetPosition(transform().position());
}

// Needs enemyPropItem filled beforehand: the timers, the cone's size and the health below are read
// from it.
void AIEnemy::Init(int /*_index*/) {
    // The cone lesson's soldiers never walk: they stand at the height the others patrol at,
    // or their cones would look under the hero.
    if (AppData::instance().teaching == 2) {
        glm::vec3 at = transform().position();
        at.y = kPatrolHeight;
        transform().SetPosition(at);
    }
    // Until the level picks a jump point the enemy jumps back to where it was placed.
    if (aiEndPoint) aiEndPoint->transform().SetPosition(transform().position());
    oldMoveDirection = -1;
    beHitBool = true;
    // The placed yaw read from the facing, in [0, 360), so 180 and 270 survive the round
    // trip through a rotation that Euler angles would give back in another form.
    const glm::vec3 f = transform().localRotation() * glm::vec3(0, 0, 1);
    // Yaw counts from +z towards +x: facing (1,0,0) gives 90, and (-1,0,0) gives -90, which the
    // next line turns into 270.
    localEulerAnglesY = glm::degrees(std::atan2(f.x, f.z));
    if (localEulerAnglesY < 0.0f) localEulerAnglesY += 360.0f;
    skill_5Time = 0;
    skill_5Bool = false;
    jumpEndStop = false;
    jumpEndStopTime = 0;
    enpcHealthBar.SetShown(true);
    ShowVision(false);
    jumpIng = false;
    attackTime = 0;
    attackBool = false;
    moveAttackBool = false;
    startTimeAttackBool = false;
    atTestBool = false;
    atTestTime = 0;
    dieBool = false;
    StartCoroutine(OutTime());
    if (myEnemyVision) {
        myEnemyVision->vision_angle = enemyPropItem.vision_angle;
        myEnemyVision->vision_range = enemyPropItem.vision_range;
    }
    efItem = nullptr;
    poisonBool = false;
    // Configured seconds become frame counts: 2.5 gives 150.
    longRangeAttTime = Frames(enemyPropItem.longRangeAttTime);
    longRangeAttTime2 = 0;
    stopBool = false;
    stopBoolTime2 = 0;
    if (boss01Fire) boss01Fire->gameObject().SetActive(false);
    if (atkFire2) atkFire2->gameObject().SetActive(false);
    throwTime = Frames(enemyPropItem.throwTime);
    explodeTime = Frames(enemyPropItem.explodeTime);
    throwTimeGo = 0;
    ShowGrenade(true);
    hitAndFlyBool = false;
    flyMoveDirection = 0;
    hitAndFlyEnd = glm::vec3(0.0f);
    ShowWeapon(weaponId);
    // Replaces the configured delay set above, so it must stay after that line; 1800 frames are 30
    // seconds at 60 per second.
    if (kind() == Enums::AiEnemyId::boss17) longRangeAttTime = 1800;
    ai17AtkV3.clear();
    ai17AtkTime2Bool = false;
    moveNum = 0;
    // Kept with moveSpeedOld so that Test can put both speeds back when a charge ends.
    rotateSpeedOld = rotateSpeed;
    ai17AtkTime3Num2 = 0;
    ai17AtkTime3Bool = false;
    moveSpeedOld = enemyPropItem.moveSpeed;
    ai17AtkTime1 = Frames(enemyPropItem.ai17AtkTime1);
    ai17AtkTime2 = Frames(enemyPropItem.ai17AtkTime2);
    ai17AtkTime3 = Frames(enemyPropItem.ai17AtkTime3);
    moveNumAll = enemyPropItem.moveNumAll;
    ai17BombNum = enemyPropItem.ai17BombNum;
    ai17AtkTime3Num = enemyPropItem.ai17AtkTime3Num;
    // A total set before Init is kept, so the bar may start part full: allHp 10 with hp 4 shows 4
    // of 10.
    if (allHp <= 0.0f) allHp = enemyPropItem.hp;
    enpcHealthBar.maxValue = static_cast<int>(allHp);
    enpcHealthBar.value = static_cast<int>(enemyPropItem.hp);
    // Comes after the bar's values are set, because it passes them on to the label.
    RefreshAtkHp();
    // A boss's health shows on the HUD's bar from the moment it stands on the board.
    if (IsBossBarKind(kind()))
        if (RunDlg* run = RunDlg::instance(); run && run->ClaimBossBar(this, enemyPropItem.hp))
            run->ShowBossBlood(enemyPropItem.hp);
}

engine::Routine AIEnemy::OutTime() {
    co_await engine::WaitForSeconds{0.05f};
    rayList.clear();
    // Rays follow the order of `direction`, since Test uses one index for rays, hits and
    // directions.
    for (const glm::vec3& d : direction) rayList.push_back({transform().position(), d});
    testPlayerBool = false;
    PlayAnim(idleAnimName, false);
    moveBoolIng = false;
    dieBool = false;
    Test(true, true);
}

// Chooses the next leg and begins turning towards it. `_start` asks for the quick turn and the
// restart of the clip in TurnDone; `_start2` lets the placed facing override the random draw.
void AIEnemy::Test(bool _start, bool _start2) {
    moveBoolIng = false;
    indexList.clear();
    obsList.fill(nullptr);
    obsV3List.fill(glm::vec3(0.0f));
    const int mask = DatasInfo::Current().layerMask;
    const glm::vec3 at = transform().position();
    for (int d = 0; d < static_cast<int>(std::min(rayList.size(), obsList.size())); ++d) {
        engine::Ray& ray = rayList[static_cast<size_t>(d)];
        ray.origin = at;
        ray.direction = direction[static_cast<size_t>(d)];
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(ray, hit, kPatrolRayLength, mask) || !hit.collider) continue;
        // An obstacle within one unit leaves no room for a leg: a hit at 0.8 is dropped, one at
        // 1.5 is a candidate.
        if (glm::distance(hit.point, at) <= 1.0f) continue;
        obsV3List[static_cast<size_t>(d)] = hit.point;
        obsList[static_cast<size_t>(d)] = hit.gameObject();
        indexList.push_back(d);
    }
    // Boxed in on all sides: walking is already off, so the enemy stands until Test is called
    // again.
    if (indexList.empty()) return;

    auto draw = [this] {
        return indexList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(indexList.size())))];
    };
    moveDirection = draw();
    if (_start2) {
        // The placed facing wins when it is a candidate; otherwise the random draw stays.
        auto is = [this](float yaw) {
            // The second comparison catches yaws just under a full turn: 359.9995 counts as 0.
            return std::abs(localEulerAnglesY - yaw) < 1e-3f || std::abs(localEulerAnglesY - yaw - 360.0f) < 1e-3f;
        };
        // The numbers index `direction`: 90 degrees is +x (1), 270 is -x (0), 180 is -z (3) and 0
        // is +z (2).
        int facing = -1;
        if (is(90.0f)) facing = 1;
        if (is(270.0f)) facing = 0;
        if (is(180.0f)) facing = 3;
        if (is(0.0f)) facing = 2;
        if (facing >= 0 && obsList[static_cast<size_t>(facing)]) moveDirection = facing;
    } else if (indexList.size() >= 2) {
        // A dead end aside, an enemy never turns straight back; with no previous leg the
        // reverse remembered from the last one stands.
        if (oldMoveDirection >= 0) lastReverse_ = Reverse(oldMoveDirection);
        // The count makes sure some other candidate exists, or the redraw would never end. After a
        // leg in direction 0 the reverse is 1, so with candidates 1 and 2 it draws until it gets
        // 2.
        if (lastReverse_ >= 0 &&
            std::count(indexList.begin(), indexList.end(), lastReverse_) < static_cast<long>(indexList.size()))
            while (moveDirection == lastReverse_) moveDirection = draw();
    }
    // Two rays on one wide obstacle resolve to the lower direction.
    engine::GameObject* struck = obsList[static_cast<size_t>(moveDirection)];
    for (int d : indexList)
        if (obsList[static_cast<size_t>(d)] == struck) {
            // indexList was filled in rising order, so the first match is the lowest.
            moveDirection = d;
            break;
        }
    oldMoveDirection = moveDirection;

    const glm::vec3 hitPoint = obsV3List[static_cast<size_t>(moveDirection)];
    // A struck object with neither tag leaves the previous end point's x and z in place.
    glm::vec3 stop = endPoint;
    bool found = false;
    float standOff = desObst;
    glm::vec3 from = hitPoint;
    if (struck && struck->CompareTag(game::EnumName(Enums::Obst::Obstacle))) {
        // Without an ObstaclesBox the last desObst stays in use.
        if (auto* box = struck->GetComponentInChildren<ObstaclesBox>(true)) desObst = box->desObst;
        standOff = desObst;
        found = true;
    } else if (struck && struck->CompareTag(game::EnumName(Enums::Obst::Boundary))) {
        // A boundary is measured from its own position, not from where the ray met it.
        from = struck->transform().position();
        standOff = kBoundaryStandOff;
        found = true;
    }
    if (found) {
        // Only the axis walked along changes, and the stand-off is taken back against the walk.
        // Going +x into an obstacle hit at x = 5 with a stand-off of 1 stops at 4; going -x to a
        // boundary at -6 stops at -5.25.
        stop = glm::vec3(at.x, kPatrolHeight, at.z);
        switch (moveDirection) {
            case 0: stop.x = from.x + standOff; break;
            case 1: stop.x = from.x - standOff; break;
            case 2: stop.z = from.z - standOff; break;
            default: stop.z = from.z + standOff; break;
        }
    }
    endPoint = glm::vec3(stop.x, kPatrolHeight, stop.z);
    static constexpr float kYaw[4] = {-90.0f, 90.0f, 0.0f, 180.0f};
    endQu = engine::Transform::EulerToQuat({0, kYaw[moveDirection], 0});

    // Counts the legs of a charge. With moveNumAll 2 the counts 1 and 2 keep it going, and the
    // third call ends it and restores both speeds.
    if (ai17AtkTime2Bool) {
        moveNum += 1;
        if (moveNum > moveNumAll) {
            moveNum = 0;
            enemyPropItem.moveSpeed = moveSpeedOld;
            ai17AtkTime2Bool = false;
            rotateSpeed = rotateSpeedOld;
        }
    }
    // Two turns must not drive rotateObj at once.
    if (tweener.IsPlaying()) tweener.Kill();
    if (!rotateObj) {
        TurnDone(_start);
        return;
    }
    // Read after the leg count above, so a charge that has just ended turns into a normal walk.
    const bool charge = ai17AtkTime2Bool && !_start;
    tweener =
        engine::RotateQuaternionTo(*rotateObj, endQu, _start ? 0.1f : rotateSpeed).OnComplete([this, _start, charge] {
            if (charge && !dieBool && !jumpEndStop) PlayAnim(Enums::AnimName::Run, true);
            TurnDone(_start);
        });
}

// Gives the leg its go once the turn is over. A dead or held enemy, or an aiEnemy16, gets none and
// stays where it is.
void AIEnemy::TurnDone(bool start) {
    if (dieBool || jumpEndStop || kind() == Enums::AiEnemyId::aiEnemy16) return;
    // In a charge the Run clip is already playing and must not be replaced by the walk.
    if (!ai17AtkTime2Bool || start) PlayAnim(walkAnimName, true);
    moveBoolIng = true;
    EnemyPool* pool = EnemyPool::instance();
    // Until the pool lets enemies move, they idle with the leg already prepared; LateStep holds
    // MoveIng back, and MoveIng later swaps the idle clip for the walk.
    if (start && !(pool && pool->aiMoveBool)) PlayAnim(idleAnimName, true);
}

bool AIEnemy::IsWalkClip() const {
    if (!aiAnim) return false;
    const std::string clip = aiAnim->GetCurrentStateName(0);
    return clip == "AiWalk" || clip == "AIGrenadeWalk" || clip == "Run";
}

void AIEnemy::MoveIng() {
    if (!moveBoolIng || stopBool) return;
    // A walking enemy has a leg, so AiTest's wait for a new one is called off.
    atTestBool = false;
    const glm::vec3 at = transform().position();
    const glm::vec3 delta = endPoint - at;
    const float distance = glm::length(delta);
    const float step = enemyPropItem.moveSpeed * engine::Time::deltaTime();
    // The last step lands exactly on the end point instead of passing it: at speed 1.5 and 60
    // frames per second a step is 0.025, so 0.02 left is covered at once. This also avoids
    // dividing by a distance of zero.
    transform().SetPosition(distance <= step ? endPoint : at + delta / distance * step);
    if (glm::length(endPoint - transform().position()) <= 0.01f) {
        transform().SetPosition(endPoint);
        moveBoolIng = false;
        Test(false, false);
    }
    if (!dieBool && !attackBool && !moveAttackBool && !IsWalkClip() && kind() != Enums::AiEnemyId::aiEnemy16)
        PlayAnim(ai17AtkTime2Bool ? Enums::AnimName::Run : walkAnimName, false);
}

// Counts down a pause in walking: 150 calls are 2.5 seconds at 60 per second. LateStep calls it in
// its patrol branch, so that count stands still while the enemy attacks or jumps.
void AIEnemy::StopIng() {
    if (!stopBool) return;
    stopBoolTime2 += 1;
    if (stopBoolTime2 >= stopBoolTime1) {
        stopBoolTime2 = 0;
        stopBool = false;
    }
}

// The root must move first; drawing before it would leave the body at the height the step gave it.
void AIEnemy::LateUpdate() {
    LateStep();
    DrawOnFloor();
}

void AIEnemy::DrawOnFloor() {
    float lift = 0.0f;
    if (jumpIng && jumpSeconds_ > 0.0f) {
        // The arc's height over the straight line from take-off to landing.
        const float t = std::clamp(dTime / jumpSeconds_, 0.0f, 1.0f);
        // Halfway through a jump from 0.5 to 0.5, a root at 1.7 gives a lift of 1.2.
        lift = std::max(0.0f, transform().position().y - glm::mix(jumpFromY_, target.y, t));
    }
    for (engine::Transform* drawn : {body, looks}) {
        if (!drawn) continue;
        const glm::vec3 at = drawn->position();
        if (at.y != kFloorHeight + lift) drawn->SetPosition({at.x, kFloorHeight + lift, at.z});
    }
}

void AIEnemy::LateStep() {
    // The enemies keep their beat while a rewarded video shows; the hero and the revive
    // countdown are what wait for it.
    if (!aiAnim) return;
    PlayerControl* hero = PlayerControl::instance();
    if (dieBool || (hero && hero->stopBool)) return;
    EnemyPool* pool = EnemyPool::instance();
    const bool mayWalk = pool && pool->aiMoveBool;
    // Patrol and the timed attacks run together or not at all: seeing the hero, attacking, jumping
    // or being knocked back suspends them.
    if (!testPlayerBool && !attackBool && mayWalk && !jumpIng && !hitAndFlyBool) {
        LongRangeAttack();
        // Back on patrol, the enemy may open a new attack; StartTimeAttack refuses while this flag
        // is set.
        startTimeAttackBool = false;
        MoveIng();
        StopIng();
        ThrowTimeIng();
        AI17Atk();
    }
    AiTest();
    AttackCycle();
    Skill_5Volume();
    HideVision();
    HitAndFly();
    // HideVision waits for walking, which TurnDone denies this kind, so its cone is shown here.
    // The death test is repeated because HitAndFly may have just killed it.
    if (kind() == Enums::AiEnemyId::aiEnemy16 && !dieBool) ShowVision(true);
}

// Jump before hold: a landing starts the hold, and with a stopTime of 0 the second call ends it in
// the same update.
void AIEnemy::OnUpdate() {
    JumpIng();
    JumpEndStopIng();
}

void AIEnemy::PlayAnim(Enums::AnimName _animName, bool nowPlay) {
    if (!aiAnim) return;
    // Also undoes the zero speed of a freeze, even when the state turns out not to exist.
    aiAnim->SetSpeed(1.0f);
    const std::string state(game::EnumName(_animName));
    if (!aiAnim->HasState(state, 0)) return;
    // `nowPlay` restarts a clip that is already running; without it the running clip goes on
    // undisturbed.
    if (nowPlay)
        aiAnim->Play(state, 0, 0.0f);
    else if (aiAnim->GetCurrentStateName(0) != state)
        aiAnim->Play(state, 0);
}

void AIEnemy::ShowVision(bool show) {
    if (!myEnemyVision) return;
    if (myEnemyVision->gameObject().activeSelf() != show) myEnemyVision->gameObject().SetActive(show);
}

void AIEnemy::HideVision() {
    // The cone lesson's enemies never walk, yet must be seen watching.
    const bool watching = moveBoolIng || AppData::instance().teaching == 2;
    // Outside walking or the lesson the cone is left as it is, neither shown nor hidden.
    if (!watching || !myEnemyVision || !showVision) return;
    if (!dieBool)
        ShowVision(true);
    else if (kind() != Enums::AiEnemyId::aiEnemy16)
        ShowVision(false);
}

void AIEnemy::ShowWeapon(int _id) {
    // An id outside the list hides all the weapons.
    for (size_t i = 0; i < weaponList.size(); ++i)
        if (weaponList[i]) weaponList[i]->SetActive(static_cast<int>(i) == _id);
}

void AIEnemy::ShowGrenade(bool _show) {
    if (grenade) grenade->SetActive(_show);
}

void AIEnemy::PlayBoss01Fire(bool _show) {
    if (!boss01Fire) return;
    boss01Fire->gameObject().SetActive(_show);
    if (_show) boss01Fire->Play();
}
