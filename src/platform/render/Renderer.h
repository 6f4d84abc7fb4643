// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderFrame.h"
#include "platform/scene/World.h"

namespace engine {

class Camera;
class Draw2D;
class Light;
class Renderable;

// The world's drawing service: keeps the active cameras, lights, renderables and interface
// lists, ticks particles and trails after LateUpdate, and in the Render phase turns them into
// one RenderFrame (world-space batches per camera, in depth order) for its backend. Headless
// it has the null backend, so everything still runs and counts its draws. Lives as long as
// its World (created on first use through World::Service<Renderer>()).
class Renderer final : public WorldService {
public:
    explicit Renderer(World& world);
    ~Renderer() override;

    // Ambient light by surface direction, as set for the scene.
    glm::vec3 ambientSkyColor{0.80f, 0.86f, 0.96f};
    glm::vec3 ambientEquatorColor{0.60f, 0.60f, 0.64f};
    glm::vec3 ambientGroundColor{0.38f, 0.34f, 0.32f};

    void SetBackend(std::unique_ptr<RenderBackend> backend);
    // Puts the null backend back (a window closing).
    void ResetBackend();
    RenderBackend& backend() { return *backend_; }
    bool drawsPixels() const { return backend_->drawsPixels(); }
    // Whether frames are still built when the backend draws no pixels (headless). Tests
    // and benchmarks of the renderer keep it; a headless game run turns it off, since
    // nobody looks at those frames.
    bool buildWithoutPixels = true;
    // Whether this frame will be built at all: what only feeds drawing may skip its work.
    bool framesWanted() const { return buildWithoutPixels || backend_->drawsPixels(); }
    // Whether the frame being stepped is drawn. A loop that runs several game frames for one
    // displayed image (a page catching up) draws only the last; the others still tick
    // particles and trails.
    bool drawThisFrame = true;
    bool drawsThisFrame() const { return drawThisFrame && framesWanted(); }

    // Size of the drawable in pixels. Headless: window.width x window.height from settings.
    void SetScreenSize(int width, int height);
    glm::ivec2 screenSize() const { return screen_; }

    // Registration (done by the components themselves).
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(Light& light);
    void Remove(Light& light);
    void Add(Renderable& renderable);
    void Remove(Renderable& renderable);
    void Add(Draw2D& list);
    void Remove(Draw2D& list);

    // Active cameras in drawing order (depth, then activation order).
    std::vector<Camera*> cameras() const;
    // The first of them tagged "MainCamera", else the first of all; without a copy, since
    // scripts ask for it every frame.
    Camera* mainCamera() const;
    Light* light() const { return lights_.empty() ? nullptr : lights_.front(); }
    size_t renderableCount() const { return renderables_.size(); }

    // Draws a mesh in this frame only, without an object (after-images): every camera whose
    // culling mask holds `layer` draws it. Call it every frame it should show.
    void DrawMesh(const std::shared_ptr<const Mesh>& mesh, const glm::mat4& matrix,
                  const std::shared_ptr<Material>& material, int layer = 0, const DrawProperties& properties = {});
    size_t queuedDrawCount() const { return queued_.size(); }

    // Builds the frame without drawing it (what the Render phase does before drawing).
    const RenderFrame& BuildFrame();
    // Builds and draws the frame; called in the Render phase.
    void Render();
    // Advances particles and trails; called after LateUpdate.
    void Tick(float deltaTime);

    const RenderFrame& lastFrame() const { return frame_; }
    // window.checkPartialRedraw: every frame drawn in part is drawn again whole and the two
    // images compared (slow; for tests of the partial redraw). Frames compared, and those
    // whose images differed, with the first of them (-1: none).
    bool checkPartialRedraw = false;
    long long partialChecked() const { return partialChecked_; }
    long long partialDiffering() const { return partialDiffering_; }
    long long firstDifferingFrame() const { return firstDifferingFrame_; }
    int lastDrawCalls() const { return lastDrawCalls_; }
    long long lastTriangles() const { return lastTriangles_; }

    // Writes the last drawn image as PNG. Headless it fails and says why.
    bool SaveScreenshot(const std::filesystem::path& path, std::string* error = nullptr);
    static bool WritePng(const std::filesystem::path& path, int width, int height,
                         const std::vector<std::uint8_t>& rgba, std::string* error = nullptr);

private:
    // `covered`: an opaque list of the camera hides its 3D content, which is left out.
    void BuildPass(Camera& camera, bool covered);
    bool CoveredByItsLists(const Camera& camera) const;

    World& world_;
    std::unique_ptr<RenderBackend> backend_;
    glm::ivec2 screen_{540, 960};
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<Renderable*> renderables_;
    std::vector<Draw2D*> lists_;
    RenderFrame frame_;
    struct QueuedDraw {
        std::shared_ptr<Material> material;  // held so the draw outlives the caller's copy
        std::shared_ptr<Texture> textureOverride;
        const Texture* texture;
        int layer;
        bool rim;
        BakedMesh baked;
    };
    std::vector<QueuedDraw> queued_;
    std::vector<struct DrawItem> items_;
    std::vector<std::uint32_t> order_;
    // Kept from frame to frame, so building a frame allocates nothing once they have grown.
    std::vector<float> distance_;
    std::vector<Camera*> sortedCameras_;
    std::vector<std::vector<const Draw2D*>> spareOverlays_;
    int lastDrawCalls_ = 0;
    long long lastTriangles_ = 0;
    long long framesRendered_ = 0;
    long long partialChecked_ = 0, partialDiffering_ = 0, firstDifferingFrame_ = -1;
    bool ticking_ = false;
};

}  // namespace engine
