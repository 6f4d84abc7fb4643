// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/SwapContract.h"

// SDL's event type, declared here so that this header stays free of SDL's.
union SDL_Event;

namespace engine {

class GLBackend;
class World;

struct WindowOptions {
    int width = 540;  // window size in screen coordinates (portrait by default)
    int height = 960;
    bool fullscreen = false;
    bool hidden = false;  // an off-screen window: tests and benchmarks under a display
    bool vsync = true;
    int msaa = -1;                    // MSAA samples; -1 picks by the renderer (none on software GL)
    bool smooth = false;              // edge smoothing of the 3D where there is no MSAA (costly on software GL)
    bool keepImage = false;           // the last image stays readable (screenshots)
    bool partial = true;              // redraw only what changed since the last image
    bool releaseCompilerCode = true;  // software GL: its shader compiler's code pages leave between compiles
    bool gles = false;                // ask for GLES 3.0 straight away (phones; checks the shaders on a desktop)
    bool egl = false;                 // X11: the context through EGL instead of GLX
    // Whether changed parts are drawn straight into the window's kept image (see SwapContract).
    SwapContract::Mode preserve = SwapContract::Mode::Auto;
    std::string title = "SwipeBlade";
    glm::vec3 coverColor{0.05f, 0.07f, 0.19f};  // the first image, shown before anything loads (the splash's colour)

    // window.width, window.height, window.fullscreen, window.vsync, window.msaa, window.smooth, window.partialRedraw,
    // window.gles, window.egl, window.preserve, window.releaseCompilerCode from Settings.
    static WindowOptions FromSettings();
};

// The game's one window with its GL context, made for the life of a windowed run. While it
// lives, the world's Renderer draws through its GL backend; pumping its events routes
// window focus to World::BroadcastApplicationFocus, minimising (or a phone app going to the
// background) to World::BroadcastApplicationPause, closing to World::Quit, resizes to the
// renderer's screen size, F11 to full screen, and every other event to the listener (input).
// Present shows the image and paces the loop to 60 images a second: vsync when the driver
// grants it, a precise sleep otherwise, so a window never burns a core.
class Window {
public:
    // Null with `error` filled when there is no display or no GL 3.3 / GLES 3.0 context.
    static std::unique_ptr<Window> Create(World& world, const WindowOptions& options, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles all pending events. Call once per frame before World::Step.
    void PumpEvents();
    // Shows the drawn image, then waits for the next 1/60 s slot.
    void Present();
    // PumpEvents, one World::Step (which draws) and Present: one frame of a windowed run.
    void RunFrame();

    using EventListener = std::function<void(const SDL_Event&)>;
    void SetEventListener(EventListener listener) { listener_ = std::move(listener); }

    void SetFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }

    glm::ivec2 windowSize() const;
    // Pixels of the drawable (larger than the window size on high-DPI screens).
    glm::ivec2 drawableSize() const;
    // Drawable pixels per window coordinate: multiply mouse positions by this.
    glm::vec2 pixelScale() const;
    bool vsyncGranted() const { return vsync_; }
    int msaaSamples() const;
    const std::string& glVersion() const { return glVersion_; }
    // The back buffer keeps the last image across a swap, and frames draw into it.
    bool keepsImage() const { return keepsImage_; }

    // Opaque SDL_Window* and SDL_GLContext for platform code that needs them.
    void* sdlWindow() const { return window_; }

private:
    Window(World& world) : world_(world) {}
    void SyncSize();
    // After the app or window comes back: the next frame is drawn whole, and the window's
    // promise to keep its image is asked again.
    void ImageMayBeLost();

    World& world_;
    void* window_ = nullptr;        // SDL_Window*
    void* context_ = nullptr;       // SDL_GLContext
    GLBackend* backend_ = nullptr;  // owned by the Renderer while this window lives
    EventListener listener_;
    bool fullscreen_ = false;
    bool vsync_ = false;
    std::string glVersion_;
    int canvasSamples_ = 0;  // multisampling the browser does on the page's canvas
    SwapContract swap_;
    SwapContract::Mode preserve_ = SwapContract::Mode::Auto;
    bool keepsImage_ = false;
    std::uint64_t nextPresent_ = 0;  // performance-counter ticks
};

}  // namespace engine
