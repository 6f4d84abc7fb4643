// SPDX-License-Identifier: MIT
#include "run/PlayerControl.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundManager.h"
#include "core/App.h"
#include "core/AppData.h"
#include "enemies/EfItem.h"
#include "enemies/EfPool.h"
#include "enemies/EnemyPool.h"
#include "enemies/ItemObsPool.h"
#include "enemies/MyEnemyVision.h"
#include "enemies/Obstacles.h"
#include "enemies/ObstaclesBox.h"
#include "enemies/ObstaclesPool.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "run/BoardFraming.h"
#include "run/DatasInfo.h"
#include "run/LevelLayout.h"
#include "run/PathAgent.h"
#include "run/RunDlg.h"
#include "run/ScenesInfo.h"
#include "run/StepsCountDown.h"
#include "services/SDKControl.h"
#include "ui/UIManager.h"

namespace {

constexpr float kBoundaryStandOff = 0.75f;
constexpr float kMaxRay = 100.0f;

}  // namespace

void PlayerControl::HealthBar::SetShown(bool show) {
    shown = show;
    if (object) object->SetActive(show);
}

void PlayerControl::FillBar::SetShown(bool show) {
    shown = show;
    if (object) object->SetActive(show);
}

void PlayerControl::FillBar::SetFill(float fill) {
    fillAmount = fill;
    if (!object) return;
    glm::vec3 scale = object->transform().localScale();
    scale.x = std::clamp(fill, 0.0f, 1.0f);
    object->transform().SetLocalScale(scale);
}

PlayerControl::PlayerControl() {
    // The controller belongs to the game scene, not to the whole program.
    _isDestory = true;
}

void PlayerControl::Start() {
    Recovery();
    des = 10.0f;
    App* app = App::instance();
    if (app && app->longScreen) {
        if (mCamera) mCamera->fieldOfView = 68.0f;
        for (engine::GameObject* o : {uiPlayerCamera, teachCamera})
            if (o)
                if (auto* cam = o->GetComponent<engine::Camera>()) cam->fieldOfView = 68.0f;
    }
}

void PlayerControl::ShowHideObj(engine::GameObject* obj, bool show) {
    if (obj) obj->SetActive(show);
}

glm::vec3 PlayerControl::HeroPosition() const { return moveObj ? moveObj->transform().position() : glm::vec3(0.0f); }

int PlayerControl::LayerMask() const {
    const DatasInfo* datas = DatasInfo::instance();
    return datas ? datas->layerMask : DatasInfo::kRayLayers;
}

glm::vec3 PlayerControl::ExitPoint() {
    const ScenesInfo* scenes = ScenesInfo::instance();
    return scenes && scenes->endPoint ? scenes->endPoint->transform().position() : game::LevelBoard::kExit;
}

void PlayerControl::PlaySound(Enums::SoundId id) {
    lastSound_ = id;
    if (SoundManager* sm = SoundManager::instance()) sm->Play(id);
}

void PlayerControl::Init(bool _ATK_HIKE) {
    moveSpeed = startMoveSpeed;
    UiPlayerCameraDepth(8);
    invincibleToTime = 0;
    invincible = false;
    ShowHideObj(moveObj, true);
    stopBool = false;
    lv_Id = AppData::instance().lv_Id;

    ReturnBloodLossEffects();

    ShowHideObj(uiPlayerCamera, false);
    gameStart = false;
    if (myEnemyVision) {
        myEnemyVision->SetActive(false);
        myEnemyVision->SetActive(true);
        if (auto* cone = myEnemyVision->GetComponent<MyEnemyVision>()) cone->Init();
    }

    if (mCamera) {
        mCamera->transform().SetLocalPosition(mcV3);
        mCamera->transform().SetLocalRotation(mcQuStart);
    }
    // Whatever the last run left on the board goes back to its pool.
    if (auto* p = ObstaclesPool::instance()) p->RestoreAll();
    if (auto* p = EnemyPool::instance()) p->RestoreAll();
    if (auto* p = EfPool::instance()) p->RestoreAll();
    if (auto* p = ItemObsPool::instance()) p->RestoreAll();

    dieBool = gameResult = inputBool = moveBoolIng = false;
    des = 10.0f;
    timer = 0.0f;
    PlayAnim(Enums::AnimName::Idle, false);
    QuMoveObj(quStart);
    if (moveObj) moveObj->transform().SetLocalPosition({0, 0, 0});

    StartCoroutine(OutTime());

    testPlayerBool = false;
    gameOver = false;
    if (EnemyPool* enemies = EnemyPool::instance()) enemies->aiMoveBool = false;
    enpcHealthBar.SetShown(true);

    ShowPlayerObj();

    FrameBoard();
    if (mCamera) {
        mCamera->transform().SetPosition(startV3);
        mCamera->transform().SetEulerAngles(startQu);
    }
    ATK_HIKE = _ATK_HIKE;

    if (UIManager* ui = UIManager::instance()) ui->HideMoveTips();
    resultBool = false;
    ShowTail();
    if (aiPath) {
        aiPath->canMove = false;
        aiPath->Stop();
        aiPath->canSearch = true;
    }
    canSearchTime = 0;

    Hp();
    ShowHideObj(baohuzhao, false);
    CleraTrailRendererList();
}

void PlayerControl::FrameBoard() {
    if (!mCamera) return;
    // The part of the screen below the HUD's top band; the whole of it without a HUD.
    float freeTop = 1.0f;
    if (RunDlg* dlg = RunDlg::instance()) freeTop = dlg->BoardTop();
    startV3 = game::BoardFraming::CameraPosition(startQu.x, mCamera->fieldOfView, mCamera->aspect(), 0.0f, freeTop);
}

engine::Routine PlayerControl::OutTime() {
    co_await engine::WaitForSeconds{0.1f};
    if (ScenesInfo* scenes = ScenesInfo::instance()) scenes->OutTime();
}

void PlayerControl::PlayAnim(Enums::AnimName _animName, bool nowPlay) {
    if (!playerAnim) return;
    const std::string name(game::EnumName(_animName));
    if (nowPlay)
        playerAnim->Play(name, 0, 0.0f);
    else
        playerAnim->Play(name);
}

void PlayerControl::QuMoveObj(const glm::quat& qu) {
    if (moveObj) moveObj->transform().SetLocalRotation(qu);
}

void PlayerControl::UiPlayerCameraDepth(float _depth) {
    if (!uiPlayerCamera) return;
    if (auto* cam = uiPlayerCamera->GetComponent<engine::Camera>()) cam->depth = _depth;
}

void PlayerControl::mCameraMove(std::function<void()> _act, Enums::CameraState /*_cameraState*/) {
    mEndV3 = startV3;
    mEndQu = startQu;
    if (!mCamera) {
        if (_act) _act();
        return;
    }
    engine::RotateTo(mCamera->transform(), mEndQu, 0.1f);
    engine::Ref<PlayerControl> self(this);
    engine::MoveTo(mCamera->transform(), mEndV3, 0.1f).OnComplete([self, act = std::move(_act)] {
        // The board may have been framed anew while the camera moved (a boss bar came up).
        if (PlayerControl* hero = self.Get(); hero && hero->mCamera)
            hero->mCamera->transform().SetPosition(hero->startV3);
        if (act) act();
    });
}

void PlayerControl::ReturnBloodLossEffects() {
    efItemList.clear();
    if (bloodLossParent) {
        engine::Transform& p = bloodLossParent->transform();
        for (int i = 0; i < p.childCount(); ++i)
            if (p.GetChild(i)->gameObject().GetComponent<EfItem>()) efItemList.push_back(&p.GetChild(i)->gameObject());
    }
    HideEfItemList();
}

void PlayerControl::HideEfItemList() {
    for (engine::GameObject* item : efItemList)
        if (EfItem* effect = item ? item->GetComponent<EfItem>() : nullptr) effect->End();
    efItemList = {};
}

void PlayerControl::CleraTrailRendererList() {
    for (engine::TrailRenderer* trail : trailRendererList)
        if (trail) trail->Clear();
}

void PlayerControl::Update() {
    const glm::vec3 hero = HeroPosition();
    if (hpPoint2) hpPoint2->transform().SetPosition(hero);
    if (MCPoint0 && moveObj) MCPoint0->transform().SetLocalPosition(moveObj->transform().localPosition());

    const SDKControl* sdk = SDKControl::sInstance();
    const bool video = sdk && sdk->videoAdPlayingBool;
    if (gameStart && !dieBool && !gameOver && !stopBool && !video) InputManager();

    if (dieBool && playerAnim && playerAnim->GetCurrentClipName(0) == "Walk") PlayAnim(Enums::AnimName::Die, true);

    if (aiPath && aiPath->canMove) {
        aiPath->destination = ExitPoint();
        canSearchTime += 1;
        if (canSearchTime >= 10) aiPath->canSearch = false;
        endPointDes = glm::distance(hero, aiPath->destination);
        if (endPointDes <= 0.2f) {
            ShowHideObj(moveObj, false);
            aiPath->canMove = false;
            if (ScenesInfo* scenes = ScenesInfo::instance()) scenes->LoadIngAnimBack1();
        }
    }
}

void PlayerControl::LateUpdate() {
    if (gameStart && !dieBool && !stopBool) {
        MoveIng();
        InvincibleIng();
    }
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
