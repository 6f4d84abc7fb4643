// SPDX-License-Identifier: MIT
#include "platform/render/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

static_assert(sizeof(Vertex3D) == 44, "Vertex3D is compared as bytes: it must have no padding");

PixelRect PixelRect::Union(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

PixelRect PixelRect::Intersect(const PixelRect& a, const PixelRect& b) {
    PixelRect r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    if (r.empty()) return {};
    return r;
}

namespace {

// The integer viewport the GL backend sets for a rectangle of the frame.
glm::ivec4 Viewport(const Rect2D& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
}

PixelRect ToRect(const glm::ivec4& v) { return {v.x, v.y, v.x + v.z, v.y + v.w}; }

bool SameVertex(const Vertex2D& a, const Vertex2D& b) {
    return a.position == b.position && a.uv == b.uv && a.color == b.color && a.slot == b.slot;
}

bool SameLighting(const Lighting& a, const Lighting& b) {
    return a.sky == b.sky && a.equator == b.equator && a.ground == b.ground && a.towardsLight == b.towardsLight &&
           a.lightColor == b.lightColor;
}

// Bounds of points in pixels, widened to whole pixels and a pixel more on each side so that
// every pixel a triangle touches (and its filtered edge) is inside.
PixelRect Widen(glm::vec2 lo, glm::vec2 hi) {
    // Far off-screen values stay within what an int holds.
    constexpr float kFar = 1e6f;
    lo = glm::clamp(lo, glm::vec2(-kFar), glm::vec2(kFar));
    hi = glm::clamp(hi, glm::vec2(-kFar), glm::vec2(kFar));
    return {static_cast<int>(std::floor(lo.x)) - 1, static_cast<int>(std::floor(lo.y)) - 1,
            static_cast<int>(std::ceil(hi.x)) + 1, static_cast<int>(std::ceil(hi.y)) + 1};
}

}  // namespace

long long FrameDamage::damagedArea() const {
    long long area = 0;
    for (const PixelRect& r : rects_) area += r.area();
    return area;
}

void FrameDamage::Take(const RenderFrame& frame, Record& out) {
    out.width = frame.width;
    out.height = frame.height;
    out.lighting = frame.lighting;
    out.passes.clear();
    out.batches.clear();
    out.vertices.clear();
    out.indices.clear();
    out.listCount = 0;
    auto takeLists = [&](const std::vector<const Draw2D*>& lists, const glm::ivec4& viewport) {
        for (const Draw2D* list : lists) {
            const size_t k = out.listCount++;
            if (out.lists.size() < out.listCount) out.lists.emplace_back();
            ListRecord& record = out.lists[k];
            record.list = list;
            record.version = list->version();
            record.viewport = viewport;
            const glm::vec2 size = list->canvasSize();
            record.size = size.x > 0 && size.y > 0 ? size : glm::vec2(viewport.z, viewport.w);
            // A list that did not change since the last frame (a canvas with nothing new)
            // takes over the triangles recorded then.
            ListRecord* was = valid_ && &out != &last_ && k < last_.listCount ? &last_.lists[k] : nullptr;
            record.kept = was && was->list == list && was->version == record.version;
            if (record.kept) {
                std::swap(record.triangles, was->triangles);
                continue;
            }
            record.triangles.clear();
            const std::vector<Vertex2D>& vertices = list->vertices();
            for (const Draw2D::Batch& batch : list->batches()) {
                for (std::uint32_t v = batch.first; v + 2 < batch.first + batch.count; v += 3) {
                    Triangle& t = record.triangles.emplace_back();
                    t.v[0] = vertices[v];
                    t.v[1] = vertices[v + 1];
                    t.v[2] = vertices[v + 2];
                    const int slot = t.v[0].slot;
                    t.texture = slot == 0 || slot > batch.textureCount ? nullptr : batch.textures[slot - 1];
                }
            }
        }
    };
    for (const CameraPass& pass : frame.passes) {
        PassRecord record;
        record.viewport = Viewport(pass.viewport);
        record.clear = pass.clear;
        record.clearColor = pass.clearColor;
        record.viewProjection = pass.viewProjection;
        record.cameraPosition = pass.cameraPosition;
        record.firstBatch = static_cast<std::uint32_t>(out.batches.size());
        record.batchCount = pass.batchCount;
        record.firstVertex = static_cast<std::uint32_t>(out.vertices.size());
        record.firstIndex = static_cast<std::uint32_t>(out.indices.size());
        if (pass.batchCount > 0) {
            // A pass's batches cover one run of indices, and those one run of vertices.
            const DrawBatch3D& first = frame.batches[pass.firstBatch];
            const DrawBatch3D& last = frame.batches[pass.firstBatch + pass.batchCount - 1];
            const std::uint32_t i0 = first.firstIndex, i1 = last.firstIndex + last.indexCount;
            std::uint32_t v0 = ~0u, v1 = 0;
            for (std::uint32_t i = i0; i < i1; ++i) {
                v0 = std::min(v0, frame.indices[i]);
                v1 = std::max(v1, frame.indices[i]);
            }
            if (i1 > i0) {
                out.vertices.insert(out.vertices.end(), frame.vertices.begin() + v0, frame.vertices.begin() + v1 + 1);
                record.vertexCount = v1 + 1 - v0;
                for (std::uint32_t i = i0; i < i1; ++i) out.indices.push_back(frame.indices[i] - v0);
                record.indexCount = i1 - i0;
            }
            for (std::uint32_t b = 0; b < pass.batchCount; ++b) {
                DrawBatch3D batch = frame.batches[pass.firstBatch + b];
                batch.firstIndex -= i0;
                out.batches.push_back(batch);
            }
        }
        out.passes.push_back(record);
        takeLists(pass.overlays, record.viewport);
    }
    takeLists(frame.screenOverlays, glm::ivec4(0, 0, frame.width, frame.height));
}

bool FrameDamage::SameStructure(const Record& a, const Record& b) const {
    if (a.width != b.width || a.height != b.height || a.passes.size() != b.passes.size() || a.listCount != b.listCount)
        return false;
    for (size_t i = 0; i < a.passes.size(); ++i) {
        const PassRecord &pa = a.passes[i], &pb = b.passes[i];
        if (pa.viewport != pb.viewport || pa.clear != pb.clear ||
            (pa.clear == CameraClearFlags::SolidColor && pa.clearColor != pb.clearColor))
            return false;
    }
    for (size_t i = 0; i < a.listCount; ++i) {
        const ListRecord &la = a.lists[i], &lb = b.lists[i];
        if (la.list != lb.list || la.viewport != lb.viewport || la.size != lb.size) return false;
    }
    return true;
}

FrameDamage::Change3D FrameDamage::Compare3D(const Record& a, const PassRecord& pa, const Record& b,
                                             const PassRecord& pb) const {
    if (pa.batchCount == 0 && pb.batchCount == 0) return Change3D::None;
    if (pa.viewProjection != pb.viewProjection) return Change3D::Camera;
    if (pa.cameraPosition != pb.cameraPosition || !SameLighting(a.lighting, b.lighting) ||
        pa.batchCount != pb.batchCount || pa.vertexCount != pb.vertexCount || pa.indexCount != pb.indexCount)
        return Change3D::Content;
    for (std::uint32_t i = 0; i < pa.batchCount; ++i) {
        const DrawBatch3D &x = a.batches[pa.firstBatch + i], &y = b.batches[pb.firstBatch + i];
        if (x.texture != y.texture || x.blend != y.blend || x.doubleSided != y.doubleSided ||
            x.firstIndex != y.firstIndex || x.indexCount != y.indexCount || x.depthTest != y.depthTest ||
            x.rim != y.rim)
            return Change3D::Content;
    }
    if (std::memcmp(a.indices.data() + pa.firstIndex, b.indices.data() + pb.firstIndex,
                    pa.indexCount * sizeof(std::uint32_t)) != 0)
        return Change3D::Content;
    return std::memcmp(a.vertices.data() + pa.firstVertex, b.vertices.data() + pb.firstVertex,
                       pa.vertexCount * sizeof(Vertex3D)) == 0
               ? Change3D::None
               : Change3D::Vertices;
}

namespace {

// Where a point lands in the viewport's pixels; false behind the eye, where the projection
// folds over (or for a point that is not a number).
bool ToPixels(const glm::mat4& m, const glm::vec3& p, const glm::ivec4& viewport, glm::vec2& out) {
    const glm::vec4 clip = m * glm::vec4(p, 1.0f);
    if (!(clip.w > 1e-4f) || !std::isfinite(clip.x) || !std::isfinite(clip.y)) return false;
    const glm::vec2 ndc = glm::clamp(glm::vec2(clip) / clip.w, glm::vec2(-1.0f), glm::vec2(1.0f));
    out = glm::vec2(viewport.x, viewport.y) + (ndc * 0.5f + 0.5f) * glm::vec2(viewport.z, viewport.w);
    return true;
}

}  // namespace

PixelRect FrameDamage::Project(const Record& record, const PassRecord& pass) const {
    const PixelRect view = ToRect(pass.viewport);
    if (pass.indexCount == 0) return {};
    glm::vec2 lo{1e30f}, hi{-1e30f}, p;
    for (std::uint32_t i = 0; i < pass.vertexCount; ++i) {
        if (!ToPixels(pass.viewProjection, record.vertices[pass.firstVertex + i].position, pass.viewport, p))
            return view;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return PixelRect::Intersect(Widen(lo, hi), view);
}

void FrameDamage::DamageChanged3D(const PassRecord& was, const PassRecord& now) {
    // Same camera, batches and triangles: only some vertices moved (an animated model, a
    // particle). Each run of triangles that touch one damages where it was and where it is;
    // a model's triangles lie together, so a run is about one object.
    const Vertex3D* a = last_.vertices.data() + was.firstVertex;
    const Vertex3D* b = current_.vertices.data() + now.firstVertex;
    moved_.resize(now.vertexCount);
    for (std::uint32_t i = 0; i < now.vertexCount; ++i) moved_[i] = std::memcmp(&a[i], &b[i], sizeof(Vertex3D)) != 0;
    const std::uint32_t* indices = current_.indices.data() + now.firstIndex;
    const PixelRect view = ToRect(now.viewport);
    glm::vec2 lo{1e30f}, hi{-1e30f};
    bool open = false;
    auto flush = [&] {
        if (open) Damage(PixelRect::Intersect(Widen(lo, hi), view));
        open = false;
        lo = glm::vec2(1e30f);
        hi = glm::vec2(-1e30f);
    };
    for (std::uint32_t t = 0; t + 2 < now.indexCount; t += 3) {
        const std::uint32_t i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        if (!moved_[i0] && !moved_[i1] && !moved_[i2]) {
            flush();
            continue;
        }
        for (std::uint32_t i : {i0, i1, i2})
            for (const Vertex3D* v : {&a[i], &b[i]}) {
                glm::vec2 p;
                if (!ToPixels(now.viewProjection, v->position, now.viewport, p)) return Damage(view);
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
        open = true;
    }
    flush();
}

void FrameDamage::Damage(const PixelRect& rect) {
    PixelRect r = PixelRect::Intersect(rect, PixelRect{0, 0, width_, height_});
    if (r.empty()) return;
    // Rectangles near each other are drawn as one: every rectangle costs the frame's draws
    // again, which pays only when it saves a fair amount of fill.
    auto worthJoining = [](const PixelRect& a, const PixelRect& b) {
        return PixelRect::Union(a, b).area() <= (a.area() + b.area()) * 5 / 4 + 64 * 64;
    };
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < rects_.size(); ++i) {
            if (!worthJoining(rects_[i], r)) continue;
            r = PixelRect::Union(rects_[i], r);
            rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
            joined = true;
            break;
        }
    }
    rects_.push_back(r);
    while (rects_.size() > static_cast<size_t>(maxRects_)) {
        // Join the pair that grows least.
        size_t bi = 0, bj = 1;
        long long best = -1;
        for (size_t i = 0; i < rects_.size(); ++i)
            for (size_t j = i + 1; j < rects_.size(); ++j) {
                const long long growth =
                    PixelRect::Union(rects_[i], rects_[j]).area() - rects_[i].area() - rects_[j].area();
                if (best < 0 || growth < best) best = growth, bi = i, bj = j;
            }
        rects_[bi] = PixelRect::Union(rects_[bi], rects_[bj]);
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bj));
    }
}

void FrameDamage::DamageTriangle(const ListRecord& list, const Triangle& triangle) {
    const PixelRect view = ToRect(list.viewport);
    if (!(list.size.x > 0 && list.size.y > 0)) return Damage(view);
    const glm::vec2 scale = glm::vec2(list.viewport.z, list.viewport.w) / list.size;
    const glm::vec2 origin(list.viewport.x, list.viewport.y);
    glm::vec2 lo = triangle.v[0].position, hi = lo;
    for (const Vertex2D& v : triangle.v) {
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) return Damage(view);
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    // Lists are cut to their viewport when drawn.
    Damage(PixelRect::Intersect(Widen(origin + lo * scale, origin + hi * scale), view));
}

void FrameDamage::CompareLists() {
    auto same = [](const Triangle& a, const Triangle& b) {
        return a.texture == b.texture && SameVertex(a.v[0], b.v[0]) && SameVertex(a.v[1], b.v[1]) &&
               SameVertex(a.v[2], b.v[2]);
    };
    for (size_t k = 0; k < current_.listCount; ++k) {
        const ListRecord &was = last_.lists[k], &now = current_.lists[k];
        const Triangle* b = now.triangles.data();
        const auto m = static_cast<std::uint32_t>(now.triangles.size());
        if (!now.kept) {
            const Triangle* a = was.triangles.data();
            const auto n = static_cast<std::uint32_t>(was.triangles.size());
            // What stayed at the start and at the end; the middle of each changed (text grown,
            // an item shown or hidden shifts what follows without changing it).
            std::uint32_t head = 0;
            while (head < n && head < m && same(a[head], b[head])) ++head;
            std::uint32_t tail = 0;
            while (tail < n - head && tail < m - head && same(a[n - 1 - tail], b[m - 1 - tail])) ++tail;
            if (n == m) {
                for (std::uint32_t i = head; i < n - tail; ++i)
                    if (!same(a[i], b[i])) {
                        DamageTriangle(was, a[i]);
                        DamageTriangle(now, b[i]);
                    }
            } else {
                for (std::uint32_t i = head; i < n - tail; ++i) DamageTriangle(was, a[i]);
                for (std::uint32_t i = head; i < m - tail; ++i) DamageTriangle(now, b[i]);
            }
        }
        if (!changedTextures_.empty())
            for (std::uint32_t i = 0; i < m; ++i)
                if (b[i].texture &&
                    std::find(changedTextures_.begin(), changedTextures_.end(), b[i].texture) != changedTextures_.end())
                    DamageTriangle(now, b[i]);
    }
}

void FrameDamage::Compute(const RenderFrame& frame, FunctionRef<bool(const Texture*)> changes) {
    Take(frame, current_);
    width_ = frame.width;
    height_ = frame.height;
    rects_.clear();
    // Each rectangle draws the whole frame again, cut to it: with many triangles their
    // vertex work costs more than the fill that apart rectangles save.
    maxRects_ = frame.TriangleCount() > kManyTriangles ? 1 : kMaxRects;
    full_ = !valid_ || !SameStructure(last_, current_);
    if (!full_) {
        changedTextures_.clear();
        auto note = [&](const Texture* t) {
            if (t && changes(t) &&
                std::find(changedTextures_.begin(), changedTextures_.end(), t) == changedTextures_.end())
                changedTextures_.push_back(t);
        };
        for (size_t k = 0; k < current_.listCount; ++k)
            for (const Draw2D::Batch& batch : current_.lists[k].list->batches())
                for (int s = 0; s < batch.textureCount; ++s) note(batch.textures[s]);
        for (size_t i = 0; i < current_.passes.size(); ++i) {
            const PassRecord &now = current_.passes[i], &was = last_.passes[i];
            bool textureChanged = false;
            for (std::uint32_t b = 0; b < now.batchCount && !textureChanged; ++b) {
                const Texture* t = current_.batches[now.firstBatch + b].texture;
                textureChanged = t && changes(t);
            }
            switch (Compare3D(last_, was, current_, now)) {
                case Change3D::None:
                    if (textureChanged) Damage(Project(current_, now));
                    break;
                case Change3D::Camera:
                    // The camera itself moved: everything it shows moves with it.
                    Damage(ToRect(now.viewport));
                    break;
                case Change3D::Content:
                    Damage(Project(last_, was));
                    Damage(Project(current_, now));
                    break;
                case Change3D::Vertices:
                    DamageChanged3D(was, now);
                    if (textureChanged) Damage(Project(current_, now));
                    break;
            }
        }
        CompareLists();
        if (static_cast<double>(damagedArea()) >
            kFullShare * static_cast<double>(current_.width) * static_cast<double>(current_.height))
            full_ = true;
    }
    if (full_) rects_.clear();
    std::swap(last_, current_);
    valid_ = true;
}

}  // namespace engine
