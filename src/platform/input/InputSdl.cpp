// SPDX-License-Identifier: MIT
// The SDL side of InputSystem: window events turned into fingers, keys and swipes.
#include <SDL.h>

#include <algorithm>

#include "platform/input/InputSystem.h"

namespace engine {
namespace {

// Feeds SDL events into the same pointer, key and swipe calls that tests and scripts use, so
// window input takes effect at the next sample. HandleSdlEvent is the entry: it converts positions
// to bottom-left pixels, swaps SDL finger ids for small engine ids, and maps keys through
// KeyFromSdl, which gives None for a key the engine does not know. Pads are opened and closed from
// the same event stream once SDL's controller subsystem is running, and the destructor closes
// those that remain.
KeyCode KeyFromSdl(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_w: return KeyCode::W;
        case SDLK_a: return KeyCode::A;
        case SDLK_s: return KeyCode::S;
        case SDLK_d: return KeyCode::D;
        case SDLK_p: return KeyCode::P;
        case SDLK_r: return KeyCode::R;
        default: break;
    }
    // Function keys are mapped by offset, so KeyCode must keep F1 to F12 together and in order:
    // SDLK_F3 is 2 past SDLK_F1 and gives F1 + 2, which is F3.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + static_cast<int>(key - SDLK_F1));
    return KeyCode::None;
}

}  // namespace

// The phase handler captures this object, so it is removed first. Pads are closed while their
// subsystem still runs.
InputSystem::~InputSystem() {
    world_.RemovePhaseHandler(phaseHandler_);
    for (SDL_GameController* pad : controllers_) SDL_GameControllerClose(pad);
    if (gamepadsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The flag is set only after SDL succeeds, so a failed call can be tried again. A repeated call
// starts nothing, which keeps one start matched to the destructor's one quit.
bool InputSystem::EnableGamepads() {
    if (gamepadsStarted_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
    // Pads already plugged in arrive as device-added events on the next pump.
    gamepadsStarted_ = true;
    return true;
}

glm::vec2 InputSystem::WindowToScreen(unsigned windowId, int x, int y) {
    // Mouse coordinates are window points from the top; the game reads drawable pixels
    // from the bottom, which differ on high-DPI screens.
    float scaleX = 1.0f, scaleY = 1.0f;
    // With an unknown window or a zero size, the scale stays 1 and the current screen height
    // serves for the flip.
    float height = screenSize_.y;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int w = 0, h = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_GL_GetDrawableSize(window, &pw, &ph);
        if (w > 0 && h > 0 && pw > 0 && ph > 0) {
            scaleX = static_cast<float>(pw) / static_cast<float>(w);
            scaleY = static_cast<float>(ph) / static_cast<float>(h);
            height = static_cast<float>(ph);
        }
    }
    // A 400x800 window drawn at 800x1600 has scale 2, so a click at (100, 200) becomes (200, 1600
    // - 400) = (200, 1200).
    return {static_cast<float>(x) * scaleX, height - static_cast<float>(y) * scaleY};
}

int InputSystem::FingerFromSdl(long long touchId, long long sdlFinger, bool create) {
    const auto key = std::make_pair(touchId, sdlFinger);
    if (auto it = sdlFingers_.find(key); it != sdlFingers_.end()) return it->second;
    // A move or lift with no recorded press gets -1, and HandleSdlEvent drops it.
    if (!create) return -1;
    const int id = nextSdlFinger_++;
    // Ids run from 1 to 999 and then restart at 1, apart from the mouse finger 0 and the synthetic
    // fingers from 1000 up.
    if (nextSdlFinger_ >= kSyntheticFinger) nextSdlFinger_ = 1;
    sdlFingers_[key] = id;
    return id;
}

bool InputSystem::HandleSdlEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touch screens also send mouse events; the finger events already count.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                PointerDown(kMouseFinger, WindowToScreen(e.button.windowID, e.button.x, e.button.y));
            else
                PointerUp(kMouseFinger, WindowToScreen(e.button.windowID, e.button.x, e.button.y));
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            mousePosition_ = WindowToScreen(e.motion.windowID, e.motion.x, e.motion.y);
            PointerMove(kMouseFinger, mousePosition_);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions measured from the top left: (0.25, 0.25) on
            // a 540x960 screen is (135, 720).
            const glm::vec2 at{e.tfinger.x * screenSize_.x, (1.0f - e.tfinger.y) * screenSize_.y};
            const int finger = FingerFromSdl(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (finger < 0) return true;
            if (e.type == SDL_FINGERDOWN) {
                PointerDown(finger, at);
            } else if (e.type == SDL_FINGERMOTION) {
                PointerMove(finger, at);
            } else {
                PointerUp(finger, at);
                // Forgetting the pair gives the next press a new id. If SDL reuses its finger id
                // before the next sample, that press becomes a contact of its own instead of
                // cancelling the pending lift in PointerDown.
                sdlFingers_.erase(std::pair<long long, long long>(e.tfinger.touchId, e.tfinger.fingerId));
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is swallowed before the key is mapped, so it counts as input even for a
            // key the engine does not know.
            if (e.key.repeat) return true;
            const KeyCode key = KeyFromSdl(e.key.keysym.sym);
            if (key == KeyCode::None) return false;
            if (e.type == SDL_KEYDOWN)
                KeyDown(key);
            else
                KeyUp(key);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device "which" is a device index, but for a removed one it is a
            // joystick instance id, so removal compares it with each open pad.
            if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_IsGameController(e.cdevice.which)) {
                if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) controllers_.push_back(pad);
            }
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            std::erase_if(controllers_, [&](SDL_GameController* pad) {
                SDL_Joystick* stick = SDL_GameControllerGetJoystick(pad);
                if (!stick || SDL_JoystickInstanceID(stick) != e.cdevice.which) return false;
                SDL_GameControllerClose(pad);
                return true;
            });
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_DPAD_UP:
                    // A swipe is a whole gesture, so only the press starts one; the release is
                    // still reported as input.
                    if (down) Swipe(SwipeDirection::Up);
                    return true;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                    if (down) Swipe(SwipeDirection::Down);
                    return true;
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                    if (down) Swipe(SwipeDirection::Left);
                    return true;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                    if (down) Swipe(SwipeDirection::Right);
                    return true;
                case SDL_CONTROLLER_BUTTON_B:
                case SDL_CONTROLLER_BUTTON_BACK: down ? KeyDown(KeyCode::Escape) : KeyUp(KeyCode::Escape); return true;
                case SDL_CONTROLLER_BUTTON_A: down ? KeyDown(KeyCode::Return) : KeyUp(KeyCode::Return); return true;
                default: return false;
            }
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                if (SDL_Window* window = SDL_GetWindowFromID(e.window.windowID)) {
                    int pw = 0, ph = 0;
                    SDL_GL_GetDrawableSize(window, &pw, &ph);
                    SetScreenSize({static_cast<float>(pw), static_cast<float>(ph)});
                }
            }
            return false;
        default: return false;
    }
}

}  // namespace engine
