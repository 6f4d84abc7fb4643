// SPDX-License-Identifier: MIT
#include "enemies/AIFrameEvent.h"

#include "core/AppData.h"
#include "enemies/AIEnemy.h"
#include "enemies/AiBulletPool.h"
#include "enemies/EfPool.h"
#include "platform/anim/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "run/PlayerControl.h"

namespace {

using Id = Enums::AiEnemyId;

// The two groups do not overlap, and a kind in neither of them, such as a boss, gets no shot from
// StartCreatBullet or CreatBullet.
bool Rifleman(Id id) { return id == Id::aiEnemy0 || id == Id::aiEnemy1 || id == Id::aiEnemy2; }
bool Gunner(Id id) { return id == Id::aiEnemy4 || id == Id::aiEnemy5 || id == Id::aiEnemy6 || id == Id::aiEnemy7; }

}  // namespace

void AIFrameEvent::Awake() { Bind(); }

void AIFrameEvent::OnEnable() {
    // Refreshes the cached kind whenever the object is enabled. The rifle and gun handlers test
    // this copy, while the boss handlers ask the enemy directly.
    if (aiEnemy) aiEnemyId = aiEnemy->kind();
}

void AIFrameEvent::Bind(engine::Animator* animator) {
    if (!animator) animator = GetComponent<engine::Animator>();
    // Without an animator bound_ stays false, so a later call can still succeed. Once it is true
    // further calls do nothing, which keeps an event from running its handler twice.
    if (!animator || bound_) return;
    bound_ = true;
    // The strings must match the event names in the animation clips letter for letter, including
    // the "Creat" spelling. A new event needs a row here as well as a method.
    const struct {
        const char* name;
        void (AIFrameEvent::*call)();
    } kEvents[] = {
        {"AttackBack", &AIFrameEvent::AttackBack},
        {"StartCreatBullet", &AIFrameEvent::StartCreatBullet},
        {"CreatBullet", &AIFrameEvent::CreatBullet},
        {"CreatBoss1Bullet", &AIFrameEvent::CreatBoss1Bullet},
        {"PlayTweener", &AIFrameEvent::PlayTweener},
        {"CreatGrenade", &AIFrameEvent::CreatGrenade},
        {"CreatGrenade2", &AIFrameEvent::CreatGrenade2},
        {"ShowGrenade", &AIFrameEvent::ShowGrenade},
        {"ShowGrenade2", &AIFrameEvent::ShowGrenade2},
        {"Atk", &AIFrameEvent::Atk},
        {"Boss1AttackFront", &AIFrameEvent::Boss1AttackFront},
        {"PlayerHit", &AIFrameEvent::PlayerHit},
        {"AiAttack_Gun1", &AIFrameEvent::AiAttack_Gun1},
        {"Die", &AIFrameEvent::Die},
    };
    for (const auto& e : kEvents) {
        // The member pointer is copied into the lambda because the table is local to Bind and gone
        // by the time an event fires. `this` is captured raw, so the component must outlive the
        // handlers.
        auto call = e.call;
        animator->AddEventHandler(e.name, std::function<void()>([this, call] { (this->*call)(); }));
    }
}

void AIFrameEvent::Hero(float amount) {
    if (PlayerControl* hero = PlayerControl::instance()) hero->ReduceBloodVolume(amount);
}

void AIFrameEvent::AttackBack() {
    // While the enemy still sees the hero, or the teaching step is 2, the attack state is left as
    // it is.
    if (!aiEnemy || aiEnemy->testPlayerBool || AppData::instance().teaching == 2) return;
    aiEnemy->attackBool = false;
    aiEnemy->PlayAnim(Enums::AnimName::AiWalk, false);
}

// Riflemen pass 0 here and 1 in CreatBullet, so their two events give different shots; gunners
// pass 4 in both.
void AIFrameEvent::StartCreatBullet() {
    if (!aiEnemy) return;
    if (Rifleman(aiEnemyId)) aiEnemy->CreateBullet(0);
    if (Gunner(aiEnemyId)) aiEnemy->CreateBullet(4);
}

void AIFrameEvent::CreatBullet() {
    if (!aiEnemy) return;
    if (Rifleman(aiEnemyId)) aiEnemy->CreateBullet(1);
    if (Gunner(aiEnemyId)) aiEnemy->CreateBullet(4);
}

void AIFrameEvent::CreatBoss1Bullet() {
    if (!aiEnemy) return;
    // The 3 is the shell count for boss1. Boss17 ignores it and uses its stored bomb points.
    if (aiEnemy->kind() == Id::boss1 || aiEnemy->kind() == Id::boss17) aiEnemy->RandomCreateBullet(3);
}

void AIFrameEvent::PlayTweener() {
    if (!aiEnemy) return;
    if (aiEnemy->kind() == Id::boss1 || aiEnemy->kind() == Id::boss17) aiEnemy->PlayTweener();
}

void AIFrameEvent::Grenade(bool second) {
    if (!aiEnemy) return;
    AiBulletPool* pool = AiBulletPool::instance();
    engine::Transform* from = second ? aiEnemy->bulletPoint2 : aiEnemy->bulletPoint;
    // Hidden before the pool is checked, so the grenade leaves the hand even when no projectile
    // can be made. The second throw leaves the hand model alone.
    if (!second) aiEnemy->ShowGrenade(false);
    if (!pool || !from) return;
    // Without an end point the aim falls back to the throwing point itself.
    const glm::vec3 aim = aiEnemy->bulletEndPoint ? aiEnemy->bulletEndPoint->position() : from->position();
    pool->CreateBullet(3, from, aim, static_cast<float>(aiEnemy->enemyPropItem.atk), nullptr, 10.0f,
                       aiEnemy->explodeTime, second);
}

void AIFrameEvent::CreatGrenade() { Grenade(false); }
void AIFrameEvent::CreatGrenade2() { Grenade(true); }

void AIFrameEvent::ShowGrenade() {
    if (!aiEnemy) return;
    // Ends the walking throw that ThrowTimeIng began. ShowGrenade2 shows the grenade without
    // touching this flag.
    aiEnemy->moveAttackBool = false;
    aiEnemy->ShowGrenade(true);
}

void AIFrameEvent::ShowGrenade2() {
    if (aiEnemy) aiEnemy->ShowGrenade(true);
}

// The muzzle fire is requested for any kind; what follows depends on it. Boss2 passes half its
// attack to Boss2Atk on each event, while aiEnemy7 hurts the hero directly with the full value.
void AIFrameEvent::Atk() {
    if (!aiEnemy) return;
    aiEnemy->PlayBoss01Fire(true);
    const float atk = static_cast<float>(aiEnemy->enemyPropItem.atk);
    if (aiEnemy->kind() == Id::boss2) {
        index += 1;
        // The counter goes 1, then 2 and back to 0, so the second fire plays on events 2, 4, 6 and
        // so on.
        if (index >= 2) {
            index = 0;
            if (engine::ParticleSystem* fire = aiEnemy->atkFire2) {
                fire->gameObject().SetActive(true);
                fire->Play();
            }
        }
        // Halved as a float, so an attack of 5 gives 2.5 and not 2.
        aiEnemy->Boss2Atk(atk / 2.0f);
    }
    if (aiEnemy->kind() == Id::aiEnemy7) Hero(atk);
}

// The hit lands the moment the clip reaches the event; neither this handler nor PlayerHit tests
// distance or sight.
void AIFrameEvent::Boss1AttackFront() {
    if (aiEnemy) Hero(static_cast<float>(aiEnemy->enemyPropItem.atk));
}

void AIFrameEvent::PlayerHit() {
    if (aiEnemy) Hero(static_cast<float>(aiEnemy->enemyPropItem.atk));
}

// A muzzle effect only: it creates no bullet and does no damage.
void AIFrameEvent::AiAttack_Gun1() {
    if (!aiEnemy || !aiEnemy->bulletPoint) return;
    if (EfPool* effects = EfPool::instance())
        effects->CreateItem(21, aiEnemy->bulletPoint->position(), nullptr, 0, false);
}

void AIFrameEvent::Die() {
    if (aiEnemy) aiEnemy->Die();
}
