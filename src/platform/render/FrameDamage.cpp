// SPDX-License-Identifier: MIT
#include "platform/render/FrameDamage.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace engine {

// Finds which pixels of a frame differ from the frame before it and gathers them into a short list
// of rectangles. Compute drives it: Take copies the new frame into current_, and the comparison
// with last_ sends each difference to Damage, which clips and joins the rectangles. 3D draws are
// matched by a key made of content, state and pass; 2D lists are compared triangle by triangle.
// When the two frames are built differently, or too much changed, full_ is set and the list left
// empty. The records swap at the end, so each call is measured against the one before.
static_assert(sizeof(Vertex3D) == 44, "Vertex3D is hashed as bytes: it must have no padding");

// An empty rectangle adds nothing to the other; without these checks its corners would stretch the
// result.
PixelRect PixelRect::Union(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Rectangles that do not overlap give crossed edges (x1 below x0), which come back as a default
// rectangle, so no caller sees them.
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

// The viewport holds a size in z and w, the rectangle its far edges: (10, 20, 30, 40) becomes x 10
// to 40, y 20 to 60.
PixelRect ToRect(const glm::ivec4& v) { return {v.x, v.y, v.x + v.z, v.y + v.w}; }

// The finaliser of splitmix64: every bit of the input moves every bit of the output.
std::uint64_t Mix(std::uint64_t x) {
    // Each step can be undone, so two different inputs never mix to the same value; the
    // multiplications are meant to wrap.
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// The comparison is exact. A position that is not a number never equals itself, so its triangle
// counts as changed wherever it is compared.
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
    // The far edges are exclusive: x from 10.4 to 20.2 gives 9 and 22, so pixels 9 to 21, one more
    // on each side than the 10 to 20 it touches.
    return {static_cast<int>(std::floor(lo.x)) - 1, static_cast<int>(std::floor(lo.y)) - 1,
            static_cast<int>(std::ceil(hi.x)) + 1, static_cast<int>(std::ceil(hi.y)) + 1};
}

}  // namespace

// Rectangles may still overlap, and the shared part then counts once for each. After a full frame
// this is 0, because Compute empties the list.
long long FrameDamage::damagedArea() const {
    long long area = 0;
    for (const PixelRect& r : rects_) area += r.area();
    return area;
}

// Fills a record while reusing its storage. Lists are numbered in one run, each pass's overlays in
// pass order and then the screen's, so index k means the same place in both records as long as the
// frame's structure holds.
void FrameDamage::Take(const RenderFrame& frame, Record& out) {
    out.width = frame.width;
    out.height = frame.height;
    out.lighting = frame.lighting;
    out.passes.clear();
    out.listCount = 0;
    auto takeLists = [&](const std::vector<const Draw2D*>& lists, const glm::ivec4& viewport) {
        for (const Draw2D* list : lists) {
            const size_t k = out.listCount++;
            // The vector only grows; entries from listCount on are leftovers of earlier frames and
            // must not be read.
            if (out.lists.size() < out.listCount) out.lists.emplace_back();
            ListRecord& record = out.lists[k];
            record.list = list;
            record.version = list->version();
            record.viewport = viewport;
            const glm::vec2 size = list->canvasSize();
            // A list without a canvas size is taken to be in viewport pixels, which makes its
            // scale 1 in DamageTriangle.
            record.size = size.x > 0 && size.y > 0 ? size : glm::vec2(viewport.z, viewport.w);
            // A list that did not change since the last frame (a canvas with nothing new)
            // takes over the triangles recorded then.
            ListRecord* was = valid_ && &out != &last_ && k < last_.listCount ? &last_.lists[k] : nullptr;
            // This relies on the version changing with every edit of the list; an edit that kept
            // it would go unnoticed here.
            record.kept = was && was->list == list && was->version == record.version;
            if (record.kept) {
                // The swap leaves stale triangles in the last record, so CompareLists must look at
                // kept before it reads them.
                std::swap(record.triangles, was->triangles);
                continue;
            }
            record.triangles.clear();
            const std::vector<Vertex2D>& vertices = list->vertices();
            for (const Draw2D::Batch& batch : list->batches()) {
                // One or two vertices left over at the end of a batch are ignored: first 6 and
                // count 7 give triangles at 6 and 9 only.
                for (std::uint32_t v = batch.first; v + 2 < batch.first + batch.count; v += 3) {
                    Triangle& t = record.triangles.emplace_back();
                    t.v[0] = vertices[v];
                    t.v[1] = vertices[v + 1];
                    t.v[2] = vertices[v + 2];
                    const int slot = t.v[0].slot;
                    // The first vertex's slot speaks for the whole triangle. Slot 0 means no
                    // texture and slot 2 means textures[1]; a slot beyond the batch's count is
                    // recorded as untextured.
                    t.texture = slot == 0 || slot > batch.textureCount ? nullptr : batch.textures[slot - 1];
                }
            }
        }
    };
    out.draws.clear();
    for (const CameraPass& pass : frame.passes) {
        PassRecord record;
        record.viewport = Viewport(pass.viewport);
        record.clear = pass.clear;
        record.clearColor = pass.clearColor;
        record.viewProjection = pass.viewProjection;
        record.cameraPosition = pass.cameraPosition;
        // The draws of all passes lie in one array; a pass owns the range that TakeDraws appends
        // between this line and the count below.
        record.firstDraw = static_cast<std::uint32_t>(out.draws.size());
        TakeDraws(frame, pass, static_cast<std::uint32_t>(out.passes.size()), out);
        record.drawCount = static_cast<std::uint32_t>(out.draws.size()) - record.firstDraw;
        out.passes.push_back(record);
        takeLists(pass.overlays, record.viewport);
    }
    takeLists(frame.screenOverlays, glm::ivec4(0, 0, frame.width, frame.height));
    // The table of draws by key. Two draws alike in one pass (two equal sparks) get keys of
    // their own, in drawing order, so a frame that draws one of them fewer damages it.
    size_t capacity = 16;
    while (capacity < out.draws.size() * 2) capacity *= 2;
    // Open addressing: 0 marks a free slot and d + 1 stands for draw d. At least half of the slots
    // stay free (20 draws get 64), so every probe reaches a free one and ends.
    out.slots.assign(capacity, 0u);
    const size_t mask = capacity - 1;
    for (size_t d = 0; d < out.draws.size(); ++d) {
        // A reference, so a key changed below is stored in the draw. Equal draws walk the same
        // chain of keys in each frame: with three sparks before and two now, the first two match
        // and the third is left over.
        std::uint64_t& key = out.draws[d].key;
        for (;;) {
            size_t i = key & mask;
            while (out.slots[i] != 0 && out.draws[out.slots[i] - 1].key != key) i = (i + 1) & mask;
            if (out.slots[i] == 0) {
                out.slots[i] = static_cast<std::uint32_t>(d + 1);
                break;
            }
            key = Mix(key + 1);
        }
    }
}

// Probes exactly as Take inserts, from key & mask upwards until a free slot; the two must change
// together. Returns the index in draws, or -1, also for a record never filled.
std::int64_t FrameDamage::Record::Find(std::uint64_t key) const {
    if (slots.empty()) return -1;
    const size_t mask = slots.size() - 1;
    for (size_t i = key & mask; slots[i] != 0; i = (i + 1) & mask)
        if (draws[slots[i] - 1].key == key) return static_cast<std::int64_t>(slots[i]) - 1;
    return -1;
}

// Appends one key per draw of the pass, with the bounds that Project later turns into pixels.
// Equal keys are taken as equal pictures, so whatever affects how a draw looks has to enter the
// key, apart from the camera, the light and the texture's pixels, which are compared separately.
void FrameDamage::TakeDraws(const RenderFrame& frame, const CameraPass& pass, std::uint32_t passIndex, Record& out) {
    for (std::uint32_t d = 0; d < pass.drawCount; ++d) {
        const DrawRecord3D& draw = frame.draws[pass.firstDraw + d];
        DrawKey& key = out.draws.emplace_back();
        key.texture = draw.texture;
        std::uint64_t content = draw.content;
        if (content != 0) {
            key.lo = draw.boundsMin;
            key.hi = draw.boundsMax;
        } else {
            // Rebuilt every frame (particles, trails, labels, after-images): what it holds
            // is hashed, and its bounds found on the way.
            std::uint64_t h = 0xcbf29ce484222325ull;
            // The rotation brings high bits down to the low ones, which multiplication alone never
            // does.
            auto add = [&h](std::uint32_t word) { h = std::rotl((h ^ word) * 0x100000001b3ull, 29); };
            const Vertex3D* v = frame.vertices.data() + draw.firstVertex;
            // A draw without vertices must not read v[0]; its bounds shrink to the origin.
            glm::vec3 lo = draw.vertexCount > 0 ? v[0].position : glm::vec3(0.0f), hi = lo;
            std::uint32_t words[sizeof(Vertex3D) / 4];
            for (std::uint32_t i = 0; i < draw.vertexCount; ++i) {
                std::memcpy(words, &v[i], sizeof(Vertex3D));
                for (std::uint32_t w : words) add(w);
                lo = glm::min(lo, v[i].position);
                hi = glm::max(hi, v[i].position);
            }
            const std::uint32_t* indices = frame.indices.data() + draw.firstIndex;
            // Indices count from the draw's own first vertex, so the same shape hashes alike
            // wherever it lies in the frame's buffer: 100, 101, 102 with firstVertex 100 add 0, 1,
            // 2.
            for (std::uint32_t i = 0; i < draw.indexCount; ++i) add(indices[i] - draw.firstVertex);
            add(draw.vertexCount);
            // Hashes and stamps never meet: stamps stay far below the top bit.
            content = h | (1ull << 63);
            key.lo = lo;
            key.hi = hi;
        }
        // The low six bits hold the flags and the blend mode, which has room for values 0 to 7;
        // blend 1, double-sided with depth test and no rim gives 8 + 4 + 2 = 14. The texture
        // counts by address here, not by its pixels.
        const std::uint64_t state = reinterpret_cast<std::uintptr_t>(draw.texture) * 64 +
                                    static_cast<std::uint64_t>(draw.blend) * 8 + (draw.doubleSided ? 4u : 0u) +
                                    (draw.depthTest ? 2u : 0u) + (draw.rim ? 1u : 0u);
        key.key = Mix(Mix(content) ^ Mix(state + (static_cast<std::uint64_t>(passIndex) << 56)));
    }
}

// Compute walks both records with the same indices, so the counts have to agree before anything
// else is compared. A changed viewport, clear or canvas size can touch every pixel and therefore
// also ends the comparison; the clear colour matters only where it is used.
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

namespace {

// Where a point lands in the viewport's pixels; false behind the eye, where the projection
// folds over (or for a point that is not a number).
bool ToPixels(const glm::mat4& m, const glm::vec3& p, const glm::ivec4& viewport, glm::vec2& out) {
    const glm::vec4 clip = m * glm::vec4(p, 1.0f);
    // Written as a negated test so that a w that is not a number fails too.
    if (!(clip.w > 1e-4f) || !std::isfinite(clip.x) || !std::isfinite(clip.y)) return false;
    // Points outside the view land on its border. With x 100 and width 200, an ndc of 0.5 becomes
    // 100 + 0.75 * 200 = 250.
    const glm::vec2 ndc = glm::clamp(glm::vec2(clip) / clip.w, glm::vec2(-1.0f), glm::vec2(1.0f));
    out = glm::vec2(viewport.x, viewport.y) + (ndc * 0.5f + 0.5f) * glm::vec2(viewport.z, viewport.w);
    return true;
}

}  // namespace

// Projects the eight corners of the bounds, the bits of `corner` choosing low or high on each
// axis. One corner behind the eye leaves no usable bounds, so the whole viewport is returned. A
// box wholly off to one side still yields a thin strip at that border, because of the clamp and
// the widening.
PixelRect FrameDamage::Project(const PassRecord& pass, const DrawKey& draw) const {
    const PixelRect view = ToRect(pass.viewport);
    glm::vec2 lo{1e30f}, hi{-1e30f}, p;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 c((corner & 1) ? draw.hi.x : draw.lo.x, (corner & 2) ? draw.hi.y : draw.lo.y,
                          (corner & 4) ? draw.hi.z : draw.lo.z);
        if (!ToPixels(pass.viewProjection, c, pass.viewport, p)) return view;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return PixelRect::Intersect(Widen(lo, hi), view);
}

// Both passes must have the same camera and light, and matched_ must be cleared for all of last_'s
// draws; Compute sees to both. New, reordered or retextured draws damage their place now, and
// vanished ones the place they had.
void FrameDamage::CompareDraws(const PassRecord& was, const PassRecord& now,
                               FunctionRef<bool(const Texture*)> changes) {
    // A draw drawn again as it was leaves its pixels as they were, as long as it keeps its
    // place in the order among the others drawn again (blending and depth ties depend on it).
    std::int64_t latest = -1;
    const Texture* checked = nullptr;
    bool checkedChanges = false;
    for (std::uint32_t d = 0; d < now.drawCount; ++d) {
        const DrawKey& draw = current_.draws[now.firstDraw + d];
        std::int64_t j = last_.Find(draw.key);
        // The search covers the draws of all passes; a hit outside this pass's range is no match.
        if (j < was.firstDraw || j >= static_cast<std::int64_t>(was.firstDraw) + was.drawCount) j = -1;
        bool damaged = j < 0;
        if (j >= 0) {
            matched_[static_cast<size_t>(j)] = 1;
            // If A, B, C were drawn before and A, C, B now, the old indices run 0, 2, 1: B falls
            // behind C and is damaged, while A and C stay.
            if (j < latest)
                damaged = true;
            else
                latest = j;
        }
        if (!damaged && draw.texture) {
            // Neighbouring draws often share a texture, so the last answer is kept and asked for
            // only when the texture differs.
            if (draw.texture != checked) checked = draw.texture, checkedChanges = changes(draw.texture);
            damaged = checkedChanges;
        }
        if (damaged) Damage(Project(now, draw));
    }
    for (std::uint32_t d = was.firstDraw; d < was.firstDraw + was.drawCount; ++d)
        if (!matched_[d]) Damage(Project(was, last_.draws[d]));
}

void FrameDamage::Damage(const PixelRect& rect) {
    PixelRect r = PixelRect::Intersect(rect, PixelRect{0, 0, width_, height_});
    if (r.empty()) return;
    // Rectangles near each other are drawn as one: every rectangle costs the frame's draws
    // again, which pays only when it saves a fair amount of fill.
    auto worthJoining = [](const PixelRect& a, const PixelRect& b) {
        // Two squares of 100 by 100 side by side join (20000 against a limit of 29096); with a gap
        // of 100 between them the union is 30000 and they stay apart.
        return PixelRect::Union(a, b).area() <= (a.area() + b.area()) * 5 / 4 + 64 * 64;
    };
    // Each join makes r larger, so the search starts again: a rectangle refused before may now be
    // worth joining.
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
    while (rects_.size() > static_cast<size_t>(kMaxRects)) {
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
        // bj is always above bi, so erasing it leaves the joined rectangle where it is.
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bj));
    }
}

// Scales from canvas units to viewport pixels: a canvas 1920 wide in a viewport of 960 puts x 100
// at 50 from the viewport's left edge. A position that is not finite has no bounds, so the whole
// viewport is damaged.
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

// Damages the old and the new place of each triangle that changed. With two triangles inserted
// after the fourth of ten, head is 4 and tail 6, so only the two new ones are damaged.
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
            // With equal counts the middle is compared pair by pair, so two distant changes do not
            // damage what lies between them.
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
        // This runs for kept lists too: a texture's pixels can change while the list that draws it
        // does not.
        if (!changedTextures_.empty())
            for (std::uint32_t i = 0; i < m; ++i)
                if (b[i].texture &&
                    std::find(changedTextures_.begin(), changedTextures_.end(), b[i].texture) != changedTextures_.end())
                    DamageTriangle(now, b[i]);
    }
}

// The lists and textures of `frame` must be alive during the call; those of the last frame are
// only compared by address, never followed. `changes` may be asked about one texture several times
// and should answer the same throughout.
void FrameDamage::Compute(const RenderFrame& frame, FunctionRef<bool(const Texture*)> changes) {
    Take(frame, current_);
    width_ = frame.width;
    height_ = frame.height;
    rects_.clear();
    // On the first call there is nothing to compare with, so the whole frame is due.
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
        matched_.assign(last_.draws.size(), 0);
        const bool sameLight = SameLighting(last_.lighting, current_.lighting);
        for (size_t i = 0; i < current_.passes.size(); ++i) {
            const PassRecord &now = current_.passes[i], &was = last_.passes[i];
            // Without draws then or now, a moved camera shows nothing different; the pass's
            // overlays are compared as lists.
            if (now.drawCount == 0 && was.drawCount == 0) continue;
            if (now.viewProjection != was.viewProjection || now.cameraPosition != was.cameraPosition || !sameLight)
                // The camera itself moved (or the light changed): everything it shows changes.
                Damage(ToRect(now.viewport));
            else
                CompareDraws(was, now, changes);
        }
        CompareLists();
        if (static_cast<double>(damagedArea()) >
            kFullShare * static_cast<double>(current_.width) * static_cast<double>(current_.height))
            full_ = true;
    }
    if (full_) rects_.clear();
    drawRects_.clear();
    // One rectangle per draw, in the order of current_.draws, so the indices agree. It has to be
    // filled before the swap below and stays empty for a full or unchanged frame.
    if (!full_ && !rects_.empty())
        for (const PassRecord& pass : current_.passes)
            for (std::uint32_t d = pass.firstDraw; d < pass.firstDraw + pass.drawCount; ++d)
                drawRects_.push_back(Project(pass, current_.draws[d]));
    // The old record becomes the storage that the next Take fills.
    std::swap(last_, current_);
    valid_ = true;
}

}  // namespace engine
