// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

// Whether the window's back buffer still holds the last image after a swap. Where it does, a
// frame that changes a little redraws only that part straight into the window; where it does
// not, the image is kept in a target of the backend's own and copied into the window before
// every swap (on software GL that copy costs about a full-screen pass). Asked of the platform
// where it makes a promise: EGL's preserved swap (phones), a GLX visual whose swaps copy
// (an X11 desktop; SDL is asked for such a visual before it makes the window), GLX's buffer
// age, WebGL's preserveDrawingBuffer (the browser, asked in BrowserPage). A promise is then
// confirmed by a read-back of what one swap left. Lives as long as the window; its GL calls
// need the window's context current.
class SwapContract {
public:
    // window.preserve: `auto` asks and confirms, `true` trusts the window without asking,
    // `false` never draws into the window's kept image.
    enum class Mode { Auto, Kept, Copied };
    static Mode ParseMode(std::string_view setting);

    // Before SDL makes the window (X11 with GLX): picks a visual whose framebuffer
    // configuration copies on swap and hands it to SDL. No-op elsewhere, or when the player
    // chose a visual. `ClearVisual` takes the choice back once the window is made, or when
    // SDL refuses it (then the window is made again without).
    void ChooseVisual(int depthBits);
    void ClearVisual();
    bool choseVisual() const { return visualChosen_; }

    // With the context current: what the platform promises about the back buffer after a
    // swap (EGL: asks for the preserved swap where the surface's configuration allows it).
    // True when it promises to keep it; `promise()` says how.
    bool AskPromise(void* sdlWindow);
    const std::string& promise() const { return promise_; }

    // Marks a corner of the back buffer (a shade off `cover`, the colour the window shows),
    // swaps, and reads it back: true when the swap left the mark and what was around it.
    // Swaps once: call while the window shows a plain colour.
    static bool Confirm(void* sdlWindow, glm::vec3 cover);

    // GLX buffer age: when the promise rests on it, the age of the back buffer after each
    // swap (1: the last image; 0 or more: redraw whole). -1 when the promise is another.
    int BackBufferAge() const;
    bool tracksAge() const { return byAge_; }

private:
    bool visualChosen_ = false;
    bool byAge_ = false;
    std::string promise_;
};

}  // namespace engine
