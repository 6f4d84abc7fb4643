// SPDX-License-Identifier: MIT
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <stb_image_write.h>

#include "platform/log/Log.h"
#include "platform/prefs/Settings.h"
#include "platform/render/Camera.h"
#include "platform/render/Draw2D.h"
#include "platform/render/Light.h"
#include "platform/render/Renderable.h"
#include "platform/scene/GameObject.h"

namespace engine {

namespace {

// A stable sort in place for the short lists of cameras and overlays.
template <class T, class Less>
void InsertionSort(std::vector<T>& list, Less less) {
    // Equal items never pass each other, since an item moves left only while it is strictly less
    // than its neighbour. Depths 2, 1a, 1b become 1a, 1b, 2. Lists of none or one skip the loop.
    for (size_t i = 1; i < list.size(); ++i) {
        T item = list[i];
        size_t j = i;
        for (; j > 0 && less(item, list[j - 1]); --j) list[j] = list[j - 1];
        list[j] = item;
    }
}

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    // Adding a registered item again changes nothing, so it cannot be drawn or ticked twice. The
    // list keeps the order of registration, which later settles ties of depth and sorting order.
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void RemoveFrom(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

void ExtractFrustum(const glm::mat4& m, glm::vec4 planes[6]) {
    // GLM matrices are stored by column; after the transpose, t[i] is row i of the matrix. A point
    // is inside when -w <= x, y, z <= w in clip space, so each plane is the w row plus or minus
    // one axis row.
    const glm::mat4 t = glm::transpose(m);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
    // Dividing the whole plane by the length of its normal turns its value at a point into a
    // distance in world units, which Visible() needs to compare it with a radius.
    for (int i = 0; i < 6; ++i) planes[i] /= glm::length(glm::vec3(planes[i]));
}

}  // namespace

bool RenderContext::Visible(const glm::vec3& center, float radius) const {
    // Drops the sphere only when it lies wholly behind one plane. With radius 1, a centre 0.5
    // outside stays and one 1.5 outside goes. A sphere outside near a corner may still pass, which
    // costs a draw but loses nothing.
    for (const auto& p : frustum)
        if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
    return true;
}

float RenderContext::PixelRadius(const glm::vec3& center, float radius) const {
    if (orthographic) return radius * pixelsPerUnit;
    // Depth is measured along the view direction, not straight to the centre. With pixelsPerUnit
    // 960, a radius of 0.5 at depth 4 gives 120 pixels.
    const float depth = glm::dot(center - cameraPosition, cameraForward);
    // Also catches spheres behind the camera, so the division below has a depth greater than the
    // radius.
    if (depth <= radius) return 1e9f;
    return radius * pixelsPerUnit / depth;
}

Renderer::Renderer(World& world) : world_(world), backend_(std::make_unique<NullBackend>()) {
    const auto& settings = Settings::Get();
    // At least one pixel each way, so that later sizes and aspect ratios never start from zero.
    screen_ = {std::max(1, settings.GetInt("window.width", 540)), std::max(1, settings.GetInt("window.height", 960))};
    checkPartialRedraw = settings.GetBool("window.checkPartialRedraw", false);
    // Both handlers hold `this`, so the renderer has to be there whenever the world runs these
    // phases. Ticking comes in the earlier phase, so the frame shows particles and trails where
    // this frame moved them.
    world_.AddPhaseHandler(
        FramePhase::AfterLate, [this] { Tick(world_.clock().deltaTime()); }, 100);
    world_.AddPhaseHandler(
        FramePhase::Render, [this] { Render(); }, 0);
}

Renderer::~Renderer() {
    // Lists point back at their renderer; one that outlives it must not find a dead pointer there.
    for (Draw2D* list : lists_) list->renderer_ = nullptr;
}

void Renderer::SetBackend(std::unique_ptr<RenderBackend> backend) {
    // backend_ is never null: Render() and SaveScreenshot() use it without asking.
    backend_ = backend ? std::move(backend) : std::make_unique<NullBackend>();
}

void Renderer::ResetBackend() { backend_ = std::make_unique<NullBackend>(); }

void Renderer::SetScreenSize(int width, int height) { screen_ = {std::max(1, width), std::max(1, height)}; }

void Renderer::Add(Camera& camera) { AddOnce(cameras_, &camera); }
// Lists bound to a camera that is not active are not drawn; the pointer is only compared,
// never followed, so a camera that has gone leaves nothing dangling here.
void Renderer::Remove(Camera& camera) { RemoveFrom(cameras_, &camera); }
void Renderer::Add(Light& light) { AddOnce(lights_, &light); }
void Renderer::Remove(Light& light) { RemoveFrom(lights_, &light); }
void Renderer::Add(Renderable& renderable) { AddOnce(renderables_, &renderable); }
void Renderer::Remove(Renderable& renderable) {
    // Ticks may deactivate objects (a finished effect); keep the slot so iteration stays valid.
    auto it = std::find(renderables_.begin(), renderables_.end(), &renderable);
    // Removing something that was never added, or was already removed, does nothing.
    if (it == renderables_.end()) return;
    // Take A, B, C where B removes itself in its own Tick. Erasing would move C into the slot just
    // visited and skip it this frame; a null keeps C in place, and Tick() drops the empty slot
    // afterwards.
    if (ticking_)
        *it = nullptr;
    else
        renderables_.erase(it);
}
void Renderer::Add(Draw2D& list) {
    // A list belongs to one renderer at a time; the old one lets go first, or both would draw it.
    if (list.renderer_ && list.renderer_ != this) list.renderer_->Remove(list);
    AddOnce(lists_, &list);
    list.renderer_ = this;
}
void Renderer::Remove(Draw2D& list) {
    RemoveFrom(lists_, &list);
    // Cleared only when it points here, so a late Remove() does not cut a list off from the
    // renderer it has moved to.
    if (list.renderer_ == this) list.renderer_ = nullptr;
}

std::vector<Camera*> Renderer::cameras() const {
    std::vector<Camera*> sorted = cameras_;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return sorted;
}

Camera* Renderer::mainCamera() const {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    // Strictly lower depth wins, so a tie keeps the earlier one as the drawing order does.
    for (Camera* c : cameras_) {
        if (!first || c->depth < first->depth) first = c;
        // The tag outranks depth: an untagged camera at depth 0 loses to a tagged one at depth 5.
        // Depth decides only among tagged cameras, or among all when none is tagged. The result is
        // null without cameras.
        if (c->gameObject().CompareTag("MainCamera") && (!tagged || c->depth < tagged->depth)) tagged = c;
    }
    return tagged ? tagged : first;
}

void Renderer::Tick(float deltaTime) {
    ticking_ = true;
    // Goes by index and reads the size anew each time, because a Tick may add renderables and make
    // the vector move its storage. Those added are ticked in this same round.
    for (size_t i = 0; i < renderables_.size(); ++i)
        if (renderables_[i]) renderables_[i]->Tick(deltaTime);
    ticking_ = false;
    renderables_.erase(std::remove(renderables_.begin(), renderables_.end(), nullptr), renderables_.end());
}

const RenderFrame& Renderer::BuildFrame() {
    // The passes' overlay lists serve again this frame.
    for (CameraPass& pass : frame_.passes) {
        // Must come before frame_.Clear(), which destroys the passes and would free these vectors
        // with them. Clearing keeps their capacity for BuildPass() to take up again.
        pass.overlays.clear();
        spareOverlays_.push_back(std::move(pass.overlays));
    }
    frame_.Clear();
    frame_.width = screen_.x;
    frame_.height = screen_.y;
    Lighting& lighting = frame_.lighting;
    lighting.sky = ambientSkyColor;
    lighting.equator = ambientEquatorColor;
    lighting.ground = ambientGroundColor;
    if (Light* sun = light()) {
        // The light's direction is the way it shines; the frame wants the way back towards it,
        // hence the minus.
        lighting.towardsLight = -sun->direction();
        lighting.lightColor = sun->color * sun->intensity;
    } else {
        // RenderFrame::Clear() leaves the lighting alone, so without this the colour of a light
        // that has gone would stay.
        lighting.lightColor = glm::vec3(0.0f);
    }
    // Cameras by depth, in the order they were added on a tie (an insertion sort: there are
    // a few, and std::stable_sort would take a buffer from the heap every frame).
    sortedCameras_ = cameras_;
    InsertionSort(sortedCameras_, [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // An opaque interface backdrop over a whole camera's view hides that camera's 3D
    // content and every camera drawn before it: those are not drawn at all.
    size_t firstShown = 0;
    bool coveredOnTop = false;
    // firstShown counts from one so that 0 can mean nothing is covered. The search runs from the
    // topmost camera down and stops at the first covered one. If the middle of three is covered,
    // firstShown is 2: the loop below skips camera 0, builds camera 1 as covered and camera 2 in
    // full.
    for (size_t i = sortedCameras_.size(); i-- > 0 && firstShown == 0;)
        if (CoveredByItsLists(*sortedCameras_[i])) firstShown = i + 1;
    for (Draw2D* list : lists_)
        if (!list->camera && list->covers()) coveredOnTop = true;
    // One past the last camera, so the loop below starts at its end and builds no pass at all.
    if (coveredOnTop) firstShown = sortedCameras_.size() + 1;
    for (size_t i = firstShown == 0 ? 0 : firstShown - 1; i < sortedCameras_.size(); ++i)
        BuildPass(*sortedCameras_[i], i + 1 == firstShown);
    // Lists without a camera go over everything, in sorting order.
    for (Draw2D* list : lists_)
        if (!list->camera) frame_.screenOverlays.push_back(list);
    InsertionSort(frame_.screenOverlays,
                  [](const Draw2D* a, const Draw2D* b) { return a->sortingOrder < b->sortingOrder; });
    return frame_;
}

bool Renderer::CoveredByItsLists(const Camera& camera) const {
    // Only a camera that fills the whole screen can hide the others; a smaller viewport leaves
    // some of them in sight around it.
    const Rect2D r = camera.pixelRect();
    if (r.x > 0.0f || r.y > 0.0f || r.xMax() < static_cast<float>(screen_.x) ||
        r.yMax() < static_cast<float>(screen_.y))
        return false;
    for (const Draw2D* list : lists_)
        if (list->camera == &camera && list->covers()) return true;
    return false;
}

void Renderer::BuildPass(Camera& camera, bool covered) {
    CameraPass pass;
    // Takes back a vector set aside by BuildFrame(), so a steady number of cameras needs no new
    // overlay storage.
    if (!spareOverlays_.empty()) {
        pass.overlays = std::move(spareOverlays_.back());
        spareOverlays_.pop_back();
    }
    pass.viewport = camera.pixelRect();
    pass.clear = camera.clearFlags;
    pass.clearColor = camera.backgroundColor;
    const glm::mat4 view = camera.worldToCameraMatrix();
    pass.viewProjection = camera.projectionMatrix() * view;
    const Transform& t = camera.transform();
    pass.cameraPosition = t.position();

    RenderContext context;
    context.camera = &camera;
    context.cameraPosition = pass.cameraPosition;
    context.cameraForward = t.forward();
    context.cameraRight = t.right();
    context.cameraUp = t.up();
    ExtractFrustum(pass.viewProjection, context.frustum);
    context.orthographic = camera.orthographic;
    // Viewport height over the world height it shows. Orthographic: 960 pixels and size 5 give 96
    // per unit. Perspective at distance 1: 960 pixels and 90 degrees give 960 / (2 x tan 45) =
    // 480. The clamps keep the divisor above zero and the tangent finite.
    context.pixelsPerUnit =
        camera.orthographic
            ? pass.viewport.h / (2.0f * std::max(camera.orthographicSize, 1e-4f))
            : pass.viewport.h / (2.0f * std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f));
    items_.clear();
    context.items = &items_;
    // A covered camera collects no geometry but still gets its pass, which carries the covering
    // list. Empty slots are skipped, as Remove() may leave them during a tick.
    for (Renderable* r : renderables_) {
        if (!covered && r && camera.Culls(r->gameObject().layer())) r->Collect(context);
    }
    for (const QueuedDraw& q : queued_) {
        // Queued meshes were baked once in DrawMesh(), so layer and frustum are tested here for
        // each camera that might show them.
        if (covered || !camera.Culls(q.layer) || !context.Visible(q.baked.center, q.baked.radius)) continue;
        const Material& m = *q.material;
        // Points into the queued draw's own arrays, so queued_ must not change until the copying
        // below is done. The item's content stays 0: these vertices are baked anew for every
        // DrawMesh() call.
        items_.push_back(DrawItem{q.baked.vertices.data(), static_cast<std::uint32_t>(q.baked.vertices.size()),
                                  q.baked.indices.data(), static_cast<std::uint32_t>(q.baked.indices.size()), q.texture,
                                  m.blend, m.doubleSided, m.renderQueue, q.baked.center, true, q.rim, q.baked.radius});
    }

    // Opaque first grouped by state and front to back within a state (what is near hides
    // what is far before it is shaded), then blended back to front; queues order both.
    // Opaque things go by the far side of their bounds, so large ones that others stand on
    // (the ground's layers, the field under the board) come after what hides them.
    order_.resize(items_.size());
    // Sorts indices instead of the items themselves: less to move, and each index still tells the
    // order of arrival.
    for (std::uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::vector<float>& distance = distance_;
    distance.resize(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) {
        distance[i] = glm::dot(items_[i].center - context.cameraPosition, context.cameraForward);
        // Ground centred at 10 with radius 20 counts as 30, and a crate at 12 with radius 1 as 13,
        // so the crate is drawn first although its centre is farther.
        if (items_[i].blend == BlendMode::Opaque) distance[i] += items_[i].radius;
    }
    // Ties keep the order the items came in, as a stable sort would, without its heap buffer.
    std::sort(order_.begin(), order_.end(), [&](std::uint32_t ia, std::uint32_t ib) {
        const DrawItem& a = items_[ia];
        const DrawItem& b = items_[ib];
        const bool ta = a.blend != BlendMode::Opaque, tb = b.blend != BlendMode::Opaque;
        if (ta != tb) return !ta;
        if (a.queue != b.queue) return a.queue < b.queue;
        if (!ta) {
            // The order of texture addresses means nothing in the image; it only brings equal
            // textures together so that their draws can merge below.
            if (a.texture != b.texture) return a.texture < b.texture;
            if (a.rim != b.rim) return a.rim < b.rim;
            if (a.doubleSided != b.doubleSided) return a.doubleSided < b.doubleSided;
            if (distance[ia] != distance[ib]) return distance[ia] < distance[ib];
        } else if (distance[ia] != distance[ib]) {
            // Farther first, because a blended surface mixes with what is already drawn behind it.
            return distance[ia] > distance[ib];
        }
        return ia < ib;
    });

    pass.firstBatch = static_cast<std::uint32_t>(frame_.batches.size());
    pass.firstDraw = static_cast<std::uint32_t>(frame_.draws.size());
    for (std::uint32_t index : order_) {
        const DrawItem& item = items_[index];
        if (item.indexCount == 0) continue;
        // Indices arrive relative to their own item and are moved by the vertices already in the
        // frame. After an item of 4 vertices, the next one's 0, 1, 2 become 4, 5, 6.
        const auto base = static_cast<std::uint32_t>(frame_.vertices.size());
        frame_.vertices.insert(frame_.vertices.end(), item.vertices, item.vertices + item.vertexCount);
        const auto firstIndex = static_cast<std::uint32_t>(frame_.indices.size());
        frame_.indices.resize(firstIndex + item.indexCount);
        // Fetched after the resize, which may have moved the array.
        std::uint32_t* out = frame_.indices.data() + firstIndex;
        for (std::uint32_t k = 0; k < item.indexCount; ++k) out[k] = item.indices[k] + base;
        // Recorded for each item, even when its batch merges with the one before, so that changes
        // can be found draw by draw.
        frame_.draws.push_back(DrawRecord3D{item.content, base, item.vertexCount, firstIndex, item.indexCount,
                                            item.boundsMin, item.boundsMax, item.texture, item.blend, item.doubleSided,
                                            item.depthTest, item.rim});
        // Only batches of this pass may be extended; joining the previous camera's last batch
        // would draw this item with that camera's matrices.
        if (frame_.batches.size() > pass.firstBatch) {
            DrawBatch3D& last = frame_.batches.back();
            if (last.texture == item.texture && last.blend == item.blend && last.doubleSided == item.doubleSided &&
                last.depthTest == item.depthTest && last.rim == item.rim) {
                // Indices are appended in drawing order, so the item's range directly follows the
                // batch's and a larger count takes it in: 36 and 6 indices become one draw of 42.
                last.indexCount += item.indexCount;
                continue;
            }
        }
        frame_.batches.push_back(DrawBatch3D{item.texture, item.blend, item.doubleSided, firstIndex, item.indexCount,
                                             item.depthTest, item.rim});
    }
    pass.batchCount = static_cast<std::uint32_t>(frame_.batches.size()) - pass.firstBatch;
    pass.drawCount = static_cast<std::uint32_t>(frame_.draws.size()) - pass.firstDraw;

    for (Draw2D* list : lists_)
        if (list->camera == &camera) pass.overlays.push_back(list);
    InsertionSort(pass.overlays, [](const Draw2D* a, const Draw2D* b) { return a->sortingOrder < b->sortingOrder; });
    if (covered) {
        // Lists under the covering one are hidden too; nothing below needs clearing.
        size_t last = pass.overlays.size();
        // Finds the topmost covering list. With lists A, B, C where only B covers, `last` ends at
        // 1, A is erased, and B and C stay. The search relies on there being such a list, which
        // CoveredByItsLists() established before `covered` was passed.
        while (last-- > 0 && !pass.overlays[last]->covers()) {
        }
        pass.overlays.erase(pass.overlays.begin(), pass.overlays.begin() + static_cast<std::ptrdiff_t>(last));
        pass.clear = CameraClearFlags::Nothing;
    }
    frame_.passes.push_back(std::move(pass));
}

void Renderer::DrawMesh(const std::shared_ptr<const Mesh>& mesh, const glm::mat4& matrix,
                        const std::shared_ptr<Material>& material, int layer, const DrawProperties& properties) {
    // Turned away here, a draw that would show nothing costs no baking and no place in the queue.
    if (!mesh || !material || mesh->triangles.empty() || !ShowsAnything(*material, properties)) return;
    QueuedDraw& draw = queued_.emplace_back();
    // The queue shares ownership of the material and the override texture, because the frame holds
    // plain texture pointers that must last until the backend has drawn.
    draw.material = material;
    draw.textureOverride = properties.texture;
    draw.texture = properties.texture ? properties.texture.get() : material->texture.get();
    draw.layer = layer;
    draw.rim = HasRim(*material, properties);
    // Baked at once with the matrix and properties of this call; the mesh itself is not kept.
    // Blend mode, sidedness and queue are read from the material only when the pass is built.
    BakeMesh(*mesh, *material, matrix, properties, draw.baked);
}

void Renderer::Render() {
    if (!drawsThisFrame()) {
        // Draws queued for a skipped frame are dropped, or they would pile up and all appear in
        // the next one drawn.
        queued_.clear();
        return;
    }
    BuildFrame();
    lastDrawCalls_ = backend_->Draw(frame_);
    lastTriangles_ = frame_.TriangleCount();
    if (checkPartialRedraw) {
        // A negative answer means there was nothing to compare, so the frame does not count as
        // checked.
        if (const long long differ = backend_->DifferenceFromWhole(frame_); differ >= 0) {
            ++partialChecked_;
            if (differ > 0) {
                // The old count is tested before it goes up, so only the first differing frame is
                // remembered.
                if (partialDiffering_++ == 0) firstDifferingFrame_ = framesRendered_;
                LogWarning("frame " + std::to_string(framesRendered_) +
                           " drawn in part differs from its whole redraw in " + std::to_string(differ) + " pixels");
            }
        }
    }
    ++framesRendered_;
    // Only after drawing: the queue keeps alive the textures that the frame points to.
    queued_.clear();
}

bool Renderer::WritePng(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgba,
                        std::string* error) {
    // The cast makes the product size_t from the start, so large images do not overflow int. 540 x
    // 960 needs 2,073,600 bytes; a longer buffer is accepted and its rest ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        if (error) *error = "no image to write";
        return false;
    }
    std::error_code ec;
    // The error code only keeps this from throwing. If the folder cannot be made, the write below
    // fails and reports it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (!stbi_write_png(path.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        if (error) *error = "cannot write " + path.string();
        return false;
    }
    return true;
}

bool Renderer::SaveScreenshot(const std::filesystem::path& path, std::string* error) {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    std::string why;
    bool ok = backend_->ReadPixels(rgba, width, height, why);
    // Writes only what was read; whichever step fails leaves its reason in `why`, so both share
    // the report below.
    if (ok) ok = WritePng(path, width, height, rgba, &why);
    if (!ok) {
        const std::string message = "Screenshot " + path.string() + " not written: " + why;
        LogError(message);
        if (error) *error = message;
        return false;
    }
    LogInfo("Screenshot written to " + path.string());
    return true;
}

}  // namespace engine
