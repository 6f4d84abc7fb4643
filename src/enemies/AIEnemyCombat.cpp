// SPDX-License-Identifier: MIT
#include <algorithm>
#include <string>

#include "audio/SoundManager.h"
#include "config/DatasInfo.h"
#include "core/CameraMove.h"
#include "core/EnumNames.h"
#include "enemies/AIEnemy.h"
#include "enemies/AiBulletPool.h"
#include "enemies/EfItem.h"
#include "enemies/EfPool.h"
#include "enemies/EnemyLabel.h"
#include "enemies/EnemyPool.h"
#include "enemies/MyEnemyVision.h"
#include "enemies/Obstacles.h"
#include "enemies/ObstaclesBox.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "run/PlayerControl.h"
#include "run/RunDlg.h"
#include "run/ScenesInfo.h"

namespace {

// Runs an enemy's fights, from its own attacks to the blows it takes. StartTimeAttack strikes the
// hero at once and opens the cycle in which AttackCycle plays an attack clip at a counted
// interval. In the other direction ReduceBloodVolume takes off health and, for a blade's strike,
// starts the knock-back; HitAndFly carries that out and then either calls Die or starts a jump
// through JumpInit. JumpIng lands the enemy and applies poison and ice, and JumpEndStopIng ends
// the hold and sends it back to patrol through Test. The steps hand over through shared flags, so
// the order in which these are set matters.
void Sound(Enums::SoundId id) {
    if (SoundManager* sm = SoundManager::instance()) sm->Play(id);
}

// Gives null when there is no effect pool, so a caller that uses the result must check it.
engine::GameObject* Effect(int index, const glm::vec3& at, engine::Transform* parent, int number = 0,
                           bool add = false) {
    EfPool* pool = EfPool::instance();
    return pool ? pool->CreateItem(index, at, parent, number, add) : nullptr;
}

// Floating numbers, auras and ice under an enemy go back to the effect pool with it.
void ReturnEffects(engine::Transform* parent) {
    EfPool* pool = EfPool::instance();
    if (!pool || !parent) return;
    for (EfItem* item : parent->gameObject().GetComponentsInChildren<EfItem>(true)) {
        pool->Remove(item);
        item->restore();
    }
}

// Switches just the direct children that carry an EfItem, so the body stays visible while auras
// are hidden for a jump.
void ShowChildren(engine::Transform* parent, bool show) {
    if (!parent) return;
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->GetChild(i)->gameObject().GetComponent<EfItem>()) parent->GetChild(i)->gameObject().SetActive(show);
}

}  // namespace

void AIEnemy::PlayerReduceBloodVolume(float amount) {
    if (PlayerControl* hero = PlayerControl::instance()) hero->ReduceBloodVolume(amount);
}

void AIEnemy::Boss2Atk(float _atk) { PlayerReduceBloodVolume(_atk); }

// The first blow lands here without waiting for a clip; later ones come through AttackCycle. The
// flag keeps repeated calls from striking again until LateStep's patrol branch clears it.
void AIEnemy::StartTimeAttack() {
    if (startTimeAttackBool || jumpEndStop) return;
    attackTime = 0;
    PlayAnim(idleAnimName, false);
    attackBool = true;
    startTimeAttackBool = true;
    PlayerReduceBloodVolume(static_cast<float>(enemyPropItem.atk));
}

// attackSpeed is an interval in calls, so a larger value means slower attacks: at 60, the first 59
// calls return and the 60th acts.
void AIEnemy::AttackCycle() {
    if (!attackBool || jumpEndStop) return;
    // Keeps AiTest's wait at zero, so it is measured from the end of the attack.
    atTestTime = 0;
    attackTime += 1;
    if (attackTime < enemyPropItem.attackSpeed) return;
    attackTime = 0;
    // The hero is out of sight when the interval ends, so the attack stops instead of playing
    // another clip.
    if (!testPlayerBool) {
        attackBool = false;
        return;
    }
    // A turn left running would end in TurnDone and set the enemy walking in the middle of its
    // attack.
    if (tweener.IsActive()) tweener.Kill();
    tweener = engine::Tween();
    // Arms AiTest, which finds the enemy a new leg once the attack is over.
    atTestBool = true;
    switch (kind()) {
        case Enums::AiEnemyId::boss1: PlayAnim(Enums::AnimName::Boss1AttackFront, true); break;
        case Enums::AiEnemyId::aiEnemy3:
            if (AiBulletPool* pool = AiBulletPool::instance(); pool && bulletPoint2) {
                const glm::vec3 hand = bulletPoint2->position();
                // Takes the hand's place on the board but a fixed height of 0.6.
                pool->explosionPos = glm::vec3(hand.x, 0.6f, hand.z);
            }
            PlayAnim(Enums::AnimName::AIGrenade2, true);
            break;
        default: PlayAnim(atkAnimName, true); break;
    }
}

// Brings an enemy that stands idle after an attack back to patrol. It counts 120 calls, two
// seconds at 60 per second, and MoveIng disarms it if walking resumes sooner.
void AIEnemy::AiTest() {
    if (dieBool || moveBoolIng || attackBool || !atTestBool) return;
    atTestTime += 1;
    if (atTestTime >= 120) {
        atTestTime = 0;
        atTestBool = false;
        Test(false, false);
    }
}

void AIEnemy::Skill_5Volume() {
    if (!skill_5Bool) return;
    skill_5Time += 1;
    if (skill_5Time < skill_5AllTime) return;
    skill_5Time = 0;
    // A poison tick: attackNum 10 with skill_5 0.2 asks for 2 damage. Passing false leaves out the
    // knock-back and the jump.
    if (PlayerControl* hero = PlayerControl::instance()) ReduceBloodVolume(hero->attackNum * hero->skill_5, false);
}

// Takes damage and, with `_jump`, starts the knock-back. Death is not decided here: HitAndFly
// checks the health when the knock-back ends.
void AIEnemy::ReduceBloodVolume(float _volume, bool _jump) {
    if (dieBool) return;
    PlayerControl* hero = PlayerControl::instance();
    float damage = _volume;
    if (hero) damage = hero->DamageTo(_volume, enemyPropItem.hp);
    // The bar and the floating number use whole points while hp keeps the fraction: damage 2.7
    // takes 2 off the bar and 2.7 off hp.
    const int bloodNum = static_cast<int>(damage);
    enpcHealthBar.value -= bloodNum;
    enemyPropItem.hp -= damage;
    // Must follow both subtractions, as the label shows hp and the bar's value.
    RefreshAtkHp();
    if (ScenesInfo* scenes = ScenesInfo::instance()) scenes->totaldamage += bloodNum;
    if (IsBossBarKind(kind()))
        if (RunDlg* run = RunDlg::instance(); run && run->HoldsBossBar(this)) run->ReduceBossBlood(enemyPropItem.hp);
    Effect(5, glm::vec3(0.0f), bloodLossParent, bloodNum, false);
    // A blade's strike throws sparks off the body; poison ticks do not.
    if (_jump) Effect(EfPool::kHitSparks, transform().position(), nullptr);
    if (enemyPropItem.hp > 0.0f) StartCoroutine(HitFlash());
    // The landing point is chosen now, but not in mid-jump: JumpIng sets the enemy down on the
    // marker, so moving it would change a landing already under way.
    if (!jumpIng && aiEndPoint)
        if (ScenesInfo* scenes = ScenesInfo::instance())
            aiEndPoint->transform().SetPosition(scenes->JumpPointV(transform().position()));
    // Without a strike the enemy keeps its walk, clip and turn.
    if (!_jump) return;
    moveBoolIng = false;
    PlayAnim(Enums::AnimName::AIHit, true);
    flyMoveDirection = hero ? hero->moveDirection : 0;
    // The enemy is pushed along the hero's line of movement, so one axis takes the hero's end
    // point and the other stays. At x 2, z 4, with the hero moving in direction 1 to x 7, it ends
    // at x 7, z 4. Without a hero the end is its own place and the knock-back finishes on its next
    // step.
    hitAndFlyEnd = transform().position();
    const glm::vec3 heroEnd = hero ? hero->endPoint : hitAndFlyEnd;
    if (flyMoveDirection == 0 || flyMoveDirection == 1)
        hitAndFlyEnd.x = heroEnd.x;
    else
        hitAndFlyEnd.z = heroEnd.z;
    hitAndFlyBool = true;
    // Otherwise the finished turn would switch walking back on during the knock-back.
    if (tweener.IsActive()) tweener.Kill();
}

void AIEnemy::HitAndFly() {
    hitAndFlySpeed = DatasInfo::Current().hitAndFlySpeed;
    if (!hitAndFlyBool) return;
    const glm::vec3 at = transform().position();
    const glm::vec3 delta = hitAndFlyEnd - at;
    const float distance = glm::length(delta);
    const float step = hitAndFlySpeed * engine::Time::fixedDeltaTime();
    // The last step lands exactly on the end, which also covers a distance of zero.
    transform().SetPosition(distance <= step ? hitAndFlyEnd : at + delta / distance * step);
    if (glm::length(hitAndFlyEnd - transform().position()) > 0.01f) return;
    transform().SetPosition(hitAndFlyEnd);
    hitAndFlyBool = false;
    hitAndFlyEnd = glm::vec3(0.0f);
    if (enemyPropItem.hp <= 0.0f) {
        // Set before HideVision, which picks its branch by it. HideVision returns early when the
        // enemy is not walking and spares aiEnemy16, so ShowVision after it makes sure the cone
        // goes.
        dieBool = true;
        HideVision();
        ShowVision(false);
        enpcHealthBar.SetShown(false);
        Die();
        // Die has handed the enemy back to its pool, so no jump may start.
        return;
    }
    JumpInit();
    if (PlayerControl* hero = PlayerControl::instance(); hero && hero->obstacles)
        if (const ObstaclesBox* box = hero->obstacles->GetComponent<ObstaclesBox>(); box && box->obstacles)
            box->obstacles->PlayHuaPanAnim(flyMoveDirection);
    // Cleared last, because the obstacle's animation above needs the direction of the blow.
    flyMoveDirection = 0;
}

// Works out a throw that reaches the marker after T seconds; JumpIng then moves the enemy along
// it.
void AIEnemy::JumpInit() {
    ShowChildren(rotateObj, false);
    // Without a marker the enemy jumps on the spot.
    target = aiEndPoint ? aiEndPoint->transform().position() : transform().position();
    dTime = 0.0f;
    const DatasInfo& datas = DatasInfo::Current();
    const float T = datas.time;
    g = datas.g;
    transform().SetRotation(glm::quat(1, 0, 0, 0));
    const glm::vec3 at = transform().position();
    // Height changes by v*T + g*T*T/2 in the time T, and solving that for v gives the middle term.
    // T must not be zero, and g must be negative for an upward arc: with g -10, T 0.5 and level
    // ground, v is 2.5 upwards.
    speed2 = glm::vec3((target.x - at.x) / T, (target.y - at.y) / T - 0.5f * g * T, (target.z - at.z) / T);
    // DrawOnFloor needs the starting height and the length to tell the arc from the straight line.
    jumpFromY_ = at.y;
    jumpSeconds_ = T;
    Gravity = glm::vec3(0.0f);
    jumpIng = true;
}

void AIEnemy::JumpIng() {
    if (!jumpIng || dieBool) return;
    if (myEnemyVision && myEnemyVision->gameObject().activeSelf()) {
        attackBool = false;
        ShowVision(false);
    }
    // A strike during the hold after an earlier jump ends that hold, or its count would run out in
    // the air and call Test.
    jumpEndStop = false;
    moveBoolIng = false;
    const float dt = engine::Time::deltaTime();
    dTime += dt;
    Gravity.y = g * dTime;
    // The rotation is the identity through the jump, so own axes are world axes.
    transform().SetPosition(transform().position() + speed2 * dt + Gravity * dt);
    // Still above the landing height, so the jump goes on.
    if (transform().position().y > target.y) return;

    beHitBool = true;
    moveBoolIng = false;
    if (kind() != Enums::AiEnemyId::aiEnemy16) PlayAnim(walkAnimName, true);
    const glm::vec3 marker = aiEndPoint ? aiEndPoint->transform().position() : target;
    // Snaps to the marker, removing the error that frame-sized steps build up, and to the height
    // of 0.5 used on patrol.
    transform().SetPosition({marker.x, 0.5f, marker.z});
    jumpIng = false;
    jumpEndStopTime = 0;
    PlayerControl* hero = PlayerControl::instance();
    if (hero && hero->skill_5 > 0.0f) {
        skill_5Bool = true;
        // An enemy already poisoned keeps its aura instead of getting a second one.
        if (!poisonBool) {
            poisonBool = true;
            ChangeMaterial(Enums::MaterialType::P_Material);
            if (engine::GameObject* aura =
                    Effect(7, rotateObj ? rotateObj->position() : transform().position(), rotateObj))
                efItem = aura->GetComponent<EfItem>();
        }
    }
    if (hero && hero->skill_7 > 0.0f) {
        // Must come after the PlayAnim above, which sets the speed back to 1. A skill_7 of 1.5
        // holds the enemy for 90 frames.
        if (aiAnim) aiAnim->SetSpeed(0.0f);
        stopTime = Frames(hero->skill_7);
        // Covers the poisoned look until the ice breaks.
        ChangeMaterial(Enums::MaterialType::I_Material);
    } else {
        stopTime = 0;
    }
    // Set even with a stopTime of 0, because JumpEndStopIng is what sends the enemy back to
    // patrol.
    jumpEndStop = true;
    ShowChildren(rotateObj, true);
}

void AIEnemy::ChangeMaterial(Enums::MaterialType _type, int /*_id*/) {
    if (const EnemyPool* pool = EnemyPool::instance()) pool->SetLook(gameObject(), _type);
}

engine::Routine AIEnemy::HitFlash() {
    // Transparent meshes are left out of the flash.
    for (engine::MeshRenderer* mesh : gameObject().GetComponentsInChildren<engine::MeshRenderer>(false))
        if (mesh->material && !mesh->material->transparent()) mesh->SetRim(3.0f, glm::vec3(1.0f));
    // Frames, not seconds: the strike's slow motion would hold a timed flash twelve times longer.
    for (int i = 0; i < 6; ++i) co_await engine::NextFrame{};
    // The enemy may have died during these frames, and its look is then no longer this routine's
    // to change.
    if (dieBool) co_return;
    // The state is read again after the wait, since a landing or thaw may have changed it; ice
    // goes before poison, poison before the normal look.
    ChangeMaterial(jumpEndStop && stopTime > 0 ? Enums::MaterialType::I_Material
                   : poisonBool                ? Enums::MaterialType::P_Material
                                               : Enums::MaterialType::N_Material);
}

void AIEnemy::JumpEndStopIng() {
    if (!jumpEndStop) return;
    jumpEndStopTime += 1;
    if (jumpEndStopTime < stopTime) return;
    attackBool = false;
    ShowVision(false);
    PlayerControl* hero = PlayerControl::instance();
    if (hero && hero->skill_7 > 0.0f) {
        Sound(Enums::SoundId::iceBreak);
        Effect(11, rotateObj ? rotateObj->position() : transform().position(), rotateObj);
        Effect(10, icePoint ? icePoint->position() : transform().position(), nullptr);
        // The ice breaks: back to the poisoned look or its own.
        ChangeMaterial(poisonBool ? Enums::MaterialType::P_Material : Enums::MaterialType::N_Material);
    }
    // Cleared before Test, because TurnDone refuses to start a leg while the hold is on.
    jumpEndStop = false;
    jumpEndStopTime = 0;
    // Turns quickly but draws the direction as usual, not from the placed facing.
    Test(true, false);
}

// Counts a kill on each call, so it must be reached once per life. Effects are handed back while
// the enemy still holds them, and restore() comes last.
void AIEnemy::Die() {
    enpcHealthBar.SetShown(false);
    dieBool = true;
    Effect(0, transform().position(), nullptr);
    if (ScenesInfo* scenes = ScenesInfo::instance()) scenes->AddKillEnemy();
    if (CameraMove* camera = CameraMove::instance()) camera->Init(5, 10);
    if (RunDlg* run = RunDlg::instance(); run && run->vibrationAnim) run->vibrationAnim->Play("VibrationAnim");
    ReturnEffects(bloodLossParent);
    Sound(Enums::SoundId::money_fall_2);
    // The kill pays the enemy's reward as a burst of coins, as a broken prop does.
    if (EfPool* ef = EfPool::instance(); ef && enemyPropItem.reward > 0)
        ef->Create(EfPool::kWorldCoin, transform().position(), std::clamp(enemyPropItem.reward / 5, 3, 12),
                   enemyPropItem.reward, [] {});
    if (efItem) {
        if (EfPool* pool = EfPool::instance()) pool->Remove(efItem);
        efItem->restore();
        efItem = nullptr;
    }
    ReturnEffects(rotateObj);
    if (tweener.IsActive()) tweener.Kill();
    if (EnemyPool* pool = EnemyPool::instance()) pool->Remove(this);
    restore();
}

// A death without knock-back, coins or camera shake that still counts as a kill. The test of
// dieBool keeps a dead enemy from being counted twice.
void AIEnemy::Blast() {
    if (dieBool) return;
    if (ScenesInfo* scenes = ScenesInfo::instance()) scenes->AddKillEnemy();
    dieBool = true;
    Effect(22, transform().position(), nullptr);
    if (tweener.IsActive()) tweener.Kill();
    if (EnemyPool* pool = EnemyPool::instance()) pool->Remove(this);
    restore();
}

void AIEnemy::CreateBullet(int _index) {
    AiBulletPool* pool = AiBulletPool::instance();
    if (!bulletPoint || !pool) return;
    // Without an end point the shot is aimed at the muzzle's own position.
    const glm::vec3 aim = bulletEndPoint ? bulletEndPoint->position() : bulletPoint->position();
    pool->CreateBullet(_index, bulletPoint, aim, static_cast<float>(enemyPropItem.atk), nullptr, 10.0f, 0, false);
}

void AIEnemy::RefreshAtkHp() {
    if (aiAtkHPInfo.atkText) aiAtkHPInfo.atkText->text = "x" + std::to_string(enemyPropItem.atk);
    const float hp = enemyPropItem.hp;
    if (aiAtkHPInfo.hpText) aiAtkHPInfo.hpText->text = "x" + std::to_string(static_cast<int>(hp));
    // Up to 3 health shows as icons, more as the other display. Icon i is lit while hp - 1 >= i,
    // so hp 2 lights icons 0 and 1, and hp 0.5 lights none.
    if (hp <= 3.0f) {
        showAtkHpFour = 0;
        for (size_t i = 0; i < aiAtkHPInfo.hpIconList.size(); ++i)
            if (aiAtkHPInfo.hpIconList[i]) aiAtkHPInfo.hpIconList[i]->SetActive(hp - 1.0f >= static_cast<float>(i));
    } else {
        showAtkHpFour = 1;
    }
    // Shows one of the two displays: entry 0 for the icons, entry 1 for health above 3.
    for (size_t i = 0; i < aiAtkHPInfo.showHpType.size(); ++i)
        if (aiAtkHPInfo.showHpType[i]) aiAtkHPInfo.showHpType[i]->SetActive(static_cast<int>(i) == showAtkHpFour);
    if (enemyLabel)
        enemyLabel->Refresh(enemyPropItem.atk, static_cast<int>(hp), enpcHealthBar.value, enpcHealthBar.maxValue);
}
