// SPDX-License-Identifier: MIT
// The hero controller's reset at the start of a run, its frame and its camera.
#include "run/PlayerControl.h"

#include <algorithm>

#include "core/App.h"
#include "core/AppData.h"
#include "enemies/EfItem.h"
#include "enemies/EfPool.h"
#include "enemies/EnemyPool.h"
#include "enemies/ItemObsPool.h"
#include "enemies/MyEnemyVision.h"
#include "enemies/ObstaclesPool.h"
#include "platform/anim/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "run/BoardFraming.h"
#include "run/PathAgent.h"
#include "run/RunDlg.h"
#include "run/ScenesInfo.h"
#include "services/SDKControl.h"
#include "ui/UIManager.h"

// Readies the hero for a run and then drives its frames. Init returns the last run's objects to
// their pools, stands the hero at the start, works out the camera's place with FrameBoard and then
// has TakeRunPose put the camera there, so the order of those calls matters. During play, Update
// reads the finger and follows the walk out, while LateUpdate advances the slide and the
// invincibility. The flags gameStart, dieBool and stopBool hold back both the input and the slide.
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
    // Only the x scale follows the fill, so the bar keeps its thickness. fillAmount keeps the
    // value as given: a fill of 1.4 is stored as 1.4 and drawn at full length.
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
        // FrameBoard works from this angle, so a change to it reaches startV3 only at the next
        // framing.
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

void PlayerControl::Init(bool _ATK_HIKE) {
    // A slide raises moveSpeed frame by frame, so each run has to begin from the starting speed
    // again.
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

    // Back to the rest pose recorded when the hero was built. TakeRunPose replaces it with the run
    // pose further down.
    if (mCamera) {
        mCamera->transform().SetLocalPosition(mcV3);
        mCamera->transform().SetLocalRotation(mcQuStart);
    }
    // Whatever the last run left on the board goes back to its pool.
    if (auto* p = ObstaclesPool::instance()) p->RestoreAll();
    if (auto* p = EnemyPool::instance()) p->RestoreAll();
    if (auto* p = EfPool::instance()) p->RestoreAll();
    if (auto* p = ItemObsPool::instance()) p->RestoreAll();

    StandAtStart();
    // The routine waits 0.1 seconds before it calls ScenesInfo, so the rest of this reset is done
    // by then.
    StartCoroutine(OutTime());

    ShowPlayerObj();

    // Must come before TakeRunPose, which places the camera at the startV3 computed here.
    FrameBoard();
    ATK_HIKE = _ATK_HIKE;
    if (UIManager* ui = UIManager::instance()) ui->HideMoveTips();
    TakeRunPose();
    canSearchTime = 0;

    Hp();
    ShowHideObj(baohuzhao, false);
    // Cleared after the hero has jumped to the start, or a trail could stretch across the board
    // from where the last run ended.
    CleraTrailRendererList();
}

void PlayerControl::FrameBoard() {
    if (!mCamera) return;
    // The part of the screen below the HUD's top band; the whole of it without a HUD.
    float freeTop = 1.0f;
    if (RunDlg* dlg = RunDlg::instance()) freeTop = dlg->BoardTop();
    startV3 = game::BoardFraming::CameraPosition(startQu.x, mCamera->fieldOfView, mCamera->aspect(), 0.0f, freeTop);
}

void PlayerControl::StandAtStart() {
    dieBool = gameResult = inputBool = moveBoolIng = false;
    des = 10.0f;
    timer = 0.0f;
    PlayAnim(Enums::AnimName::Idle, false);
    QuMoveObj(quStart);
    // Zero is the place of the hero's root object, which itself does not move during a run.
    if (moveObj) moveObj->transform().SetLocalPosition({0, 0, 0});
    testPlayerBool = false;
    gameOver = false;
    if (EnemyPool* enemies = EnemyPool::instance()) enemies->aiMoveBool = false;
    enpcHealthBar.SetShown(true);
}

void PlayerControl::TakeRunPose() {
    if (mCamera) {
        mCamera->transform().SetPosition(startV3);
        mCamera->transform().SetEulerAngles(startQu);
    }
    resultBool = false;
    ShowTail();
    // With the path cleared and searching on, the agent plans anew in its first Update after
    // canMove is set, instead of following the last run's route.
    if (aiPath) {
        aiPath->canMove = false;
        aiPath->Stop();
        aiPath->canSearch = true;
    }
}

engine::Routine PlayerControl::OutTime() {
    co_await engine::WaitForSeconds{0.1f};
    if (ScenesInfo* scenes = ScenesInfo::instance()) scenes->OutTime();
}

void PlayerControl::PlayAnim(Enums::AnimName _animName, bool nowPlay) {
    if (!playerAnim) return;
    // The state's name is taken from the enumerator, so the enum and the animator controller have
    // to agree on their names.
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
        // Without a camera there is nothing to wait for, but the caller's next step still has to
        // run.
        if (_act) _act();
        return;
    }
    engine::RotateTo(mCamera->transform(), mEndQu, 0.1f);
    // The hero may be gone before the tween ends, so the callback goes through a Ref. The action
    // runs in either case.
    engine::Ref<PlayerControl> self(this);
    engine::MoveTo(mCamera->transform(), mEndV3, 0.1f).OnComplete([self, act = std::move(_act)] {
        // The board may have been framed anew while the camera moved (a boss bar came up).
        if (PlayerControl* hero = self.Get(); hero && hero->mCamera)
            hero->mCamera->transform().SetPosition(hero->startV3);
        if (act) act();
    });
}

void PlayerControl::ReturnBloodLossEffects() {
    // The effects are gathered before any is ended, since ending one may take it off this parent
    // and shift the child indices during the loop.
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
    // The health anchor hangs beside the moving body, not under it, so it is carried along here
    // and does not turn with the hero.
    if (hpPoint2) hpPoint2->transform().SetPosition(hero);
    if (MCPoint0 && moveObj) MCPoint0->transform().SetLocalPosition(moveObj->transform().localPosition());

    const SDKControl* sdk = SDKControl::sInstance();
    const bool video = sdk && sdk->videoAdPlayingBool;
    if (gameStart && !dieBool && !gameOver && !stopBool && !video) InputManager();

    // Catches a death during the walk animation. Once Die plays, the clip is no longer "Walk", so
    // it is not restarted every frame.
    if (dieBool && playerAnim && playerAnim->GetCurrentClipName(0) == "Walk") PlayAnim(Enums::AnimName::Die, true);

    if (aiPath && aiPath->canMove) WalkOut();
}

void PlayerControl::LateUpdate() {
    // gameOver is not tested here, unlike for the input: a slide under way when the last target
    // falls can still finish.
    if (gameStart && !dieBool && !stopBool) {
        MoveIng();
        InvincibleIng();
    }
}
