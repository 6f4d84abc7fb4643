// SPDX-License-Identifier: MIT
#include "platform/render/Window.h"

#include <SDL.h>
#include <algorithm>

#include "platform/log/Log.h"
#include "platform/prefs/Settings.h"
#include "platform/render/FrameStats.h"
#include "platform/render/GL.h"
#include "platform/render/GLBackend.h"
#include "platform/render/Renderer.h"
#include "platform/scene/World.h"
#include "platform/time/StartupTimeline.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserPage.h"
#endif

namespace engine {

namespace {
SDL_Window* Sdl(void* p) { return static_cast<SDL_Window*>(p); }

#ifdef __EMSCRIPTEN__
// A page that loses focus, is hidden or is closed may get no further frame (the browser
// stops a hidden page's frames, a phone may drop the tab), so the game hears of it at
// once, between two frames, instead of from the queue: the record is saved while the
// page still runs. Coming back is told at once as well, to keep the two in order.
int BrowserFocusFilter(void* user, SDL_Event* e) {
    static bool focused = true;
    const bool window = e->type == SDL_WINDOWEVENT;
    const bool lost =
        e->type == SDL_APP_TERMINATING ||
        (window && (e->window.event == SDL_WINDOWEVENT_FOCUS_LOST || e->window.event == SDL_WINDOWEVENT_HIDDEN));
    const bool gained =
        window && (e->window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e->window.event == SDL_WINDOWEVENT_SHOWN);
    if (!lost && !gained) return 1;
    if (lost == focused) {
        focused = !lost;
        static_cast<World*>(user)->BroadcastApplicationFocus(focused);
    }
    return 0;
}
#endif
}  // namespace

WindowOptions WindowOptions::FromSettings() {
    const auto& s = Settings::Get();
    WindowOptions o;
    o.width = std::clamp(s.GetInt("window.width", o.width), 64, 16384);
    o.height = std::clamp(s.GetInt("window.height", o.height), 64, 16384);
    o.fullscreen = s.GetBool("window.fullscreen", o.fullscreen);
    o.vsync = s.GetBool("window.vsync", o.vsync);
    o.msaa = std::clamp(s.GetInt("window.msaa", o.msaa), -1, 16);
    o.smooth = s.GetBool("window.smooth", o.smooth);
    o.partial = s.GetBool("window.partialRedraw", o.partial);
    o.gles = s.GetBool("window.gles", o.gles);
    o.egl = s.GetBool("window.egl", o.egl);
    o.preserve = SwapContract::ParseMode(s.GetString("window.preserve", "auto"));
    o.releaseCompilerCode = s.GetBool("window.releaseCompilerCode", o.releaseCompilerCode);
    return o;
}

std::unique_ptr<Window> Window::Create(World& world, const WindowOptions& options, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<Window> {
        if (error) *error = why;
        return nullptr;
    };
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("cannot start video: ") + SDL_GetError());
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::string(driver) == "dummy") return fail("no display (the video driver is \"dummy\")");

    std::unique_ptr<Window> window(new Window(world));
#ifndef __EMSCRIPTEN__
    // Read when SDL first loads GL, which the first GL window does.
    if (options.egl) SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
#endif
    SwapContract& swap = window->swap_;
    // A window whose swaps keep its image is asked for before it is made (X11 with GLX:
    // SDL takes the visual we choose).
    if (options.preserve == SwapContract::Mode::Auto) swap.ChooseVisual(24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* sdl = nullptr;
    bool gles = false;
#ifdef __EMSCRIPTEN__
    const bool glesOnly = true;  // a browser's WebGL 2 is GLES 3.0
    // WebGL 2 resolves a multisampled image only into a target of the same format, and the
    // page's canvas has no alpha channel, so the browser multisamples the canvas itself:
    // that is fixed when the context is made, so the renderer is asked for first.
    const std::string gpu = BrowserPage::GpuName();
    const int canvasSamples = options.msaa >= 0 ? options.msaa : GLBackend::IsSoftwareRenderer(gpu) ? 0 : 4;
#else
    const bool glesOnly = options.gles;
#endif
    // Desktop GL 3.3 core first, then GLES 3.0 (phones, some virtual machines).
    for (int attempt = glesOnly ? 1 : 0; attempt < 2 && !window->context_; ++attempt) {
        gles = attempt == 1;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // Frames without multisampling are drawn straight into the window.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
#ifdef __EMSCRIPTEN__
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, canvasSamples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, canvasSamples);
#else
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
#endif
        if (sdl) SDL_DestroyWindow(sdl);
        sdl = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
        if (!sdl && swap.choseVisual()) {
            // The chosen visual was refused: the window SDL picks itself, copied into.
            swap.ClearVisual();
            swap = SwapContract();
            sdl = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                   options.height, flags);
        }
        if (!sdl) {
            swap.ClearVisual();
            return fail(std::string("cannot open a window: ") + SDL_GetError());
        }
#ifdef __EMSCRIPTEN__
        // WebGL clears the page's drawing buffer after every image unless asked, when the
        // context is made, to keep it.
        if (options.preserve != SwapContract::Mode::Copied) BrowserPage::PreserveDrawingBuffer(true);
#endif
        window->context_ = SDL_GL_CreateContext(sdl);
    }
    swap.ClearVisual();
    window->window_ = sdl;
    if (!window->context_) return fail(std::string("no OpenGL 3.3 or GLES 3.0 context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(sdl, window->context_);
    StartupTimeline::Mark("context");
#ifndef __EMSCRIPTEN__
    // The first image is the splash's colour, shown as soon as there is a context, before
    // the programs, the content and the first scene (a phone shows its launch screen the
    // same way): the window is never blank or black while the game starts. A hidden window
    // is cleared and swapped as well, for the check below.
    glClearColor(options.coverColor.r, options.coverColor.g, options.coverColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(sdl);
    if (auto* stats = world.FindService<FrameStats>(); stats && !options.hidden) stats->OnPresented();
    // Whether the swap keeps the image: promised by the platform, then seen in one swap
    // (before vsync, which would make it wait for the screen).
    std::string keeps;
    if (options.preserve == SwapContract::Mode::Kept) {
        keeps = "as set";
    } else if (options.preserve == SwapContract::Mode::Auto && swap.AskPromise(sdl)) {
        if (SwapContract::Confirm(sdl, options.coverColor))
            keeps = swap.promise() + ", confirmed";
        else
            LogInfo("Window: " + swap.promise() + ", but a swap did not keep the image; copying it instead");
    }
#else
    std::string keeps;
    if (options.preserve == SwapContract::Mode::Kept)
        keeps = "as set";
    else if (options.preserve == SwapContract::Mode::Auto && BrowserPage::DrawingBufferPreserved())
        keeps = "WebGL preserveDrawingBuffer";
#endif
    window->keepsImage_ = !keeps.empty();
    window->preserve_ = options.preserve;
    window->vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    if (const auto* v = glGetString(GL_VERSION)) window->glVersion_ = reinterpret_cast<const char*>(v);

    std::string why;
#ifdef __EMSCRIPTEN__
    const int samples = 0;  // the canvas's own, if any
#else
    const int samples = options.msaa;
#endif
    auto backend = GLBackend::Create(samples, gles, options.keepImage, &why, options.smooth, options.partial);
    if (!backend) return fail(why);
    backend->SetReleaseCompilerCode(options.releaseCompilerCode);
    backend->SetWindowKeepsImage(window->keepsImage_);
    window->keepsImage_ = backend->windowKeepsImage();
    window->backend_ = backend.get();
    world.Service<Renderer>().SetBackend(std::move(backend));
    window->fullscreen_ = options.fullscreen;
    window->SyncSize();
#ifdef __EMSCRIPTEN__
    SDL_SetEventFilter(BrowserFocusFilter, &world);
    window->canvasSamples_ = canvasSamples;
    const std::string rendererName = gpu.empty() ? window->backend_->rendererName() : gpu;
#else
    const std::string rendererName = window->backend_->rendererName();
#endif
    LogInfo("Window " + std::to_string(options.width) + "x" + std::to_string(options.height) + ", " +
            window->glVersion_ + " on " + rendererName + ", MSAA " + std::to_string(window->msaaSamples()) +
            (window->backend_->smoothsEdges() ? ", edges smoothed" : "") +
            (window->backend_->redrawsChangedOnly() ? ", redraws what changed" : "") +
            (window->keepsImage_ ? ", into the window's kept image (" + keeps + ")" : "") +
            (window->vsync_ ? ", vsync" : ", paced by sleep"));
    return window;
}

Window::~Window() {
#ifdef __EMSCRIPTEN__
    SDL_SetEventFilter(nullptr, nullptr);
#endif
    if (auto* renderer = world_.FindService<Renderer>(); renderer && backend_) renderer->ResetBackend();
    backend_ = nullptr;
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(Sdl(window_));
}

int Window::msaaSamples() const { return canvasSamples_ > 0 ? canvasSamples_ : backend_ ? backend_->samples() : 0; }

glm::ivec2 Window::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(Sdl(window_), &w, &h);
    return {w, h};
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(Sdl(window_), &w, &h);
    return {w, h};
}

glm::vec2 Window::pixelScale() const {
    const glm::vec2 win(windowSize()), px(drawableSize());
    return {win.x > 0 ? px.x / win.x : 1.0f, win.y > 0 ? px.y / win.y : 1.0f};
}

void Window::SyncSize() {
    const glm::ivec2 size = drawableSize();
    world_.Service<Renderer>().SetScreenSize(size.x, size.y);
}

void Window::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(Sdl(window_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
    SyncSize();
}

void Window::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: world_.Quit(); break;
            // Phones send these when the app leaves or comes back to the screen.
            case SDL_APP_WILLENTERBACKGROUND: world_.BroadcastApplicationPause(true); break;
            case SDL_APP_DIDENTERFOREGROUND:
                ImageMayBeLost();
                world_.BroadcastApplicationPause(false);
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED: world_.BroadcastApplicationFocus(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: world_.BroadcastApplicationFocus(false); break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED: SyncSize(); break;
                    case SDL_WINDOWEVENT_CLOSE: world_.Quit(); break;
                    case SDL_WINDOWEVENT_MINIMIZED: world_.BroadcastApplicationPause(true); break;
                    case SDL_WINDOWEVENT_RESTORED:
                        ImageMayBeLost();
                        world_.BroadcastApplicationPause(false);
                        break;
                    default: break;
                }
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) ToggleFullscreen();
                if (listener_) listener_(event);
                break;
            default:
                if (listener_) listener_(event);
                break;
        }
    }
}

void Window::ImageMayBeLost() {
    if (!backend_) return;
    // A phone makes the window's surface again when the app comes back, and the preserved
    // swap was a setting of the old one: it is asked for again, or the image is copied.
    if (keepsImage_ && preserve_ == SwapContract::Mode::Auto && !swap_.AskPromise(window_)) {
        LogInfo("Window: the surface no longer keeps its image; copying it instead");
        backend_->SetWindowKeepsImage(false);
        keepsImage_ = false;
    }
    backend_->RedrawAll();
}

void Window::Present() {
    if (backend_) backend_->PresentImage();
    SDL_GL_SwapWindow(Sdl(window_));
    // A promise by buffer age holds swap by swap: a back buffer that is not the last image
    // (a new one, or one of a longer chain) is drawn whole.
    if (backend_ && keepsImage_ && swap_.tracksAge() && swap_.BackBufferAge() != 1) backend_->RedrawAll();
    if (auto* stats = world_.FindService<FrameStats>()) stats->OnPresented();
#ifdef __EMSCRIPTEN__
    // The page's animation frames pace the loop; a wait here would only block the page.
    return;
#endif
    // Pace to 60 images a second. With vsync the swap already waited and this sleeps nothing;
    // under Xvfb there is no vsync, so the sleep does the pacing.
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    const std::uint64_t period = frequency / 60;
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (nextPresent_ == 0 || now > nextPresent_ + period * 4) nextPresent_ = now;  // start or fell far behind
    nextPresent_ += period;
    while (now < nextPresent_) {
        const std::uint64_t remainingMs = (nextPresent_ - now) * 1000 / frequency;
        // Sleep short of the slot and wake a little early rather than spin.
        SDL_Delay(static_cast<Uint32>(remainingMs > 1 ? remainingMs - 1 : 1));
        now = SDL_GetPerformanceCounter();
    }
}

void Window::RunFrame() {
    PumpEvents();
    world_.Step();
    Present();
}

}  // namespace engine
