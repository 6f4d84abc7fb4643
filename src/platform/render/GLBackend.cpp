// SPDX-License-Identifier: MIT
#include "platform/render/GLBackend.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <memory>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/log/Log.h"
#include "platform/render/Draw2D.h"
#include "platform/render/GL.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/Shaders.h"
#include "platform/render/Texture.h"

namespace engine {

namespace {

std::uint64_t gGeneration = 0;

void ReleaseTexture(std::uint32_t handle, std::uint64_t generation) {
    if (generation != gGeneration) return;  // its context is gone, and the texture with it
    GLuint name = handle;
    glDeleteTextures(1, &name);
}

GLuint Compile(GLenum type, const std::string& source, std::string* error) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        if (error) *error = std::string("shader does not compile: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint Link(const char* vertex, const char* fragment, bool gles, const std::string& defines, std::string* error) {
    const std::string prefix =
        (gles ? "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n" : "#version 330 core\n") +
        defines;
    GLuint vs = Compile(GL_VERTEX_SHADER, prefix + vertex, error);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, prefix + fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        if (error) *error = std::string("shader does not link: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// The white texture samples as 1: a draw with it needs no sampling at all.
bool Textured(const Texture* texture) { return texture && texture != Texture::White().get(); }

void SetBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::Opaque: glDisable(GL_BLEND); break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
}

}  // namespace

std::unique_ptr<GLBackend> GLBackend::Create(int samples, bool gles, bool keepImage, std::string* error, bool smooth,
                                             bool partial) {
    std::unique_ptr<GLBackend> backend(new GLBackend());
    if (!backend->Init(samples, gles, keepImage, smooth, partial, error)) return nullptr;
    return backend;
}

bool GLBackend::IsSoftwareRenderer(const std::string& renderer) {
    std::string lower = renderer;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "swiftshader", "software"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

const GLBackend::MeshProgram& GLBackend::Mesh(int variant) {
    MeshProgram& p = mesh_[variant];
    if (p.tried) return p;
    p.tried = true;
    std::string error;
    p.id = Link(shaders::kMeshVertex, shaders::kMeshFragment, gles_,
                std::string(variant & 1 ? "#define TEXTURED 1\n" : "") + (variant & 2 ? "#define RIM 1\n" : "") +
                    (variant & 4 ? "#define TWO_SIDED 1\n" : ""),
                &error);
    if (!p.id) {
        LogError("GL: mesh shader " + std::to_string(variant) + ": " + error);
        return p;
    }
    p.viewProj = glGetUniformLocation(p.id, "uViewProj");
    p.sky = glGetUniformLocation(p.id, "uSky");
    p.equator = glGetUniformLocation(p.id, "uEquator");
    p.ground = glGetUniformLocation(p.id, "uGround");
    p.lightDir = glGetUniformLocation(p.id, "uLightDir");
    p.lightColor = glGetUniformLocation(p.id, "uLightColor");
    p.cameraPos = glGetUniformLocation(p.id, "uCameraPos");
    p.tex = glGetUniformLocation(p.id, "uTex");
    p.dark = glGetUniformLocation(p.id, "uDark");
    return p;
}

std::uint32_t GLBackend::SmoothProgram() {
    if (smoothTried_) return programSmooth_;
    smoothTried_ = true;
    std::string error;
    programSmooth_ = Link(shaders::kSmoothVertex, shaders::kSmoothFragment, gles_, "", &error);
    if (!programSmooth_) {
        LogError("GL: edge smoothing shader: " + error);
        return 0;
    }
    uSmoothTex_ = glGetUniformLocation(programSmooth_, "uTex");
    uSmoothTexel_ = glGetUniformLocation(programSmooth_, "uTexel");
    uSmoothArea_ = glGetUniformLocation(programSmooth_, "uArea");
    return programSmooth_;
}

bool GLBackend::Init(int samples, bool gles, bool keepImage, bool smooth, bool partial, std::string* error) {
    gles_ = gles;
    // The mesh and edge-smoothing programs link when a draw first needs them; the interface
    // ones draw every screen, and linking them now proves that the driver takes our shaders.
    for (auto [program, defines] : {std::pair{&sprite_, ""}, std::pair{&spriteSolid_, "#define SOLID 1\n"},
                                    std::pair{&spriteSingle_, "#define SINGLE 1\n"}}) {
        program->id = Link(shaders::kSpriteVertex, shaders::kSpriteFragment, gles, defines, error);
        if (!program->id) return false;
        program->proj = glGetUniformLocation(program->id, "uProj");
        program->dark = glGetUniformLocation(program->id, "uDark");
        glUseProgram(program->id);
        for (int unit = 0; unit < Draw2D::Batch::kTextures; ++unit)
            glUniform1i(glGetUniformLocation(program->id, ("uTex" + std::to_string(unit)).c_str()), unit);
    }
    glUseProgram(0);
    glGenVertexArrays(1, &vaoEmpty_);

    auto offset = [](size_t o) { return reinterpret_cast<const void*>(o); };
    auto layout3D = [&] {
        const auto stride = static_cast<GLsizei>(sizeof(Vertex3D));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex3D, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex3D, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex3D, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset(offsetof(Vertex3D, color)));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset(offsetof(Vertex3D, rim)));
        glEnableVertexAttribArray(5);
        glVertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset(offsetof(Vertex3D, params)));
    };
    auto layout2D = [&] {
        const auto stride = static_cast<GLsizei>(sizeof(Vertex2D));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex2D, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex2D, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset(offsetof(Vertex2D, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 1, GL_UNSIGNED_BYTE, GL_FALSE, stride, offset(offsetof(Vertex2D, slot)));
    };
    glGenVertexArrays(1, &vao3D_);
    glGenBuffers(1, &vbo3D_);
    glGenBuffers(1, &ebo3D_);
    glBindVertexArray(vao3D_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo3D_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo3D_);
    layout3D();
    glGenVertexArrays(1, &vao2D_);
    glGenBuffers(1, &vbo2D_);
    glBindVertexArray(vao2D_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo2D_);
    layout2D();
    // The warm-up draws: one triangle of each kind of vertex, in buffers of their own.
    glGenBuffers(2, warmVbo_);
    glGenVertexArrays(2, warmVao_);
    const Vertex3D mesh[3] = {};
    const Vertex2D sprite[3] = {};
    glBindVertexArray(warmVao_[0]);
    glBindBuffer(GL_ARRAY_BUFFER, warmVbo_[0]);
    glBufferData(GL_ARRAY_BUFFER, sizeof mesh, mesh, GL_STATIC_DRAW);
    layout3D();
    glBindVertexArray(warmVao_[1]);
    glBindBuffer(GL_ARRAY_BUFFER, warmVbo_[1]);
    glBufferData(GL_ARRAY_BUFFER, sizeof sprite, sprite, GL_STATIC_DRAW);
    layout2D();
    glBindVertexArray(0);

    if (const auto* name = glGetString(GL_RENDERER)) rendererName_ = reinterpret_cast<const char*>(name);
    if (samples < 0) samples = IsSoftwareRenderer(rendererName_) ? 0 : 4;
#ifndef __EMSCRIPTEN__
    // A page pays per call more than per pixel, so there one draw keeps its four textures.
    splitSlots_ = IsSoftwareRenderer(rendererName_);
#endif
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples_ = std::clamp(samples, 0, static_cast<int>(maxSamples));
    keepImage_ = keepImage;
    smooth_ = samples_ == 0 && smooth;
    GLint depthBits = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
    while (glGetError() != GL_NO_ERROR) {
    }
    windowHasDepth_ = depthBits >= 16;
    // The kept image is copied into the window, which a multisampled window does not take.
    GLint windowSamples = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &windowSamples);
    while (glGetError() != GL_NO_ERROR) {
    }
    partial_ = partial && samples_ == 0 && !smooth_ && windowSamples == 0;
    // Every program once, in the order the game first needs them: the interface's (the
    // single-texture one on software GL, the four-texture one elsewhere), then the meshes',
    // the board's first. Each mesh program links in one frame and draws in the next.
    warmSteps_.clear();
    if (splitSlots_) {
        warmSteps_.push_back(kWarmSingle);
        warmSteps_.push_back(kWarmSolid);
    } else {
        warmSteps_.push_back(kWarmSprite);
    }
    for (int variant : {0, 5, 4, 2, 1, 3, 6, 7}) {
        warmSteps_.push_back(kWarmLink + variant);
        warmSteps_.push_back(variant);
    }
    if (smooth_) warmSteps_.push_back(kWarmSmooth);
    generation_ = ++gGeneration;
    Texture::SetReleaser(&ReleaseTexture);
    // Decoding ahead needs a thread; a page has only one (shared memory needs isolation
    // headers), so there images decode on first use.
#ifndef __EMSCRIPTEN__
    Texture::SetDecodeAhead(true);
#endif
    return true;
}

GLBackend::~GLBackend() {
    Texture::SetReleaser(nullptr);
    Texture::SetDecodeAhead(false);
    DestroyTargets();
    for (const MeshProgram& p : mesh_) glDeleteProgram(p.id);
    glDeleteProgram(sprite_.id);
    glDeleteProgram(spriteSolid_.id);
    glDeleteProgram(spriteSingle_.id);
    glDeleteProgram(programSmooth_);
    glDeleteVertexArrays(1, &vaoEmpty_);
    glDeleteVertexArrays(1, &vao3D_);
    glDeleteVertexArrays(1, &vao2D_);
    glDeleteVertexArrays(2, warmVao_);
    glDeleteBuffers(2, warmVbo_);
    GLuint buffers[3] = {vbo3D_, ebo3D_, vbo2D_};
    glDeleteBuffers(3, buffers);
}

void GLBackend::DestroyTargets() {
    if (msaaFbo_) glDeleteFramebuffers(1, &msaaFbo_);
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    GLuint rbs[2] = {msaaColor_, msaaDepth_};
    glDeleteRenderbuffers(2, rbs);
    if (resolveColor_) glDeleteRenderbuffers(1, &resolveColor_);
    if (copyFbo_) glDeleteFramebuffers(1, &copyFbo_);
    GLuint textures[2] = {sceneTexture_, copyTexture_};
    glDeleteTextures(2, textures);
    msaaFbo_ = resolveFbo_ = msaaColor_ = msaaDepth_ = resolveColor_ = 0;
    sceneTexture_ = copyFbo_ = copyTexture_ = 0;
    width_ = height_ = 0;
    hasImage_ = false;
}

void GLBackend::SetWindowKeepsImage(bool on) {
    windowKeeps_ = on && windowHasDepth_ && samples_ == 0 && !smooth_;
    direct_ = false;
    damage_.Invalidate();
}

const char* GLBackend::presentPath() const {
    if (!partial_) return "whole";
    return windowKeeps_ ? "window" : "copy";
}

void GLBackend::EnsureTargets(int width, int height) {
    // A window that keeps its image holds what a kept target would.
    const bool offscreen = samples_ > 0 || !windowHasDepth_ || smooth_ || ((keepImage_ || partial_) && !windowKeeps_);
    if (width == width_ && height == height_ && (msaaFbo_ || resolveFbo_ || !offscreen)) return;
    DestroyTargets();
    damage_.Invalidate();
    width_ = width;
    height_ = height;
    auto attach = [&](GLuint& fbo, GLuint& color, GLuint* depth, int samples) {
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        if (depth) {
            glGenRenderbuffers(1, depth);
            glBindRenderbuffer(GL_RENDERBUFFER, *depth);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, *depth);
        }
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    };
    if (samples_ > 0) {
        if (!attach(msaaFbo_, msaaColor_, &msaaDepth_, samples_)) {
            LogWarning("Multisampling is not available; drawing without it");
            samples_ = 0;
            DestroyTargets();
            EnsureTargets(width, height);
            return;
        }
        // The resolved copy that screenshots read.
        if (keepImage_) attach(resolveFbo_, resolveColor_, nullptr, 0);
    } else if (smooth_) {
        // Texture-backed, so the smoothing can read what the 3D left.
        auto texture = [&](GLuint& fbo, GLuint& tex) {
            glGenTextures(1, &tex);
            glBindTexture(GL_TEXTURE_2D, tex);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glGenFramebuffers(1, &fbo);
            glBindFramebuffer(GL_FRAMEBUFFER, fbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
        };
        texture(copyFbo_, copyTexture_);
        texture(resolveFbo_, sceneTexture_);
        glGenRenderbuffers(1, &msaaDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            LogWarning("Edge smoothing is not available; drawing without it");
            smooth_ = false;
            DestroyTargets();
            EnsureTargets(width, height);
            return;
        }
    } else if (offscreen) {
        attach(resolveFbo_, resolveColor_, &msaaDepth_, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::uint32_t GLBackend::Bind(const Texture* texture, int unit) {
    if (!texture) texture = Texture::White().get();
    auto* t = const_cast<Texture*>(texture);  // upload bookkeeping only
    if (t->backendGeneration != generation_) {
        // Made by an earlier context, which took its textures with it.
        t->backendHandle = 0;
        t->uploadedWidth = t->uploadedHeight = 0;
    }
    if (t->backendHandle == 0) {
        GLuint name = 0;
        glGenTextures(1, &name);
        t->backendHandle = name;
        t->backendGeneration = generation_;
        t->uploadedVersion = 0;
    }
    const bool upload = t->uploadedVersion != t->version();
    if (bound_[unit] == t->backendHandle && !upload) return t->backendHandle;
    if (activeUnit_ != unit) {
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        activeUnit_ = unit;
    }
    glBindTexture(GL_TEXTURE_2D, t->backendHandle);
    bound_[unit] = t->backendHandle;
    if (upload) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (t->uploadedWidth != t->width() || t->uploadedHeight != t->height()) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         t->pixels().data());
            // The driver keeps its own copy; an image read from a file needs no second one here.
            t->ReleasePixels();
            t->uploadedWidth = t->width();
            t->uploadedHeight = t->height();
            const GLint filter = t->linearFilter() ? GL_LINEAR : GL_NEAREST;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        } else {
            // Only the rows that changed since the last upload (a glyph atlas gains a few).
            const auto [first, last] = t->changedRows();
            if (last > first) {
                const size_t row = static_cast<size_t>(t->width()) * 4;
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, t->width(), last - first, GL_RGBA, GL_UNSIGNED_BYTE,
                                t->pixels().data() + row * static_cast<size_t>(first));
            }
            if (t->filterChanged()) {
                const GLint filter = t->linearFilter() ? GL_LINEAR : GL_NEAREST;
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            }
        }
        t->uploadedVersion = t->version();
        t->ClearChanges();
    }
    return t->backendHandle;
}

void GLBackend::Upload(std::uint32_t target, std::uint32_t buffer, size_t& capacity, const void* data, size_t bytes) {
    glBindBuffer(target, buffer);
    if (bytes == 0) return;
    // The storage is made again only when it must grow: the frame's data is written into it.
    if (bytes > capacity) {
        capacity = std::max(bytes + bytes / 2, static_cast<size_t>(64 * 1024));
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

void GLBackend::SetBlendCached(BlendMode mode) {
    if (blend_ == static_cast<int>(mode)) return;
    blend_ = static_cast<int>(mode);
    SetBlend(mode);
}

void GLBackend::SetCap(std::uint32_t cap, int& cached, bool on) {
    if (cached == static_cast<int>(on)) return;
    cached = on;
    if (on)
        glEnable(cap);
    else
        glDisable(cap);
}

void GLBackend::SetDepthMask(bool on) {
    if (depthMask_ == static_cast<int>(on)) return;
    depthMask_ = on;
    glDepthMask(on ? GL_TRUE : GL_FALSE);
}

bool GLBackend::WillUpload(const Texture* texture) const {
    if (!texture) texture = Texture::White().get();
    return texture->backendGeneration != generation_ || texture->backendHandle == 0 ||
           texture->uploadedVersion != texture->version();
}

void GLBackend::Scissor(int x, int y, int w, int h) {
    SetCap(GL_SCISSOR_TEST, scissor_, true);
    if (clipToDamage_) {
        const PixelRect r = PixelRect::Intersect(PixelRect{x, y, x + w, y + h}, damageRect_);
        glScissor(r.x0, r.y0, r.width(), r.height());
    } else {
        glScissor(x, y, w, h);
    }
}

void GLBackend::NoScissor() {
    if (clipToDamage_)
        Scissor(0, 0, width_, height_);
    else
        SetCap(GL_SCISSOR_TEST, scissor_, false);
}

int GLBackend::Draw(const RenderFrame& frame) {
    EnsureTargets(frame.width, frame.height);
    // What GL state the frame starts from is not known: each setting is made once, then only
    // when it changes.
    blend_ = depthMask_ = depthTest_ = cull_ = scissor_ = -1;
    activeUnit_ = -1;
    std::fill(std::begin(bound_), std::end(bound_), 0u);
    program_ = 0;
    int calls = 0;
    // Which part of the kept image this frame changes; before anything uploads, since an
    // upload is what tells a texture's pixels changed.
    if (partial_ && !windowKeeps_ && direct_ && ++directFrames_ >= kDirectBeforeRetry) {
        direct_ = false;
        damage_.Invalidate();
    }
    const bool tracked = partial_ && !direct_;
    if (partial_ && !tracked) damage_.Invalidate();
    const bool forced = std::exchange(forcedWhole_, false);
    bool whole = true;
    redrawnShare_ = 1.0;
    if (tracked) {
        damage_.Compute(frame, [this](const Texture* t) { return WillUpload(t); });
        whole = damage_.full();
        const double screen = static_cast<double>(frame.width) * static_cast<double>(frame.height);
        redrawnShare_ = whole ? 1.0 : screen > 0 ? static_cast<double>(damage_.damagedArea()) / screen : 0.0;
        // Copying the kept image into the window costs about what drawing a large part of
        // the screen does; frames that redraw more than that gain nothing from keeping it.
        if (!forced && !windowKeeps_) wholeInARow_ = redrawnShare_ > kDirectShare ? wholeInARow_ + 1 : 0;
        if (wholeInARow_ >= kWholeBeforeDirect) {
            direct_ = true;
            directFrames_ = wholeInARow_ = 0;
        }
    }
    const bool offscreen = samples_ > 0 || (keepImage_ && !windowKeeps_) || !windowHasDepth_ || smooth_;
    target_ = msaaFbo_ ? msaaFbo_ : ((tracked && !windowKeeps_) || offscreen) ? resolveFbo_ : 0;
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    // The first frame compiles what it draws anyway; each later one warms one program or
    // uploads one image. Its pixel in the corner is drawn over by this frame, so when only
    // a part is redrawn, that corner is part of it.
    if (framesDrawn_++ > 0 && WarmNext() && tracked && !whole) damage_.Add(PixelRect{0, 0, 1, 1});
    if (whole || !damage_.rects().empty()) {
        // All 3D geometry of the frame goes up once; passes draw ranges of it.
        glBindVertexArray(vao3D_);
        Upload(GL_ARRAY_BUFFER, vbo3D_, capacity3D_, frame.vertices.data(), frame.vertices.size() * sizeof(Vertex3D));
        // A part redrawn takes only the draws that reach into it: the vertex work of the
        // whole 3D again for each rectangle would cost more than the fill it saves.
        if (!whole) CutToRects(frame);
        const std::vector<std::uint32_t>& indices = whole ? frame.indices : cutIndices_;
        Upload(GL_ELEMENT_ARRAY_BUFFER, ebo3D_, capacityIndices_, indices.data(),
               indices.size() * sizeof(std::uint32_t));
        // So do all interface vertices, every list after the other in the order they are drawn.
        vertices2D_.clear();
        auto gather = [this](const std::vector<const Draw2D*>& lists) {
            for (const Draw2D* list : lists)
                vertices2D_.insert(vertices2D_.end(), list->vertices().begin(), list->vertices().end());
        };
        for (const CameraPass& pass : frame.passes) gather(pass.overlays);
        gather(frame.screenOverlays);
        glBindVertexArray(vao2D_);
        Upload(GL_ARRAY_BUFFER, vbo2D_, capacity2D_, vertices2D_.data(), vertices2D_.size() * sizeof(Vertex2D));

        clipToDamage_ = !whole;
        if (whole) {
            DrawScene(frame, calls);
        } else {
            // Each rectangle draws the frame again, cut to it: outside, the kept image is
            // what a whole redraw would draw there.
            for (size_t r = 0; r < damage_.rects().size(); ++r) {
                damageRect_ = damage_.rects()[r];
                cut_ = cutBatches_.data() + r * frame.batches.size();
                DrawScene(frame, calls);
            }
        }
        clipToDamage_ = false;
        cut_ = nullptr;
    }

    SetCap(GL_SCISSOR_TEST, scissor_, false);
    // Multisampled: resolved into the kept copy (or straight into the window).
    if (msaaFbo_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        glBlitFramebuffer(0, 0, frame.width, frame.height, 0, 0, frame.width, frame.height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    copyToWindow_ = target_ != 0 && resolveFbo_ != 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    hasImage_ = true;
    CheckCompilerCode();
    return calls;
}

void GLBackend::PresentImage() {
    if (!copyToWindow_ || !hasImage_) return;
    glDisable(GL_SCISSOR_TEST);
    scissor_ = 0;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GLBackend::DrawScene(const RenderFrame& frame, int& calls) {
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    NoScissor();
    glViewport(0, 0, frame.width, frame.height);
    SetDepthMask(true);
    // The first camera usually clears the whole target itself; clear only when it does not.
    const bool firstClearsAll = !frame.passes.empty() && frame.passes.front().clear == CameraClearFlags::SolidColor &&
                                frame.passes.front().viewport.x <= 0 && frame.passes.front().viewport.y <= 0 &&
                                frame.passes.front().viewport.xMax() >= static_cast<float>(frame.width) &&
                                frame.passes.front().viewport.yMax() >= static_cast<float>(frame.height);
    if (!firstClearsAll) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    base2D_ = 0;
    GatherShades(frame);
    for (const CameraPass& pass : frame.passes) {
        DrawPass(frame, pass, calls);
        // A pass whose draws compiled (a new program or state) lets the compiler's code go
        // before the next one compiles more.
        CheckCompilerCode();
    }
    if (!frame.screenOverlays.empty()) {
        glViewport(0, 0, frame.width, frame.height);
        DrawLists(frame.screenOverlays, 0, 0, static_cast<float>(frame.width), static_cast<float>(frame.height), calls);
    }
}

bool GLBackend::ShadesViewport(float x, float y, float w, float h) const {
    // Over the whole image only (a shade of a smaller view darkens that view alone), and not
    // before edge smoothing, whose thresholds read the colours it is given.
    return !smooth_ && x <= 0.0f && y <= 0.0f && x + w >= static_cast<float>(width_) &&
           y + h >= static_cast<float>(height_);
}

void GLBackend::GatherShades(const RenderFrame& frame) {
    shadeKeeps_.clear();
    auto gather = [this](const std::vector<const Draw2D*>& lists) {
        for (const Draw2D* list : lists)
            for (const Draw2D::Shade& shade : list->shades()) shadeKeeps_.push_back(shade.keep);
    };
    for (const CameraPass& pass : frame.passes)
        if (ShadesViewport(pass.viewport.x, pass.viewport.y, pass.viewport.w, pass.viewport.h)) gather(pass.overlays);
    gather(frame.screenOverlays);
    // Each entry becomes the product of its keep and every later one's.
    shadeKeeps_.push_back(1.0f);
    for (size_t i = shadeKeeps_.size() - 1; i-- > 0;) shadeKeeps_[i] *= shadeKeeps_[i + 1];
    nextShade_ = 0;
    dark_ = 1.0f - shadeKeeps_.front();
}

void GLBackend::ApplyDark(int location, float& darkSet) {
    if (darkSet == dark_) return;
    glUniform1f(location, dark_);
    darkSet = dark_;
}

bool GLBackend::WarmNext() {
    // Software GL turns a program into machine code at its first draw (10-30 ms each), so a
    // screen that first shows a kind of draw would pay for it in its frame. One pixel in the
    // corner, scissored, before this frame's clear covers it, pays for one program ahead.
    // An image decoded ahead goes up first: an upload of the interface's atlas is a few ms.
    if (const std::shared_ptr<Texture> texture = Texture::TakeDecodedAhead()) {
        Bind(texture.get(), 0);
        return false;
    }
    if (!warmSteps_.empty()) lastWarmFrame_ = framesDrawn_;
    while (!warmSteps_.empty()) {
        const int step = warmSteps_.front();
        warmSteps_.erase(warmSteps_.begin());
        if (step >= kWarmLink) {
            if (mesh_[step - kWarmLink].tried) continue;  // a frame has linked it already
            Mesh(step - kWarmLink);
            return false;
        }
        std::uint32_t program = 0;
        bool mesh = false;
        if (step >= 0 && step < 8) {
            program = Mesh(step).id;
            mesh = true;
        } else if (step == kWarmSingle) {
            program = spriteSingle_.id;
        } else if (step == kWarmSolid) {
            program = spriteSolid_.id;
        } else if (step == kWarmSprite) {
            program = sprite_.id;
        } else if (step == kWarmSmooth) {
            program = SmoothProgram();
        }
        if (!program) continue;
        SetCap(GL_SCISSOR_TEST, scissor_, true);
        glScissor(0, 0, 1, 1);
        glViewport(0, 0, 1, 1);
        UseProgram(program);
        SetBlendCached(mesh ? BlendMode::Opaque : BlendMode::Alpha);
        SetDepthMask(mesh);
        SetCap(GL_DEPTH_TEST, depthTest_, mesh);
        Bind(Texture::White().get(), 0);
        glBindVertexArray(step == kWarmSmooth ? vaoEmpty_ : warmVao_[mesh ? 0 : 1]);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        return true;
    }
    return false;
}

void GLBackend::SetReleaseCompilerCode(bool on) {
    if (!on || !IsSoftwareRenderer(rendererName_)) {
        compilerCode_.reset();
        return;
    }
    if (compilerCode_) return;
    // llvmpipe compiles with LLVM; the context and the interface programs made so far have
    // touched most of what a screen's compiles will.
    compilerCode_ = std::make_unique<LibraryCodeRelease>("libLLVM");
    compilerCode_->Release();
}

void GLBackend::CheckCompilerCode() {
    // While programs still warm, one compile follows another frame after frame: a release
    // between them would only make the next compile fault the compiler's code back in. The
    // release waits a frame past the last one, which has its compile to pay for already.
    if (compilerCode_ && warmSteps_.empty() && framesDrawn_ > lastWarmFrame_ + 1) compilerCode_->Check();
}

void GLBackend::UseProgram(std::uint32_t program) {
    if (program_ == program) return;
    program_ = program;
    glUseProgram(program);
}

void GLBackend::CutToRects(const RenderFrame& frame) {
    const std::vector<PixelRect>& rects = damage_.drawRects();
    const size_t batches = frame.batches.size();
    cutIndices_.clear();
    cutBatches_.resize(damage_.rects().size() * batches);
    for (size_t r = 0; r < damage_.rects().size(); ++r) {
        const PixelRect& area = damage_.rects()[r];
        CutBatch* cut = cutBatches_.data() + r * batches;
        for (const CameraPass& pass : frame.passes) {
            std::uint32_t d = pass.firstDraw;
            const std::uint32_t end = pass.firstDraw + pass.drawCount;
            for (std::uint32_t i = pass.firstBatch; i < pass.firstBatch + pass.batchCount; ++i) {
                // A batch is the run of draws whose indices it covers.
                const std::uint32_t batchEnd = frame.batches[i].firstIndex + frame.batches[i].indexCount;
                cut[i].firstIndex = static_cast<std::uint32_t>(cutIndices_.size());
                for (; d < end && frame.draws[d].firstIndex < batchEnd; ++d) {
                    if (d < rects.size() && PixelRect::Intersect(rects[d], area).empty()) continue;
                    const DrawRecord3D& draw = frame.draws[d];
                    cutIndices_.insert(cutIndices_.end(), frame.indices.begin() + draw.firstIndex,
                                       frame.indices.begin() + draw.firstIndex + draw.indexCount);
                }
                cut[i].indexCount = static_cast<std::uint32_t>(cutIndices_.size()) - cut[i].firstIndex;
            }
        }
    }
}

void GLBackend::DrawPass(const RenderFrame& frame, const CameraPass& pass, int& calls) {
    const auto x = static_cast<GLint>(pass.viewport.x), y = static_cast<GLint>(pass.viewport.y);
    const auto w = static_cast<GLsizei>(pass.viewport.w), h = static_cast<GLsizei>(pass.viewport.h);
    glViewport(x, y, w, h);
    Scissor(x, y, w, h);
    SetDepthMask(true);
    if (pass.clear == CameraClearFlags::SolidColor) {
        const float keep = 1.0f - dark_;
        glClearColor(pass.clearColor.r * keep, pass.clearColor.g * keep, pass.clearColor.b * keep, pass.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (pass.clear == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    if (pass.batchCount > 0) {
        glBindVertexArray(vao3D_);
        // Each variant gets the pass's values once, the first time a batch of it comes.
        bool ready[8] = {};
        glDepthFunc(GL_LEQUAL);
        // Our primitives wind clockwise seen from outside.
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        for (std::uint32_t i = 0; i < pass.batchCount; ++i) {
            const DrawBatch3D& b = frame.batches[pass.firstBatch + i];
            const std::uint32_t first = cut_ ? cut_[pass.firstBatch + i].firstIndex : b.firstIndex;
            const std::uint32_t count = cut_ ? cut_[pass.firstBatch + i].indexCount : b.indexCount;
            if (count == 0) continue;
            const int variant = (Textured(b.texture) ? 1 : 0) | (b.rim ? 2 : 0) | (b.doubleSided ? 4 : 0);
            MeshProgram& p = mesh_[variant];
            Mesh(variant);
            UseProgram(p.id);
            ApplyDark(p.dark, p.darkSet);
            if (!ready[variant]) {
                ready[variant] = true;
                const Lighting& l = frame.lighting;
                glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(pass.viewProjection));
                glUniform3fv(p.sky, 1, glm::value_ptr(l.sky));
                glUniform3fv(p.equator, 1, glm::value_ptr(l.equator));
                glUniform3fv(p.ground, 1, glm::value_ptr(l.ground));
                glUniform3fv(p.lightDir, 1, glm::value_ptr(l.towardsLight));
                glUniform3fv(p.lightColor, 1, glm::value_ptr(l.lightColor));
                glUniform3fv(p.cameraPos, 1, glm::value_ptr(pass.cameraPosition));
                glUniform1i(p.tex, 0);
            }
            SetBlendCached(b.blend);
            SetDepthMask(b.blend == BlendMode::Opaque);
            SetCap(GL_DEPTH_TEST, depthTest_, b.depthTest);
            SetCap(GL_CULL_FACE, cull_, !b.doubleSided);
            if (variant & 1) Bind(b.texture, 0);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<size_t>(first) * sizeof(std::uint32_t)));
            ++calls;
        }
        SetCap(GL_CULL_FACE, cull_, false);
        SetCap(GL_DEPTH_TEST, depthTest_, false);
        // Only over a camera that clears its whole view: anything below it (interface) is
        // never smoothed, and the interface over it comes after.
        if (smooth_ && pass.clear == CameraClearFlags::SolidColor && pass.viewport.x <= 0 && pass.viewport.y <= 0 &&
            pass.viewport.xMax() >= static_cast<float>(frame.width) &&
            pass.viewport.yMax() >= static_cast<float>(frame.height))
            SmoothEdges(pass, calls);
    }
    if (!pass.overlays.empty())
        DrawLists(pass.overlays, pass.viewport.x, pass.viewport.y, pass.viewport.w, pass.viewport.h, calls);
}

void GLBackend::SmoothEdges(const CameraPass& pass, int& calls) {
    SetCap(GL_SCISSOR_TEST, scissor_, false);
    SetBlendCached(BlendMode::Opaque);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copyFbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    UseProgram(SmoothProgram());
    glBindVertexArray(vaoEmpty_);
    if (activeUnit_ != 0) {
        glActiveTexture(GL_TEXTURE0);
        activeUnit_ = 0;
    }
    glBindTexture(GL_TEXTURE_2D, copyTexture_);
    bound_[0] = copyTexture_;
    glUniform1i(uSmoothTex_, 0);
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    glUniform2f(uSmoothTexel_, 1.0f / w, 1.0f / h);
    glUniform4f(uSmoothArea_, pass.viewport.x / w, pass.viewport.y / h, pass.viewport.w / w, pass.viewport.h / h);
    SetDepthMask(false);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    SetDepthMask(true);
    ++calls;
    SetCap(GL_SCISSOR_TEST, scissor_, true);
}

void GLBackend::DrawLists(const std::vector<const Draw2D*>& lists, float vx, float vy, float vw, float vh, int& calls) {
    glBindVertexArray(vao2D_);
    SetCap(GL_DEPTH_TEST, depthTest_, false);
    SetCap(GL_CULL_FACE, cull_, false);
    SetBlendCached(BlendMode::Alpha);
    // Clips are cut into the geometry: the scissor only keeps the lists in their viewport.
    Scissor(static_cast<GLint>(vx), static_cast<GLint>(vy), static_cast<GLsizei>(vw), static_cast<GLsizei>(vh));
    // Each program takes the list's projection when it is first used for the list.
    SpriteProgram* programs[3] = {&sprite_, &spriteSolid_, &spriteSingle_};
    glm::vec2 projected[3] = {glm::vec2(-1.0f), glm::vec2(-1.0f), glm::vec2(-1.0f)};
    glm::vec2 size{0.0f};
    auto use = [&](int which) {
        UseProgram(programs[which]->id);
        ApplyDark(programs[which]->dark, programs[which]->darkSet);
        if (projected[which] != size) {
            const glm::mat4 proj = glm::ortho(0.0f, size.x, 0.0f, size.y, -1.0f, 1.0f);
            glUniformMatrix4fv(programs[which]->proj, 1, GL_FALSE, glm::value_ptr(proj));
            projected[which] = size;
        }
    };
    const bool shades = ShadesViewport(vx, vy, vw, vh);
    for (const Draw2D* list : lists) {
        const auto base = static_cast<GLint>(base2D_);
        base2D_ += list->vertices().size();
        if (list->batches().empty()) continue;
        size = list->canvasSize().x > 0 && list->canvasSize().y > 0 ? list->canvasSize() : glm::vec2(vw, vh);
        const std::vector<Vertex2D>& vertices = list->vertices();
        // Redrawing one damaged rectangle, a run of triangles wholly outside it is left out:
        // every rectangle would draw every run of the interface again.
        const glm::vec2 scale = glm::vec2(vw, vh) / size, origin(vx, vy);
        auto reaches = [&](std::uint32_t start, std::uint32_t stop) {
            if (!clipToDamage_) return true;
            glm::vec2 lo = vertices[start].position, hi = lo;
            for (std::uint32_t v = start + 1; v < stop; ++v) {
                lo = glm::min(lo, vertices[v].position);
                hi = glm::max(hi, vertices[v].position);
            }
            lo = origin + lo * scale;
            hi = origin + hi * scale;
            // A pixel of margin for the rounding of edges.
            return lo.x - 1.0f < static_cast<float>(damageRect_.x1) &&
                   hi.x + 1.0f > static_cast<float>(damageRect_.x0) &&
                   lo.y - 1.0f < static_cast<float>(damageRect_.y1) && hi.y + 1.0f > static_cast<float>(damageRect_.y0);
        };
        // Vertices [start, stop) of one batch, as one draw or, split, as runs of one slot each.
        auto draw = [&](const Draw2D::Batch& b, std::uint32_t start, std::uint32_t end) {
            if (start >= end) return;
            if (!splitSlots_) {
                if (!reaches(start, end)) return;
                use(0);
                for (int slot = 0; slot < b.textureCount; ++slot) Bind(b.textures[slot], slot);
                glDrawArrays(GL_TRIANGLES, base + static_cast<GLint>(start), static_cast<GLsizei>(end - start));
                ++calls;
                return;
            }
            // Runs of triangles of one slot, in order, each with only what it samples.
            while (start < end) {
                const std::uint8_t slot = vertices[start].slot;
                std::uint32_t stop = start + 3;
                while (stop < end && vertices[stop].slot == slot) stop += 3;
                stop = std::min(stop, end);
                if (!reaches(start, stop)) {
                    start = stop;
                    continue;
                }
                if (slot == 0 || slot > b.textureCount) {
                    use(1);
                } else {
                    use(2);
                    Bind(b.textures[slot - 1], 0);
                }
                glDrawArrays(GL_TRIANGLES, base + static_cast<GLint>(start), static_cast<GLsizei>(stop - start));
                ++calls;
                start = stop;
            }
        };
        const std::vector<Draw2D::Shade>& listShades = list->shades();
        size_t shade = 0;
        for (const Draw2D::Batch& b : list->batches()) {
            std::uint32_t start = b.first;
            const std::uint32_t end = b.first + b.count;
            // A shade's quad is left out: what came before it is drawn darker, what follows as it is.
            for (; shades && shade < listShades.size() && listShades[shade].first < end; ++shade) {
                draw(b, start, listShades[shade].first);
                start = listShades[shade].first + 6;
                dark_ = 1.0f - shadeKeeps_[++nextShade_];
            }
            draw(b, start, end);
        }
    }
}

long long GLBackend::DifferenceFromWhole(const RenderFrame& frame) {
    if (redrawnShare_ >= 1.0) return -1;
    const double share = redrawnShare_;
    int width = 0, height = 0;
    std::string error;
    if (!ReadPixels(checkKept_, width, height, error)) return -1;
    RedrawAll();
    Draw(frame);
    if (!ReadPixels(checkWhole_, width, height, error) || checkWhole_.size() != checkKept_.size()) return -1;
    long long differ = 0;
    for (size_t i = 0; i < checkKept_.size(); i += 4)
        differ += std::memcmp(&checkKept_[i], &checkWhole_[i], 3) != 0 ? 1 : 0;
    redrawnShare_ = share;  // what the frame itself redrew
    return differ;
}

bool GLBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height, std::string& error) {
    if (!hasImage_) {
        error = "no frame has been drawn yet";
        return false;
    }
    // The last image is in the window's back buffer, which keeps it across the swap.
    const bool inWindow = windowKeeps_ && target_ == 0;
    if (!inWindow && (!keepImage_ || !resolveFbo_)) {
        error = "the window was opened without keeping its last image";
        return false;
    }
    width = width_;
    height = height_;
    std::vector<std::uint8_t> raw(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, inWindow ? 0 : resolveFbo_);
    if (inWindow) glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows run bottom to top; images run top to bottom. The image is opaque.
    rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(&raw[static_cast<size_t>(height - 1 - y) * row], row, &rgba[static_cast<size_t>(y) * row]);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

}  // namespace engine
