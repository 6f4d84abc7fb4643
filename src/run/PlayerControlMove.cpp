// SPDX-License-Identifier: MIT
// The hero controller's movement: reading swipes, the slide to the next obstacle or the
// board's edge and what its end announces, and the walk out through the gate after a win.
#include <cmath>

#include "audio/SoundManager.h"
#include "config/DatasInfo.h"
#include "enemies/Obstacles.h"
#include "enemies/ObstaclesBox.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "run/LevelLayout.h"
#include "run/PathAgent.h"
#include "run/PlayerControl.h"
#include "run/RunDlg.h"
#include "run/ScenesInfo.h"
#include "run/StepsCountDown.h"
#include "ui/UIManager.h"

namespace {

constexpr float kBoundaryStandOff = 0.75f;
constexpr float kMaxRay = 100.0f;

}  // namespace

int PlayerControl::LayerMask() const { return DatasInfo::Current().layerMask; }

glm::vec3 PlayerControl::ExitPoint() {
    const ScenesInfo* scenes = ScenesInfo::instance();
    return scenes && scenes->endPoint ? scenes->endPoint->transform().position() : game::LevelBoard::kExit;
}

void PlayerControl::PlaySound(Enums::SoundId id) {
    lastSound_ = id;
    if (SoundManager* sm = SoundManager::instance()) sm->Play(id);
}

void PlayerControl::InputManager() {
    if (engine::Input::touchCount() != 1) return;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) {
        flickMove = glm::vec2(0.0f);
        flickSwiped = false;
        return;
    }
    flickMove += touch.deltaPosition;
    if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
        // A flick lifted before any sample chose a way. A strike's slow motion still
        // swallows it, as it swallows the samples.
        const bool flick = !flickSwiped && !moveBoolIng && touch.phase == engine::TouchPhase::Ended &&
                           engine::Time::timeScale() >= 1.0f;
        const int way = flick ? SwipeDirectionOf(flickMove) : -1;
        flickMove = glm::vec2(0.0f);
        flickSwiped = false;
        if (way < 0) return;
        obstacles = nullptr;
        timer = 0.0f;
        moveDirection = way;
        inputBool = true;
        RaycastHit();
        inputBool = false;
        return;
    }
    if (moveBoolIng || touch.phase != engine::TouchPhase::Moved) return;
    if (UIManager* ui = UIManager::instance()) ui->HideMoveTips();
    timer += engine::Time::deltaTime();
    if (timer < offsetTime) return;

    obstacles = nullptr;
    timer = 0.0f;
    const float dx = touch.deltaPosition.x, dy = touch.deltaPosition.y;
    touchDeltaPosition = {dx, dy, 0.0f};
    drag_X = dx;
    drag_Y = dy;
    if (const int way = SwipeDirectionOf({dx, dy}); way >= 0) {
        moveDirection = way;
        inputBool = true;
        flickSwiped = true;
    }
    drag_X = drag_Y = 0.0f;
    RaycastHit();
    inputBool = false;
}

int PlayerControl::SwipeDirectionOf(glm::vec2 delta) const {
    if (std::abs(delta.x) > std::abs(delta.y)) {
        if (delta.x < -sensitivity) return 0;
        if (delta.x > sensitivity) return 1;
    } else if (std::abs(delta.x) < std::abs(delta.y)) {
        if (delta.y < -sensitivity) return 3;
        if (delta.y > sensitivity) return 2;
    }
    return -1;
}

void PlayerControl::RaycastHit() {
    if (!rayPoint || moveDirection < 0 || moveDirection > 3) return;
    engine::Physics::SyncTransforms();
    engine::RaycastHit hit;
    const glm::vec3 dir = direction[static_cast<size_t>(moveDirection)];
    if (!engine::Physics::Raycast(rayPoint->transform().position(), dir, kMaxRay, LayerMask(), hit)) return;
    const glm::vec3 hero = HeroPosition();
    // Measured on the floor: the ray runs at waist height, and a face a cell's gap away
    // must read as "already against it", not start a slide that goes nowhere.
    des = glm::distance(glm::vec2(hero.x, hero.z), glm::vec2(hit.point.x, hit.point.z));
    if (des < 1.0f) return;
    engine::GameObject* other = hit.gameObject();
    if (!other) return;
    const ObstaclesBox* box = other->GetComponent<ObstaclesBox>();
    if (box) desObst = box->desObst;

    auto endFrom = [&](const glm::vec3& at, float standOff) {
        switch (moveDirection) {
            case 0: endPoint = {at.x + standOff, 0.0f, hero.z}; break;
            case 1: endPoint = {at.x - standOff, 0.0f, hero.z}; break;
            case 2: endPoint = {hero.x, 0.0f, at.z - standOff}; break;
            default: endPoint = {hero.x, 0.0f, at.z + standOff}; break;
        }
    };
    if (other->CompareTag(game::EnumName(Enums::Obst::Obstacle))) {
        // Only the kinds that show a push remember the hit for the slide's end.
        if (box && box->obstacles && box->obstacles->HasImpact()) obstacles = other;
        endFrom(hit.point, desObst);
    } else if (other->CompareTag(game::EnumName(Enums::Obst::Boundary))) {
        endFrom(other->transform().position(), kBoundaryStandOff);
    }
    // A slide that would end where the hero stands is no move.
    if (glm::distance(glm::vec2(endPoint.x, endPoint.z), glm::vec2(hero.x, hero.z)) < 0.1f) return;

    switch (moveDirection) {
        case 0:
            PlaySound(Enums::SoundId::MoveRight);
            QuMoveObj(quRight);
            break;
        case 1:
            PlaySound(Enums::SoundId::MoveLeft);
            QuMoveObj(quLeft);
            break;
        case 2:
            QuMoveObj(quStart);
            PlaySound(des <= 5.0f ? Enums::SoundId::MoveUp1 : Enums::SoundId::MoveUp2);
            break;
        default:
            QuMoveObj(quDown);
            PlaySound(des <= 5.0f ? Enums::SoundId::MoveDown1 : Enums::SoundId::MoveDown2);
            break;
    }
    if (playerAnim) playerAnim->SetBool("Idle", false);
    PlayAnim(Enums::AnimName::Walk, false);
    moveBoolIng = true;
    if (ScenesInfo* scenes = ScenesInfo::instance()) scenes->killContinuity = 0;
}

void PlayerControl::MoveIng() {
    if (!moveBoolIng || !moveObj) {
        if (attackHit) attackHit->SetEnabled(false);
        return;
    }
    if (attackHit) attackHit->SetEnabled(true);
    moveSpeed += addMoveSpeed;
    engine::Transform& t = moveObj->transform();
    const glm::vec3 pos = t.position();
    const glm::vec3 d = endPoint - pos;
    const float len = glm::length(d);
    const float step = moveSpeed * engine::Time::deltaTime();
    t.SetPosition(len <= step ? endPoint : pos + d / len * step);

    if (glm::distance(t.position(), endPoint) >= 0.1f) return;
    // Land on the end point itself, so every slide of a level ends on the same spots.
    t.SetPosition(endPoint);
    moveSpeed = startMoveSpeed;
    // A swing that ends after the slide goes back to standing, not to sliding.
    if (playerAnim) playerAnim->SetBool("Idle", true);
    PlayAnim(Enums::AnimName::Walk_end, false);
    TestGameOver();
    moveBoolIng = false;

    ScenesInfo* scenes = ScenesInfo::instance();
    RunDlg* hud = RunDlg::instance();
    switch (scenes ? scenes->killContinuity : 0) {
        case 2:
            PlaySound(Enums::SoundId::DOUBLE_KILL);
            if (hud) hud->ShowKillAnim(0);
            break;
        case 3:
            PlaySound(Enums::SoundId::TRIPLE_KILL);
            if (hud) hud->ShowKillAnim(1);
            break;
        case 4:
            PlaySound(Enums::SoundId::MEGA_KILL);
            if (hud) hud->ShowKillAnim(2);
            break;
        default: break;
    }
    if (scenes) scenes->killContinuity = 0;
    if (const ObstaclesBox* box = obstacles ? obstacles->GetComponent<ObstaclesBox>() : nullptr; box && box->obstacles)
        box->obstacles->PlayHuaPanAnim(moveDirection);
    obstacles = nullptr;
    testPlayerBool = false;
    if (scenes && scenes->gameType == Enums::GameType::steps && hud && hud->stepsCountDown)
        hud->stepsCountDown->ReduceSteps();
}

void PlayerControl::WalkOut() {
    aiPath->destination = ExitPoint();
    // The route is planned over the first ten frames; then the agent keeps to it.
    canSearchTime += 1;
    if (canSearchTime >= 10) aiPath->canSearch = false;
    endPointDes = glm::distance(HeroPosition(), aiPath->destination);
    if (endPointDes > 0.2f) return;
    ShowHideObj(moveObj, false);
    aiPath->canMove = false;
    if (ScenesInfo* scenes = ScenesInfo::instance()) scenes->LoadIngAnimBack1();
}
