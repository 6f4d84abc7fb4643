// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/scene/Behaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The tutorial panel inside the run HUD: the instruction of the tutorial level being
// played, the swipe-up hint of level 1 (closed by an up swipe, which also starts the
// hero's first slide) and the close button of levels 2 and 3. Built once onto the HUD's
// panel slot (Attach) and shown and hidden by RunDlg::ShowTeach for the life of the HUD.
//
// With autoplay set, the panel plays its own part through the real input once it has been
// read for a moment: an injected up swipe in level 1, a tap on the close button otherwise,
// so the bot, which only swipes during live play, can pass the tutorial.
class Teach : public engine::Behaviour {
public:
    engine::Text* teachText = nullptr;
    engine::GameObject* teachAnim = nullptr;
    std::string str;
    engine::GameObject* closeBtn = nullptr;
    bool inputBool = false;
    float timer = 0.0f;
    float offsetTime = 0.05f;
    float sensitivity = 0.5f;
    glm::vec2 firstV2{0.0f}, secondV2{0.0f};
    float drag_X = 0.0f;
    float drag_Y = 0.0f;
    glm::vec3 touchDeltaPosition{0.0f};

    // The close button's object name (the input system taps buttons by name).
    static constexpr std::string_view kCloseBtnName = "TeachCloseBtn";
    // Frames the panel stays up before autoplay acts, as a reader would take.
    static constexpr int kAutoplayReadFrames = 40;

    // The instruction of tutorial level `level` (1 to 3) in English or Chinese; empty for
    // any other level.
    static std::string_view Instruction(int level, bool english);

    // Fills the HUD's panel slot `panel` with the text, the hint and the close button and
    // adds the panel's component; a panel that already has one keeps it.
    static Teach& Attach(engine::GameObject& panel);

    static void SetAutoplay(bool autoplay);
    static bool autoplay();

    void InputManager();
    void Close();
    void ClickBtn();

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Autoplay();
    void AnimateHint();

    int shownFrames_ = 0;
    float hintPhase_ = 0.0f;
    glm::vec2 hintHome_{0.0f};
};
