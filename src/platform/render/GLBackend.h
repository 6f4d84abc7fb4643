// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Draw2D.h"
#include "platform/render/DriverCode.h"
#include "platform/render/FrameDamage.h"
#include "platform/render/Material.h"
#include "platform/render/RenderBackend.h"

namespace engine {

class Texture;
struct CameraPass;

// Draws frames with OpenGL 3.3 core (the shaders also build as GLES 3.0). Anti-aliasing
// follows the renderer: multisampling on a GPU, none on a software rasteriser, where it
// would cost more than the whole rest of the frame (edge smoothing can be asked for there). Without multisampling the
// frame is drawn straight into the window; with it, into a multisampled target resolved into the window. Redrawing
// only what changed redraws, scissored, only the rectangles FrameDamage finds changed (everything when most of it
// did) over the last image: straight into the window where its swaps keep the image (SwapContract), else into a
// target of its own that is copied into the window before each swap. When the last image must stay readable
// (screenshots), it is read from the window where the window keeps it, else an off-screen copy is kept. Needs a
// current GL context for its whole life: the Window creates it after the context and destroys it before.
class GLBackend final : public RenderBackend {
public:
    // `samples` is the MSAA level asked for (the driver's maximum caps it); below 0 picks it
    // by the renderer: 4 on a GPU, 0 on software GL. `keepImage` keeps the last image
    // readable for ReadPixels.
    // `smooth`: edge smoothing after the 3D of a frame without multisampling. On software GL
    // it costs about as much as the whole scene, so it is the player's choice, off by default.
    // `partial`: redraw only what changed from one frame to the next (not with multisampling or
    // edge smoothing, which read neighbouring pixels, nor into a multisampled window).
    static std::unique_ptr<GLBackend> Create(int samples, bool gles, bool keepImage, std::string* error,
                                             bool smooth = false, bool partial = false);
    // Whether the GL_RENDERER string names a software rasteriser (llvmpipe, softpipe, ...).
    static bool IsSoftwareRenderer(const std::string& renderer);
    ~GLBackend() override;

    int Draw(const RenderFrame& frame) override;
    // Copies the frame's image into the window when it was drawn elsewhere (the window swaps
    // next). Part of presenting, like the swap: it waits for the rasteriser to finish.
    void PresentImage();
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height, std::string& error) override;
    long long DifferenceFromWhole(const RenderFrame& frame) override;
    bool drawsPixels() const override { return true; }
    int samples() const { return samples_; }
    bool smoothsEdges() const { return smooth_; }
    bool redrawsChangedOnly() const { return partial_; }
    // The window's back buffer holds the last image after each swap (asked and confirmed by
    // the window; before the first frame): frames draw into it, partly or whole, with no
    // target of their own and no copy. Not with multisampling or edge smoothing.
    void SetWindowKeepsImage(bool on);
    bool windowKeepsImage() const { return windowKeeps_; }
    const char* presentPath() const override;
    // The next frame is drawn whole.
    void RedrawAll() {
        damage_.Invalidate();
        forcedWhole_ = true;
    }
    // The share of the screen the last frame redrew (1 when whole, 0 when nothing changed).
    double lastRedrawnShare() const override { return redrawnShare_; }
    const std::string& rendererName() const { return rendererName_; }
    // On software GL: keeps the shader compiler's code out of the resident set between
    // compiles (see LibraryCodeRelease). Off elsewhere, whatever `on` says.
    void SetReleaseCompilerCode(bool on);
    const LibraryCodeRelease* compilerCodeRelease() const { return compilerCode_.get(); }

private:
    GLBackend() = default;
    bool Init(int samples, bool gles, bool keepImage, bool smooth, bool partial, std::string* error);
    // Draws every pass and list, cut to the damaged rectangle when drawing only a part.
    void DrawScene(const RenderFrame& frame, int& calls);
    // The scissor box, cut to the damaged rectangle; NoScissor leaves only that cut.
    void Scissor(int x, int y, int w, int h);
    void NoScissor();
    // Whether binding the texture would upload pixels (new, changed, or from an older context).
    bool WillUpload(const Texture* texture) const;
    void SmoothEdges(const CameraPass& pass, int& calls);
    void EnsureTargets(int width, int height);
    void DestroyTargets();
    void DrawPass(const RenderFrame& frame, const CameraPass& pass, int& calls);
    // For each damaged rectangle, each 3D batch cut to the draws that reach into it, their
    // indices one after the other in cutIndices_ (uploaded in place of the frame's).
    void CutToRects(const RenderFrame& frame);
    void DrawLists(const std::vector<const Draw2D*>& lists, float x, float y, float w, float h, int& calls);
    // Full-screen shades: instead of blending one over the whole screen, everything drawn
    // before it is darkened as it is drawn (its vertices' colours), and the quad is left out.
    // Gathers the frame's shades in drawing order; dark_ is then what applies to the next draw.
    void GatherShades(const RenderFrame& frame);
    bool ShadesViewport(float x, float y, float w, float h) const;
    // Sets uDark of the program in use when it differs from dark_.
    void ApplyDark(int location, float& darkSet);
    // Binds the texture to a unit, uploading what changed since its last upload.
    std::uint32_t Bind(const Texture* texture, int unit);
    // Writes a frame's data into a buffer that only grows.
    void Upload(std::uint32_t target, std::uint32_t buffer, size_t& capacity, const void* data, size_t bytes);
    // GL state changed only when it differs from what the frame set last (-1: not known).
    void SetBlendCached(BlendMode mode);
    void SetCap(std::uint32_t cap, int& cached, bool on);
    void SetDepthMask(bool on);
    void UseProgram(std::uint32_t program);
    // Draws with the next program of warmSteps_ that no frame has drawn with yet.
    // True when it drew its pixel into the corner of the target.
    bool WarmNext();
    // Lets the compiler's code leave the resident set after a pass that compiled.
    void CheckCompilerCode();

    // Shader variants with their uniform locations: the mesh's indexed by 1 = textured plus
    // 2 = rim plus 4 = two-sided; one sprite program samples up to four textures. The mesh
    // variants link the first time a draw needs them: software GL compiles every program it
    // links to machine code (a few MiB and tens of milliseconds each), and a screen uses only
    // some of them (the splash none).
    struct MeshProgram {
        std::uint32_t id = 0;
        bool tried = false;  // linked, or failed once (then id stays 0 and the log says why)
        int viewProj = -1, sky = -1, equator = -1, ground = -1, lightDir = -1, lightColor = -1, cameraPos = -1,
            tex = -1, dark = -1;
        float darkSet = 0.0f;  // the value uDark holds (0 at link)
    };
    struct SpriteProgram {
        std::uint32_t id = 0;
        int proj = -1, dark = -1;
        float darkSet = 0.0f;
    };
    const MeshProgram& Mesh(int variant);
    std::uint32_t SmoothProgram();
    MeshProgram mesh_[8];
    bool gles_ = false;
    bool smoothTried_ = false;
    std::unique_ptr<LibraryCodeRelease> compilerCode_;
    SpriteProgram sprite_;
    // Software GL: runs of one slot drawn apart, solid ones sampling nothing.
    bool splitSlots_ = false;
    SpriteProgram spriteSolid_, spriteSingle_;

    std::uint32_t vao3D_ = 0, vbo3D_ = 0, ebo3D_ = 0;
    std::uint32_t vao2D_ = 0, vbo2D_ = 0;
    size_t capacity3D_ = 0, capacityIndices_ = 0, capacity2D_ = 0;
    std::vector<Vertex2D> vertices2D_;  // the frame's interface vertices, uploaded at once
    std::vector<float> shadeKeeps_;     // for each shade of the frame, what it and the later ones keep
    size_t nextShade_ = 0;
    float dark_ = 0.0f;
    size_t base2D_ = 0;  // where the next list's vertices start in them
    int blend_ = -1, depthMask_ = -1, depthTest_ = -1, cull_ = -1, scissor_ = -1;
    int activeUnit_ = -1;
    std::uint32_t bound_[Draw2D::Batch::kTextures] = {};
    std::uint32_t program_ = 0;
    std::uint32_t msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
    std::uint32_t resolveFbo_ = 0, resolveColor_ = 0;
    // Edge smoothing: the frame is drawn into a texture (resolveFbo_), copied here, and
    // smoothed back from the copy.
    std::uint32_t programSmooth_ = 0, vaoEmpty_ = 0;
    std::uint32_t sceneTexture_ = 0, copyFbo_ = 0, copyTexture_ = 0;
    int uSmoothTex_ = -1, uSmoothTexel_ = -1, uSmoothArea_ = -1;
    bool smooth_ = false;
    bool partial_ = false;
    FrameDamage damage_;
    bool clipToDamage_ = false;  // this draw redraws only damageRect_
    bool windowKeeps_ = false;
    // Copying the kept image: frames where much changes (a camera that moves, a board full of
    // moving pieces) gain nothing from it and pay its copy, so after a few in a row the
    // backend draws straight into the window again, and tries keeping the image again now
    // and then. A window that keeps its image needs none of this: a frame pays for the share
    // it redraws.
    static constexpr int kWholeBeforeDirect = 4;
    static constexpr double kDirectShare = 0.4;
    static constexpr int kDirectBeforeRetry = 120;
    bool direct_ = false;
    bool forcedWhole_ = false;  // asked for, so it says nothing about how much frames change
    int wholeInARow_ = 0, directFrames_ = 0;
    std::uint32_t target_ = 0;   // where this frame draws
    bool copyToWindow_ = false;  // the last image is not in the window yet
    PixelRect damageRect_;
    struct CutBatch {
        std::uint32_t firstIndex = 0, indexCount = 0;
    };
    std::vector<std::uint32_t> cutIndices_;
    std::vector<CutBatch> cutBatches_;  // per damaged rectangle, one per batch of the frame
    const CutBatch* cut_ = nullptr;     // the rectangle being redrawn's, or null: whole batches
    double redrawnShare_ = 1.0;
    int width_ = 0, height_ = 0;
    int samples_ = 0;
    bool keepImage_ = false;
    bool windowHasDepth_ = false;  // else even a plain frame needs a target of its own
    std::string rendererName_;
    bool hasImage_ = false;
    std::uint64_t generation_ = 0;  // textures with handles of an older context upload again
    // Programs still to warm: a mesh variant (0-7) draws, kWarmLink + variant links it, the
    // others are the interface's programs and the edge smoothing.
    static constexpr int kWarmSprite = -1, kWarmSingle = -2, kWarmSolid = -3, kWarmSmooth = -4, kWarmLink = 100;
    std::vector<int> warmSteps_;
    long long lastWarmFrame_ = 0;                      // the last frame that took a warm-up step
    std::uint32_t warmVao_[2] = {}, warmVbo_[2] = {};  // one triangle of mesh vertices, one of sprite vertices
    long long framesDrawn_ = 0;
    std::vector<std::uint8_t> checkKept_, checkWhole_;  // DifferenceFromWhole's images
};

}  // namespace engine
