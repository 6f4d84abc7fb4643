// SPDX-License-Identifier: MIT
#include "platform/render/SwapContract.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/log/Log.h"
#include "platform/render/GL.h"

// GLX and EGL come through epoxy, which loads them from the libraries SDL already loaded.
// Xlib's macros (None, Bool, Status) stay inside this file.
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#define SWAP_CONTRACT_GLX 1
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <epoxy/glx.h>
#endif
#if !defined(__EMSCRIPTEN__)
#define SWAP_CONTRACT_EGL 1
#include <dlfcn.h>
#include <epoxy/egl.h>
#endif

namespace engine {

namespace {

#ifdef SWAP_CONTRACT_GLX
// XFree from the libX11 SDL loaded; the game links no X library of its own (a headless
// start loads none).
void FreeX(void* data) {
    using Free = int (*)(void*);
    static Free free = [] {
        void* lib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
        return lib ? reinterpret_cast<Free>(dlsym(lib, "XFree")) : nullptr;
    }();
    if (free && data) free(data);
}

// The display SDL draws on, from a small window of its own made only to ask (SDL shows no
// display without a window). Null when SDL is not on X11.
Display* SdlDisplay() {
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
    if (!probe) return nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    Display* display = nullptr;
    if (SDL_GetWindowWMInfo(probe, &info) && info.subsystem == SDL_SYSWM_X11) display = info.info.x11.display;
    SDL_DestroyWindow(probe);
    return display;
}

// A visual whose framebuffer configuration draws what the game needs (8 bits a colour,
// depth, double-buffered, no multisampling, no caveat) and copies on swap; 0 when none.
// Among those, the plainest: no alpha, stencil or accumulation it does not use.
unsigned long CopyingVisual(Display* display, int depthBits) {
    const int screen = DefaultScreen(display);
    int count = 0;
    GLXFBConfig* configs = glXGetFBConfigs(display, screen, &count);
    if (!configs) return 0;
    unsigned long best = 0;
    int bestCost = 0;
    for (int i = 0; i < count; ++i) {
        auto get = [&](int attribute) {
            int value = 0;
            glXGetFBConfigAttrib(display, configs[i], attribute, &value);
            return value;
        };
        if (get(GLX_SWAP_METHOD_OML) != GLX_SWAP_COPY_OML || !get(GLX_DOUBLEBUFFER) || get(GLX_SAMPLE_BUFFERS) != 0)
            continue;
        if (!(get(GLX_DRAWABLE_TYPE) & GLX_WINDOW_BIT) || !(get(GLX_RENDER_TYPE) & GLX_RGBA_BIT)) continue;
        if (get(GLX_X_VISUAL_TYPE) != GLX_TRUE_COLOR || get(GLX_CONFIG_CAVEAT) != GLX_NONE) continue;
        if (get(GLX_RED_SIZE) != 8 || get(GLX_GREEN_SIZE) != 8 || get(GLX_BLUE_SIZE) != 8) continue;
        if (get(GLX_DEPTH_SIZE) < depthBits) continue;
        const unsigned long visual = static_cast<unsigned long>(get(GLX_VISUAL_ID));
        const int cost = get(GLX_ALPHA_SIZE) + get(GLX_STENCIL_SIZE) + get(GLX_DEPTH_SIZE) - depthBits +
                         get(GLX_ACCUM_RED_SIZE) + get(GLX_ACCUM_ALPHA_SIZE);
        if (visual == 0 || (best != 0 && cost >= bestCost)) continue;
        // A visual of another depth than the screen's (32-bit ARGB) would be blended by a
        // compositor. Asked last: it is a round trip to the X server.
        XVisualInfo* info = glXGetVisualFromFBConfig(display, configs[i]);
        const bool screenDepth = info && info->depth == DefaultDepth(display, screen);
        FreeX(info);
        if (!screenDepth) continue;
        best = visual;
        bestCost = cost;
    }
    FreeX(configs);
    return best;
}
#endif

#ifdef SWAP_CONTRACT_EGL
// Whether the current context is EGL's: only asked when SDL loaded libEGL, so a GLX window
// does not load it.
bool EglCurrent() {
    // Asking takes a reference to the library (after every swap on the buffer-age path):
    // given back at once, since SDL keeps it loaded for as long as its context lives.
    void* egl = dlopen("libEGL.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (!egl) return false;
    dlclose(egl);
    return eglGetCurrentContext() != EGL_NO_CONTEXT;
}
#endif

}  // namespace

SwapContract::Mode SwapContract::ParseMode(std::string_view setting) {
    if (setting == "true" || setting == "on") return Mode::Kept;
    if (setting == "false" || setting == "off") return Mode::Copied;
    if (setting != "auto" && !setting.empty())
        LogWarning("window.preserve: \"" + std::string(setting) + "\" is not auto, true or false; taking auto");
    return Mode::Auto;
}

void SwapContract::ChooseVisual([[maybe_unused]] int depthBits) {
    visualChosen_ = false;
#ifdef SWAP_CONTRACT_GLX
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string(driver) != "x11") return;
    if (SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE)) return;
    // The player's (or a test's) own choice of visual stands.
    if (const char* chosen = SDL_GetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID); chosen && *chosen) return;
    if (SDL_getenv("SDL_VIDEO_X11_VISUALID")) return;
    Display* display = SdlDisplay();
    if (!display) return;
    const unsigned long visual = CopyingVisual(display, depthBits);
    if (visual == 0) return;
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", visual);
    visualChosen_ = SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, id) == SDL_TRUE;
    if (visualChosen_) promise_ = std::string("GLX visual ") + id + " copies on swap";
#endif
}

void SwapContract::ClearVisual() {
#ifdef SWAP_CONTRACT_GLX
    if (visualChosen_) SDL_ResetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID);
#endif
}

bool SwapContract::AskPromise([[maybe_unused]] void* sdlWindow) {
    byAge_ = false;
#ifdef SWAP_CONTRACT_EGL
    if (EglCurrent()) {
        visualChosen_ = false;
        EGLDisplay display = eglGetCurrentDisplay();
        EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
        EGLint behaviour = 0;
        eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour);
        if (behaviour != EGL_BUFFER_PRESERVED) {
            EGLint id = 0, found = 0, type = 0;
            eglQuerySurface(display, surface, EGL_CONFIG_ID, &id);
            const EGLint wanted[] = {EGL_CONFIG_ID, id, EGL_NONE};
            EGLConfig config = nullptr;
            if (eglChooseConfig(display, wanted, &config, 1, &found) && found == 1 &&
                eglGetConfigAttrib(display, config, EGL_SURFACE_TYPE, &type) &&
                (type & EGL_SWAP_BEHAVIOR_PRESERVED_BIT) &&
                eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED))
                eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour);
        }
        if (behaviour == EGL_BUFFER_PRESERVED) {
            promise_ = "EGL preserved swap";
            return true;
        }
        if (epoxy_has_egl_extension(display, "EGL_EXT_buffer_age")) {
            byAge_ = true;
            promise_ = "EGL buffer age";
            return true;
        }
        promise_.clear();
        return false;
    }
#endif
#ifdef SWAP_CONTRACT_GLX
    Display* display = glXGetCurrentDisplay();
    if (!display || !glXGetCurrentContext()) return false;
    if (visualChosen_) return true;  // the window was made with the copying visual
    if (epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_EXT_buffer_age")) {
        byAge_ = true;
        promise_ = "GLX buffer age";
        return true;
    }
#endif
    promise_.clear();
    return false;
}

int SwapContract::BackBufferAge() const {
    if (!byAge_) return -1;
#ifdef SWAP_CONTRACT_EGL
    if (EglCurrent()) {
        EGLint age = 0;
        if (!eglQuerySurface(eglGetCurrentDisplay(), eglGetCurrentSurface(EGL_DRAW), EGL_BUFFER_AGE_EXT, &age))
            return 0;
        return age;
    }
#endif
#ifdef SWAP_CONTRACT_GLX
    unsigned int age = 0;
    glXQueryDrawable(glXGetCurrentDisplay(), glXGetCurrentDrawable(), GLX_BACK_BUFFER_AGE_EXT, &age);
    return static_cast<int>(age);
#else
    return 0;
#endif
}

bool SwapContract::Confirm(void* sdlWindow, glm::vec3 cover) {
    // A 4x4 mark one shade off the cover (invisible for the frame it shows) in a 6x6 block.
    constexpr int kBlock = 6, kMark = 4;
    auto unorm = [](float c) { return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); };
    const int blue = unorm(cover.b);
    const float markBlue = static_cast<float>(blue >= 128 ? blue - 6 : blue + 6) / 255.0f;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, kMark, kMark);
    glClearColor(cover.r, cover.g, markBlue, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    using Block = std::array<std::uint8_t, kBlock * kBlock * 4>;
    auto read = [](Block& block) {
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kBlock, kBlock, GL_RGBA, GL_UNSIGNED_BYTE, block.data());
    };
    Block before{}, after{};
    read(before);
    // The mark must stand out from what is around it, or the read-back proves nothing.
    const size_t inside = 0, outside = (static_cast<size_t>(kBlock) * kBlock - 1) * 4;
    if (before[inside + 2] == before[outside + 2]) return false;
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(sdlWindow));
    read(after);
    while (glGetError() != GL_NO_ERROR) {
    }
    // Alpha is left out: a window without an alpha channel reads it as anything.
    for (size_t i = 0; i < before.size(); i += 4)
        if (before[i] != after[i] || before[i + 1] != after[i + 1] || before[i + 2] != after[i + 2]) return false;
    return true;
}

}  // namespace engine
