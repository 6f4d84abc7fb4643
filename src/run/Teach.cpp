// SPDX-License-Identifier: MIT
#include "run/Teach.h"

#include <cmath>

#include "core/AppData.h"
#include "enemies/EnemyPool.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuild.h"
#include "run/PlayerControl.h"
#include "run/RunCountDown.h"
#include "run/RunDlg.h"
#include "ui/RunScreenKit.h"
#include "ui/UIManager.h"

namespace {

// Builds the tutorial panel's widgets and runs them while the panel is up. Attach wires the
// component, OnEnable resets it for the current stage at each show, and Update then reads touches
// in stage 1, moves the hint and lets autoplay act. Close and ClickBtn are the two ways out; both
// hide the panel and set the hero's gameStart. The stage is read afresh from AppData, while the
// autoplay flag is a single static shared by all panels, so it can be set before one exists.
bool& AutoplayFlag() {
    static bool on = false;
    return on;
}

int Stage() { return AppData::instance().teaching; }

}  // namespace

// The returned views point at string literals, so they stay valid however long the caller keeps
// them.
std::string_view Teach::Instruction(int level, bool english) {
    switch (level) {
        case 1:
            return english ? "Touch swipe screen           Auto attack near the enemy"
                           : "滑屏移动              靠近目标自动攻击";
        case 2: return english ? "Entering the enemy's redzone will be attacked" : "角色靠近敌人检测区域会受伤";
        case 3: return english ? "Kill the enemy within time" : "击杀敌人同时，注意剩余时间";
        default: return {};
    }
}

void Teach::SetAutoplay(bool autoplay) { AutoplayFlag() = autoplay; }
bool Teach::autoplay() { return AutoplayFlag(); }

Teach& Teach::Attach(engine::GameObject& panel) {
    if (Teach* existing = panel.GetComponent<Teach>()) return *existing;
    engine::World& world = panel.world();
    engine::Transform* root = &panel.transform();
    engine::Text& text = game::MakeText(root, "TeachText", "", 30, {600, 110}, {0, 20});

    // The swipe-up hint: a fingertip that rises over the panel again and again.
    engine::Image& hint = engine::CreateImage(world, "TeachAnim", root, "circle", {70, 70}, {0, 140});
    hint.SetColor(glm::vec4(1.0f, 1.0f, 1.0f, 0.85f));

    engine::Image& close = engine::CreateImage(world, std::string(kCloseBtnName), root, "icon_close", {72, 72});
    game::Anchor(close.gameObject(), {1.0f, 1.0f}, {-20, -20});
    auto& button = close.gameObject().AddComponent<engine::Button>();

    // The component goes on while the panel is hidden, so its first OnEnable is the first show.
    const bool wasActive = panel.activeSelf();
    panel.SetActive(false);
    Teach& teach = panel.AddComponent<Teach>();
    // These fields are filled while the panel is inactive, because OnEnable uses them as soon as
    // it is shown.
    teach.teachText = &text;
    teach.teachAnim = &hint.gameObject();
    teach.closeBtn = &close.gameObject();
    teach.hintHome_ = hint.GetComponent<engine::RectTransform>()->anchoredPosition();
    // The listener holds a Ref and checks it on each click, so a click after the component is gone
    // does nothing.
    engine::Ref<Teach> self(&teach);
    button.AddListener([self](engine::GameObject&) {
        if (Teach* t = self.Get()) t->ClickBtn();
    });
    panel.SetActive(wasActive);
    return teach;
}

// Each show starts from the same state. The button is turned on first and off again for stage 1,
// where only the up swipe closes the panel.
void Teach::OnEnable() {
    game::SetShown(closeBtn, true);
    game::SetShown(teachAnim, false);
    const int level = Stage();
    if (level == 1) {
        game::SetShown(closeBtn, false);
        game::SetShown(teachAnim, true);
    }
    str = std::string(Instruction(level, game::IsEnglish()));
    game::SetText(teachText, str);
    timer = 0.0f;
    shownFrames_ = 0;
    hintPhase_ = 0.0f;
}

void Teach::Update() {
    if (Stage() == 1) InputManager();
    AnimateHint();
    if (autoplay()) Autoplay();
}

// Samples a one-finger drag at most once per offsetTime. The timer grows only on frames where the
// touch moved: at 0.02 s a frame, the third such frame reaches 0.06, passes 0.05 and is judged.
// The decision uses that frame's delta alone, not the sum since the last sample.
void Teach::InputManager() {
    if (engine::Input::touchCount() != 1) return;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    if (touch.phase != engine::TouchPhase::Moved) return;
    if (UIManager* ui = UIManager::instance()) ui->HideMoveTips();
    timer += engine::Time::deltaTime();
    if (timer < offsetTime) return;
    timer = 0.0f;
    const float dx = touch.deltaPosition.x, dy = touch.deltaPosition.y;
    touchDeltaPosition = {dx, dy, 0.0f};
    drag_X = dx;
    drag_Y = dy;
    inputBool = false;
    bool up = false;
    // The larger axis wins, and equal deltas match neither branch. With sensitivity 0.5, dx 0.2
    // and dy 0.6 count as up and close the panel; dy -0.6 sets inputBool but leaves it open.
    if (std::abs(dx) > std::abs(dy)) {
        inputBool = std::abs(dx) > sensitivity;
    } else if (std::abs(dx) < std::abs(dy)) {
        inputBool = std::abs(dy) > sensitivity;
        up = dy > sensitivity;
    }
    drag_X = drag_Y = 0.0f;
    if (up) Close();
}

// Direction 2 is up. The direction and gameStart are set before RaycastHit, which comes last, once
// the panel is hidden. Without a run dialog the panel hides itself.
void Teach::Close() {
    PlayerControl* hero = PlayerControl::instance();
    if (hero) {
        hero->moveDirection = 2;
        hero->gameStart = true;
    }
    if (RunDlg* run = RunDlg::instance())
        run->ShowTeach(false);
    else
        gameObject().SetActive(false);
    if (hero) hero->RaycastHit();
}

void Teach::ClickBtn() {
    if (UIManager* ui = UIManager::instance()) ui->HideMoveTips();
    if (RunDlg* run = RunDlg::instance())
        run->ShowTeach(false);
    else
        gameObject().SetActive(false);
    if (PlayerControl* hero = PlayerControl::instance()) hero->gameStart = true;
    // Stage 3 is the timed lesson, so the countdown and the enemies' movement are switched on only
    // when its instruction is dismissed.
    if (Stage() == 3) {
        if (RunDlg* hud = RunDlg::instance(); hud && hud->runCountDown) hud->runCountDown->goTimeBool = true;
        if (EnemyPool* pool = EnemyPool::instance()) pool->aiMoveBool = true;
    }
}

void Teach::Autoplay() {
    // Testing for equality after the increment makes autoplay act once per show, on the 40th
    // update; OnEnable resets the count.
    if (++shownFrames_ != kAutoplayReadFrames) return;
    auto& input = world().Service<engine::InputSystem>();
    if (Stage() == 1)
        input.Swipe(engine::SwipeDirection::Up);
    else if (!input.Tap(kCloseBtnName))
        ClickBtn();  // no interface to tap through (a bare test scene)
}

void Teach::AnimateHint() {
    if (!teachAnim || !teachAnim->activeSelf()) return;
    auto* rect = teachAnim->GetComponent<engine::RectTransform>();
    if (!rect) return;
    // Real time, so the hint keeps moving under a slowed clock.
    hintPhase_ = std::fmod(hintPhase_ + engine::Time::unscaledDeltaTime() / 1.2f, 1.0f);
    rect->SetAnchoredPosition(hintHome_ + glm::vec2(0.0f, 90.0f * hintPhase_));
}
