// SPDX-License-Identifier: MIT
#include <SDL.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/log/Log.h"

namespace {

using engine::InputSystem;
using engine::KeyCode;
using engine::SwipeDirection;
using engine::TouchPhase;

// Checks how SDL events and direct pointer, key and swipe calls become touches and key states that
// hold for one frame. Input arrives between frames, and world.Step turns it into the sample that
// the getters return, so tests feed events, step, then read. Mouse and Key build the SDL events.
// Direction keys and swipes go through the same touches, played out over several frames.
class InputSamplingTest : public ::testing::Test {
protected:
    engine::World world;
    InputSystem& input = world.Service<InputSystem>();

    SDL_Event Mouse(Uint32 type, int x, int y) {
        // SDL_Event is a union, so the coordinates must go into the member that belongs to the
        // type: motion for moves, button for presses and releases.
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // The repeat field stays zero, which makes this a fresh press; a test of held keys sets it
    // itself.
    SDL_Event Key(Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        return e;
    }
};

TEST_F(InputSamplingTest, MouseDragIsOneTouchWithPhasesAndDeltasInBottomUpPixels) {
    // The height is needed to turn SDL's top-down y into bottom-up pixels: 960 - 900 = 60.
    input.SetScreenSize({540, 960});
    input.HandleSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 900));  // near the bottom of the window
    world.Step();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(100, 60));
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(0, 0));

    // Two motion events between frames add up to one delta.
    input.HandleSdlEvent(Mouse(SDL_MOUSEMOTION, 110, 890));
    // From (100, 900) to (130, 880) is 30 to the right and 20 up, whatever the point in between.
    input.HandleSdlEvent(Mouse(SDL_MOUSEMOTION, 130, 880));
    world.Step();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(30, 20));  // upwards on screen is +y

    // No event since the last frame, but the button is still held, so the touch stays and reports
    // no movement.
    world.Step();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(0, 0));

    // The release has its own position, 10 pixels beyond the last motion, and that distance must
    // show up in the final delta.
    input.HandleSdlEvent(Mouse(SDL_MOUSEBUTTONUP, 140, 880));
    world.Step();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(10, 0));
    world.Step();
    EXPECT_EQ(input.touchCount(), 0);
    // Out of range reads are harmless.
    EXPECT_EQ(input.GetTouch(3).phase, TouchPhase::Canceled);
}

TEST_F(InputSamplingTest, PressAndReleaseBetweenTwoFramesIsNeverLost) {
    // 7 is the pointer's id, not its index: the touch is read at index 0 below.
    input.PointerDown(7, {10, 10});
    input.PointerUp(7);
    input.KeyDown(KeyCode::F3);
    input.KeyUp(KeyCode::F3);
    // A touch has one phase per frame, so the release has to wait for the next step. The key's
    // release is held back in the same way.
    world.Step();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::F3));
    world.Step();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(input.GetKeyDown(KeyCode::F3));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::F3));
    world.Step();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.GetKeyUp(KeyCode::F3));
}

TEST_F(InputSamplingTest, KeysFromSdlAreDownForOneFrameAndHeldUntilReleased) {
    input.HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_F11));
    SDL_Event repeat = Key(SDL_KEYDOWN, SDLK_F11);
    // SDL marks the presses it generates for a held key like this. They must not count as a new
    // press.
    repeat.key.repeat = 1;
    world.Step();
    EXPECT_TRUE(engine::Input::GetKeyDown(KeyCode::F11));
    input.HandleSdlEvent(repeat);
    world.Step();
    EXPECT_FALSE(engine::Input::GetKeyDown(KeyCode::F11));
    EXPECT_TRUE(engine::Input::GetKey(KeyCode::F11));
    // Both events fall into one frame: the release of one key must not hide the press of the
    // other.
    input.HandleSdlEvent(Key(SDL_KEYUP, SDLK_F11));
    input.HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    world.Step();
    EXPECT_FALSE(engine::Input::GetKey(KeyCode::F11));
    EXPECT_TRUE(engine::Input::GetKeyUp(KeyCode::F11));
    EXPECT_TRUE(engine::Input::backPressed());
}

// Each direction key makes one finger that moves in its direction for several frames.
struct SwipeKeyCase {
    SDL_Keycode sym;
    glm::vec2 direction;
};

// The base is already a Test, so only the parameter interface is added; TestWithParam would bring
// in a second Test base.
class SwipeKeyTest : public InputSamplingTest, public ::testing::WithParamInterface<SwipeKeyCase> {};

TEST_P(SwipeKeyTest, DirectionKeySwipesAsOneMovingTouch) {
    input.HandleSdlEvent(Key(SDL_KEYDOWN, GetParam().sym));
    // Released before the first step, so the swipe has to run to its end without the key being
    // held.
    input.HandleSdlEvent(Key(SDL_KEYUP, GetParam().sym));
    std::vector<TouchPhase> phases;
    glm::vec2 travelled{0.0f};
    // 12 frames must be more than kSwipeFrames + 2, or the loop would stop before the touch has
    // ended.
    for (int frame = 0; frame < 12; ++frame) {
        world.Step();
        ASSERT_LE(input.touchCount(), 1);
        if (input.touchCount() == 0) continue;
        const auto& t = input.GetTouch(0);
        phases.push_back(t.phase);
        travelled += t.deltaPosition;
        if (t.phase == TouchPhase::Moved) {
            // Every moving frame goes the same way, well past a small swipe threshold.
            EXPECT_GT(glm::dot(t.deltaPosition, GetParam().direction), 1.5f);
            // Swapping x and y of an axis direction gives the other axis, {0, 1} becomes {1, 0},
            // so an exact zero means no sideways drift.
            EXPECT_EQ(glm::dot(t.deltaPosition, glm::vec2(GetParam().direction.y, GetParam().direction.x)), 0.0f);
        }
    }
    // One frame for Began, kSwipeFrames that move, and one for Ended.
    ASSERT_EQ(phases.size(), static_cast<size_t>(InputSystem::kSwipeFrames + 2));
    EXPECT_EQ(phases.front(), TouchPhase::Began);
    EXPECT_EQ(phases.back(), TouchPhase::Ended);
    EXPECT_GT(glm::dot(travelled, GetParam().direction), 50.0f);
}

// Directions use bottom-up coordinates, so up is +y. Each arrow key is paired with the letter key
// that must do the same.
INSTANTIATE_TEST_SUITE_P(Keys, SwipeKeyTest,
                         ::testing::Values(SwipeKeyCase{SDLK_UP, {0, 1}}, SwipeKeyCase{SDLK_w, {0, 1}},
                                           SwipeKeyCase{SDLK_DOWN, {0, -1}}, SwipeKeyCase{SDLK_s, {0, -1}},
                                           SwipeKeyCase{SDLK_LEFT, {-1, 0}}, SwipeKeyCase{SDLK_a, {-1, 0}},
                                           SwipeKeyCase{SDLK_RIGHT, {1, 0}}, SwipeKeyCase{SDLK_d, {1, 0}}));

TEST_F(InputSamplingTest, GamepadDpadSwipesAndBIsBack) {
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    EXPECT_TRUE(input.HandleSdlEvent(pad));
    // The same event object is changed and sent again, so both presses fall into the first frame.
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_B;
    input.HandleSdlEvent(pad);
    world.Step();
    EXPECT_TRUE(input.backPressed());
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    // The first frame only puts the finger down; the leftward movement shows from the second one
    // on.
    world.Step();
    EXPECT_LT(input.GetTouch(0).deltaPosition.x, -1.5f);
    EXPECT_EQ(input.GetTouch(0).deltaPosition.y, 0.0f);
}

TEST_F(InputSamplingTest, BackToBackSwipesNeverOverlap) {
    input.Swipe(SwipeDirection::Left);
    input.Swipe(SwipeDirection::Right);
    int began = 0;
    // Room for two full swipes of kSwipeFrames + 2 frames each, and two frames to spare.
    for (int frame = 0; frame < 2 * (InputSystem::kSwipeFrames + 2) + 2; ++frame) {
        world.Step();
        ASSERT_LE(input.touchCount(), 1) << "frame " << frame;
        if (input.touchCount() == 1 && input.GetTouch(0).phase == TouchPhase::Began) ++began;
    }
    // A second swipe that was dropped or merged into the first would leave this at one.
    EXPECT_EQ(began, 2);
    EXPECT_TRUE(input.idle());
}

}  // namespace
