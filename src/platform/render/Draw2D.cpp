// SPDX-License-Identifier: MIT
#include "platform/render/Draw2D.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Font.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace engine {

// Turns quads, triangles, circle masks and text into one vertex list cut into batches, with
// clipping done on the geometry. Quad and Triangles pick a batch and texture slot through
// BatchFor, then hand the vertices to Append, which clips and stores them; CircleMask and Text
// build on those two. Append must directly follow BatchFor, since a batch's vertices are one
// unbroken run and a fresh batch stays empty until then. Changes to the geometry take a new
// version from a counter shared by all lists.
Rect2D Rect2D::Intersect(const Rect2D& a, const Rect2D& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not overlap give size 0, which empty() reports: spans 0..10 and 20..30
    // yield x0 = 20, x1 = 10 and a width of 0.
    return Rect2D{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Draw2D::Draw2D() = default;
Draw2D::~Draw2D() {
    if (renderer_) renderer_->Remove(*this);
}

void Draw2D::Clear() {
    version_ = ++versions_;
    vertices_.clear();
    batches_.clear();
    // Dropping the clips too means a push left without its pop cannot cut the next fill.
    clipStack_.clear();
    shades_.clear();
    covers_ = false;
}

bool Draw2D::CoversCanvas(const glm::vec2 corners[4]) const {
    // With the default canvas size of {0, 0} the extent is not known here, so such a list neither
    // counts as covering nor records shades.
    if (hasClip() || canvasSize_.x <= 0 || canvasSize_.y <= 0) return false;
    constexpr float kSlack = 1e-3f;
    if (std::abs(corners[0].y - corners[1].y) > kSlack || std::abs(corners[2].y - corners[3].y) > kSlack ||
        std::abs(corners[0].x - corners[3].x) > kSlack || std::abs(corners[1].x - corners[2].x) > kSlack)
        return false;
    // The minimum and maximum let a mirrored quad pass as well.
    const float x0 = std::min(corners[0].x, corners[1].x), x1 = std::max(corners[0].x, corners[1].x);
    const float y0 = std::min(corners[0].y, corners[3].y), y1 = std::max(corners[0].y, corners[3].y);
    return x0 <= 0.0f && y0 <= 0.0f && x1 >= canvasSize_.x && y1 >= canvasSize_.y;
}

// Must be called before the opaque quad itself is added, or that quad would be dropped with the
// rest. The covering mark then stays until Clear.
void Draw2D::NoteOpaque(const glm::vec2 corners[4]) {
    if (!CoversCanvas(corners)) return;
    version_ = ++versions_;
    vertices_.clear();
    batches_.clear();
    shades_.clear();
    covers_ = true;
}

void Draw2D::PushClip(const Rect2D& rect) {
    // Each entry is already cut by those below it, so the top alone is the clip in force and a pop
    // brings back the outer one.
    clipStack_.push_back(clipStack_.empty() ? rect : Rect2D::Intersect(clipStack_.back(), rect));
}

void Draw2D::PopClip() {
    if (!clipStack_.empty()) clipStack_.pop_back();
}

namespace {

Vertex2D Lerp(const Vertex2D& a, const Vertex2D& b, float t) {
    Vertex2D v;
    v.position = glm::mix(a.position, b.position, t);
    v.uv = glm::mix(a.uv, b.uv, t);
    // The cast to bytes cuts off the fraction, so adding a half rounds: 100.6 becomes 101, not
    // 100.
    v.color = glm::u8vec4(glm::mix(glm::vec4(a.color), glm::vec4(b.color), t) + 0.5f);
    v.slot = a.slot;
    return v;
}

// Cuts a convex polygon (a triangle cut by up to four edges: at most 7 vertices) to the side
// of one clip edge where `inside` holds; `cross` says where the edge cuts a to b (0..1).
template <typename Inside, typename Cross>
size_t ClipEdge(const Vertex2D* in, size_t count, Vertex2D* out, Inside inside, Cross cross) {
    size_t n = 0;
    for (size_t i = 0; i < count; ++i) {
        const Vertex2D& a = in[i];
        const Vertex2D& b = in[(i + 1) % count];
        const bool ia = inside(a), ib = inside(b);
        if (ia) out[n++] = a;
        // The edge is crossed only when a and b lie on different sides, so their coordinates
        // differ and the division in `cross` is never by zero. A triangle with one corner inside
        // yields 3 vertices, with two inside 4.
        if (ia != ib) out[n++] = Lerp(a, b, cross(a, b));
    }
    return n;
}

}  // namespace

Draw2D::Batch& Draw2D::BatchFor(const Texture* texture, std::uint8_t& slot) {
    // The white texture samples as 1: solid colour needs no texture at all.
    if (texture == Texture::White().get()) texture = nullptr;
    if (!batches_.empty()) {
        // Only the last batch may take more vertices; adding to an earlier one would change the
        // drawing order.
        Batch& last = batches_.back();
        if (!texture) {
            // Slot 0 samples nothing, so solid colour fits any batch, even one whose textures are
            // all taken.
            slot = 0;
            return last;
        }
        for (int i = 0; i < last.textureCount; ++i) {
            if (last.textures[i] == texture) {
                slot = static_cast<std::uint8_t>(i + 1);
                return last;
            }
        }
        // Slots count from 1: the second texture gets slot 2 and sits in textures[1]. A fifth
        // different texture opens a new batch.
        if (last.textureCount < Batch::kTextures) {
            last.textures[last.textureCount++] = texture;
            slot = static_cast<std::uint8_t>(last.textureCount);
            return last;
        }
    }
    Batch& batch = batches_.emplace_back();
    batch.first = static_cast<std::uint32_t>(vertices_.size());
    if (texture) batch.textures[batch.textureCount++] = texture;
    slot = texture ? 1 : 0;
    return batch;
}

void Draw2D::Append(Batch& batch, std::uint8_t slot, const Vertex2D* vertices, size_t count) {
    version_ = ++versions_;
    const size_t before = vertices_.size();
    if (!hasClip()) {
        vertices_.insert(vertices_.end(), vertices, vertices + count);
    } else {
        const Rect2D& clip = currentClip();
        for (size_t t = 0; t + 2 < count; t += 3) {
            const Vertex2D* tri = vertices + t;
            glm::vec2 lo = glm::min(glm::min(tri[0].position, tri[1].position), tri[2].position);
            glm::vec2 hi = glm::max(glm::max(tri[0].position, tri[1].position), tri[2].position);
            // A triangle that only touches the clip edge has no area inside and is skipped too.
            if (hi.x <= clip.x || lo.x >= clip.xMax() || hi.y <= clip.y || lo.y >= clip.yMax()) continue;
            if (lo.x >= clip.x && hi.x <= clip.xMax() && lo.y >= clip.y && hi.y <= clip.yMax()) {
                vertices_.insert(vertices_.end(), tri, tri + 3);
                continue;
            }
            // Attributes vary linearly over a triangle, so the cut pieces look as it did.
            Vertex2D a[8], b[8];
            std::copy_n(tri, 3, a);
            size_t n = 3;
            // The four passes swap the two buffers, so the result ends up in `a`. Each pass adds
            // at most one vertex to the convex shape: 3 grows to 7 at most, within the 8 places.
            n = ClipEdge(
                a, n, b, [&](const Vertex2D& v) { return v.position.x >= clip.x; },
                [&](const Vertex2D& p, const Vertex2D& q) {
                    return (clip.x - p.position.x) / (q.position.x - p.position.x);
                });
            n = ClipEdge(
                b, n, a, [&](const Vertex2D& v) { return v.position.x <= clip.xMax(); },
                [&](const Vertex2D& p, const Vertex2D& q) {
                    return (clip.xMax() - p.position.x) / (q.position.x - p.position.x);
                });
            n = ClipEdge(
                a, n, b, [&](const Vertex2D& v) { return v.position.y >= clip.y; },
                [&](const Vertex2D& p, const Vertex2D& q) {
                    return (clip.y - p.position.y) / (q.position.y - p.position.y);
                });
            n = ClipEdge(
                b, n, a, [&](const Vertex2D& v) { return v.position.y <= clip.yMax(); },
                [&](const Vertex2D& p, const Vertex2D& q) {
                    return (clip.yMax() - p.position.y) / (q.position.y - p.position.y);
                });
            // Fans the polygon out from its first vertex: 5 vertices give 3 triangles, fewer than
            // 3 give none. Writing i + 1 < n also holds for n = 0, where n - 1 would wrap round.
            for (size_t i = 1; i + 1 < n; ++i) {
                vertices_.push_back(a[0]);
                vertices_.push_back(a[i]);
                vertices_.push_back(a[i + 1]);
            }
        }
    }
    for (size_t i = before; i < vertices_.size(); ++i) vertices_[i].slot = slot;
    batch.count += static_cast<std::uint32_t>(vertices_.size() - before);
    // Only a batch opened for this call can still be at zero here, and it is the last one.
    if (batch.count == 0) batches_.pop_back();  // all of it clipped away: no empty draw
}

void Draw2D::Quad(const Rect2D& rect, const Texture* texture, const Rect2D& uv, glm::vec4 color) {
    const glm::vec2 corners[4] = {
        {rect.x, rect.y}, {rect.xMax(), rect.y}, {rect.xMax(), rect.yMax()}, {rect.x, rect.yMax()}};
    // uv y runs down the image while positions run up the screen.
    const glm::vec2 uvs[4] = {{uv.x, uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.y}, {uv.x, uv.y}};
    Quad(corners, uvs, texture, color);
}

void Draw2D::Quad(const glm::vec2 corners[4], const glm::vec2 uvs[4], const Texture* texture, glm::vec4 color) {
    if (color.a <= 0.0f) return;
    // Leaving before BatchFor keeps an invisible quad from opening a batch or using up a texture
    // slot.
    if (hasClip() && currentClip().empty()) return;
    std::uint8_t slot = 0;
    Batch& batch = BatchFor(texture, slot);
    // Alpha 0.5 packs to 128, so a shade keeps 1 - 128/255, about 0.498. The shade is noted before
    // Append because the current vertex count is then the quad's first vertex. CoversCanvas rules
    // out a clip, so all six vertices are stored.
    const glm::u8vec4 c = PackColor(color);
    // The blend reads the alpha as its byte: the darkening keeps what the quad would leave.
    if (slot == 0 && c.r == 0 && c.g == 0 && c.b == 0 && c.a < 255 && CoversCanvas(corners))
        shades_.push_back(Shade{static_cast<std::uint32_t>(vertices_.size()), 1.0f - static_cast<float>(c.a) / 255.0f});
    // Two triangles that share the diagonal from bottom-left to top-right.
    static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
    Vertex2D quad[6];
    for (int i = 0; i < 6; ++i) quad[i] = Vertex2D{corners[kOrder[i]], uvs[kOrder[i]], c};
    Append(batch, slot, quad, 6);
}

void Draw2D::Triangles(const Vertex2D* vertices, size_t count, const Texture* texture) {
    // Seven vertices count as six: a loose one would shift the grouping of the triangles added
    // after it.
    count -= count % 3;
    if (count == 0) return;
    if (hasClip() && currentClip().empty()) return;
    std::uint8_t slot = 0;
    Batch& batch = BatchFor(texture, slot);
    Append(batch, slot, vertices, count);
}

void Draw2D::CircleMask(const Rect2D& area, glm::vec2 centre, float radius, glm::vec4 color, int segments) {
    if (color.a <= 0.0f || area.empty()) return;
    if (radius <= 0.0f) {
        Quad(area, color);
        return;
    }
    // A ring from the circle out to a circle round the whole area, clipped to the area.
    const glm::vec2 corners[4] = {
        {area.x, area.y}, {area.xMax(), area.y}, {area.xMax(), area.yMax()}, {area.x, area.yMax()}};
    float outer = radius;
    // The outer rim is made of straight chords that dip inside the circle, to about 0.9988 of its
    // radius at the default 64 segments. The extra 1% keeps the corners covered.
    for (const auto& c : corners) outer = std::max(outer, glm::distance(c, centre) * 1.01f);
    if (outer <= radius) return;  // the hole covers the whole area
    // Trims the part of the ring that sticks out beyond the area. The push adds to a clip already
    // in force, and the pop at the end must match it.
    PushClip(area);
    segments = std::clamp(segments, 8, 512);
    const glm::u8vec4 c = PackColor(color);
    std::vector<Vertex2D> ring;
    ring.reserve(static_cast<size_t>(segments) * 6);
    for (int i = 0; i < segments; ++i) {
        const float a0 = 6.28318530718f * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 6.28318530718f * static_cast<float>(i + 1) / static_cast<float>(segments);
        const glm::vec2 d0(std::cos(a0), std::sin(a0)), d1(std::cos(a1), std::sin(a1));
        const glm::vec2 in0 = centre + d0 * radius, in1 = centre + d1 * radius;
        const glm::vec2 out0 = centre + d0 * outer, out1 = centre + d1 * outer;
        // Each segment is a four-sided piece of the ring, split into two triangles. The uv is a
        // filler, as the ring is drawn without a texture.
        for (glm::vec2 p : {in0, out0, out1, in0, out1, in1}) ring.push_back(Vertex2D{p, {0.5f, 0.5f}, c});
    }
    Triangles(ring.data(), ring.size(), nullptr);
    PopClip();
}

float Draw2D::Text(Font& font, std::string_view utf8, glm::vec2 baseline, glm::vec4 color, float scale) {
    const TextLayout layout = font.Layout(utf8, scale);
    const Texture* atlas = &font.atlas();
    for (const GlyphQuad& g : layout.glyphs) {
        // Glyph rectangles are relative to the pen, so the baseline moves them into place. The
        // returned width comes from the layout and stays the same when glyphs are clipped or fully
        // transparent.
        Quad(Rect2D{baseline.x + g.rect.x, baseline.y + g.rect.y, g.rect.w, g.rect.h}, atlas, g.uv, color);
    }
    return layout.width;
}

}  // namespace engine
