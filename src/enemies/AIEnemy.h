// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "config/EnemyPropItem.h"
#include "core/Enums.h"
#include "core/Pooled_BehaviorUnit.h"
#include "enemies/AiAtkHPInfo.h"
#include "enemies/AiEnemyItemInfo.h"
#include "platform/scene/Ray.h"
#include "platform/time/Routine.h"
#include "platform/tween/Tween.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

class EfItem;
class EnemyLabel;
class MyEnemyVision;

// One enemy of the board, taken from the enemy pool for a level and handed back when it
// dies or the level ends. It patrols in straight legs between obstacles, watches through its
// cone, attacks the hero at a fixed cadence (the attack clips' events fire the shots), is
// knocked back and jumps away when struck, can be poisoned or frozen, and reports its death
// to the level. Kinds differ by `aiEnemyItemInfo.aiEnemyId`.
//
// The class spans AIEnemy.cpp (life start, patrol, walking, late step), AIEnemyCombat.cpp
// (attack cycle, damage, knock-back, jump, poison, death, shots, labels) and
// AIEnemyTimers.cpp (boss1's volleys, grenades thrown while walking, boss17's cycle).
class AIEnemy : public Pooled_BehaviorUnit {
public:
    struct HealthBar {
        int maxValue = 0;
        int value = 0;
        bool shown = true;
        engine::GameObject* object = nullptr;
        void SetShown(bool show);
    };

    AiAtkHPInfo aiAtkHPInfo;
    AiEnemyItemInfo aiEnemyItemInfo;
    int enemyId = 0;
    bool beHitBool = true;
    Enums::AnimName idleAnimName = Enums::AnimName::Idle;
    Enums::AnimName atkAnimName = Enums::AnimName::AiAttack;
    Enums::AnimName walkAnimName = Enums::AnimName::AiWalk;
    Enums::AnimName atkAnimName2 = Enums::AnimName::AiAttack;
    bool dieBool = false;
    bool attackBool = false;
    bool moveAttackBool = false;
    int attackTime = 0;
    bool startTimeAttackBool = false;
    engine::Transform* bulletPoint = nullptr;
    engine::Transform* bulletPoint2 = nullptr;
    engine::Transform* bulletEndPoint = nullptr;
    EnemyPropItem enemyPropItem;
    float allHp = 0.0f;
    engine::Animator* aiAnim = nullptr;
    engine::Transform* rotateObj = nullptr;
    // The holders of what is drawn: the body under rotateObj, the plate and numbers under the
    // root. They stand on the floor while the root keeps the heights play reads.
    engine::Transform* body = nullptr;
    engine::Transform* looks = nullptr;
    float rotateSpeed = 1.0f;
    float rotateSpeedOld = 1.0f;
    bool moveBoolIng = false;
    std::array<glm::vec3, 4> direction{glm::vec3(-1, 0, 0), glm::vec3(1, 0, 0), glm::vec3(0, 0, 1),
                                       glm::vec3(0, 0, -1)};
    int moveDirection = 0;
    int oldMoveDirection = -1;
    glm::vec3 endPoint{0.0f};
    std::vector<engine::Ray> rayList;
    // What each direction's ray met (null: nothing to walk to), refilled by every turn.
    std::array<engine::GameObject*, 4> obsList{};
    std::array<glm::vec3, 4> obsV3List{};
    std::vector<int> indexList;
    float desObst = 1.0f;
    bool testPlayerBool = false;
    bool jumpIng = false;
    glm::vec3 speed2{0.0f}, Gravity{0.0f};
    float dTime = 0.0f;
    bool jumpEndStop = false;
    int jumpEndStopTime = 0, stopTime = 0;
    float g = 9.8f;
    glm::vec3 target{0.0f};
    bool showVision = true;
    MyEnemyVision* myEnemyVision = nullptr;
    engine::Tween tweener;
    HealthBar enpcHealthBar;
    EnemyLabel* enemyLabel = nullptr;  // the plate on enpcHealthBar's object
    glm::quat qu0{1, 0, 0, 0}, endQu{1, 0, 0, 0};
    engine::Transform* bloodLossParent = nullptr;
    bool skill_5Bool = false;
    int skill_5Time = 0, skill_5AllTime = 60;
    bool poisonBool = false;
    EfItem* efItem = nullptr;
    int longRangeAttTime = 0, longRangeAttTime2 = 0;
    bool stopBool = false;
    int stopBoolTime1 = 150, stopBoolTime2 = 0;
    engine::Transform* icePoint = nullptr;
    engine::GameObject* aiEndPoint = nullptr;
    engine::ParticleSystem* boss01Fire = nullptr;
    engine::ParticleSystem* atkFire2 = nullptr;
    int throwTime = 0, explodeTime = 0, throwTimeGo = 0;
    engine::GameObject* grenade = nullptr;
    float localEulerAnglesY = 0.0f;
    std::vector<engine::GameObject*> weaponList;
    int weaponId = 0;
    bool hitAndFlyBool = false;
    int flyMoveDirection = 0;
    glm::vec3 hitAndFlyEnd{0.0f};
    float hitAndFlySpeed = 30.0f;
    int ai17AtkTime1 = 0, ai17AtkTime2 = 0, ai17AtkTime3 = 0;
    std::vector<glm::vec3> ai17AtkV3;
    bool ai17AtkTime2Bool = false;
    int moveNum = 0, moveNumAll = 2;
    float moveSpeedOld = 1.5f;
    int ai17BombNum = 2, ai17AtkTime3Num = 2, ai17AtkTime3Num2 = 0;
    bool ai17AtkTime3Bool = false;
    bool atTestBool = false;
    int atTestTime = 0;
    int showAtkHpFour = 0;

    // Seconds of configuration as whole frames at 60 per second, truncated.
    static int Frames(float seconds) { return static_cast<int>(seconds * 60.0f); }
    // The kinds whose health the run's boss bar shows: the grenadier, a gunner and every boss.
    static bool IsBossBarKind(Enums::AiEnemyId id);

    Enums::AiEnemyId kind() const { return aiEnemyItemInfo.aiEnemyId; }

    void Init(int _index);
    void Test(bool _start, bool _start2);
    void StartTimeAttack();
    void Blast();
    void ReduceBloodVolume(float _volume, bool _jump);
    void PlayAnim(Enums::AnimName _animName, bool nowPlay);
    void CreateBullet(int _index);
    void RandomCreateBullet(int num);
    void PlayTweener();
    void Boss2Atk(float _atk);
    void ShowGrenade(bool _show);
    void PlayBoss01Fire(bool _show);
    void Die();
    void JumpInit();
    void HideVision();
    void RefreshAtkHp();
    void ShowWeapon(int _id);
    // The poisoned, frozen or normal look of the whole enemy (the pool's materials).
    void ChangeMaterial(Enums::MaterialType _type, int _id = 0);
    // A strike's white flash on the body, a few frames long, then the look of the moment.
    engine::Routine HitFlash();
    void Ice() {}
    void StopIng();

    // The late-frame step and the pool step, public so tests and tools may drive them.
    void LateStep();
    void OnUpdate() override;
    // Puts the drawn body on the floor under the root: the root stands half a unit up once
    // the enemy walks (its cone, hit volume, muzzles and patrol rays are placed from there), the
    // body never floats; a jump draws its arc over the floor.
    void DrawOnFloor();

    void OnEnable() override;
    void LateUpdate() override;

private:
    engine::Routine OutTime();
    void MoveIng();
    void AttackCycle();
    void AiTest();
    void Skill_5Volume();
    void HitAndFly();
    void JumpIng();
    void JumpEndStopIng();
    void PlayerReduceBloodVolume(float amount);
    void ShowVision(bool show);
    void TurnDone(bool start);
    bool IsWalkClip() const;
    // Timed attacks (AIEnemyTimers.cpp).
    void LongRangeAttack();
    void ThrowTimeIng();
    void AI17Atk();
    void AI17AtkIng();
    engine::Routine Ai17AtkTime2();
    void Halt();
    void LookThen(const glm::vec3& point, float seconds, Enums::AnimName state);

    int lastReverse_ = -1;
    float jumpFromY_ = 0.0f;    // the root's height when the jump started
    float jumpSeconds_ = 0.0f;  // the jump's length
};
