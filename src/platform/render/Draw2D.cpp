// SPDX-License-Identifier: MIT
#include "platform/render/Draw2D.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Font.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace engine {

Rect2D Rect2D::Intersect(const Rect2D& a, const Rect2D& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect2D{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Draw2D::Draw2D() = default;
Draw2D::~Draw2D() {
    if (renderer_) renderer_->Remove(*this);
}

void Draw2D::Clear() {
    vertices_.clear();
    batches_.clear();
    clipStack_.clear();
    covers_ = false;
}

void Draw2D::NoteOpaque(const glm::vec2 corners[4]) {
    if (hasClip() || canvasSize_.x <= 0 || canvasSize_.y <= 0) return;
    // Only an upright rectangle: bottom-left, bottom-right, top-right, top-left.
    constexpr float kSlack = 1e-3f;
    if (std::abs(corners[0].y - corners[1].y) > kSlack || std::abs(corners[2].y - corners[3].y) > kSlack ||
        std::abs(corners[0].x - corners[3].x) > kSlack || std::abs(corners[1].x - corners[2].x) > kSlack)
        return;
    const float x0 = std::min(corners[0].x, corners[1].x), x1 = std::max(corners[0].x, corners[1].x);
    const float y0 = std::min(corners[0].y, corners[3].y), y1 = std::max(corners[0].y, corners[3].y);
    if (x0 > 0.0f || y0 > 0.0f || x1 < canvasSize_.x || y1 < canvasSize_.y) return;
    vertices_.clear();
    batches_.clear();
    covers_ = true;
}

void Draw2D::PushClip(const Rect2D& rect) {
    clipStack_.push_back(clipStack_.empty() ? rect : Rect2D::Intersect(clipStack_.back(), rect));
}

void Draw2D::PopClip() {
    if (!clipStack_.empty()) clipStack_.pop_back();
}

Draw2D::Batch& Draw2D::BatchFor(const Texture* texture) {
    if (!texture) texture = Texture::White().get();
    const bool clipped = !clipStack_.empty();
    const Rect2D clip = clipped ? clipStack_.back() : Rect2D{};
    if (!batches_.empty()) {
        Batch& last = batches_.back();
        const bool sameClip = last.clipped == clipped && (!clipped || (last.clip.x == clip.x && last.clip.y == clip.y &&
                                                                       last.clip.w == clip.w && last.clip.h == clip.h));
        if (last.texture == texture && sameClip) return last;
    }
    batches_.push_back(Batch{texture, clipped, clip, static_cast<std::uint32_t>(vertices_.size()), 0});
    return batches_.back();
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
    if (hasClip() && currentClip().empty()) return;
    Batch& batch = BatchFor(texture);
    const glm::u8vec4 c = PackColor(color);
    static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
    for (int i : kOrder) vertices_.push_back(Vertex2D{corners[i], uvs[i], c});
    batch.count += 6;
}

void Draw2D::Triangles(const Vertex2D* vertices, size_t count, const Texture* texture) {
    count -= count % 3;
    if (count == 0) return;
    if (hasClip() && currentClip().empty()) return;
    Batch& batch = BatchFor(texture);
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    batch.count += static_cast<std::uint32_t>(count);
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
    for (const auto& c : corners) outer = std::max(outer, glm::distance(c, centre) * 1.01f);
    if (outer <= radius) return;  // the hole covers the whole area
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
        for (glm::vec2 p : {in0, out0, out1, in0, out1, in1}) ring.push_back(Vertex2D{p, {0.5f, 0.5f}, c});
    }
    Triangles(ring.data(), ring.size(), nullptr);
    PopClip();
}

float Draw2D::Text(Font& font, std::string_view utf8, glm::vec2 baseline, glm::vec4 color, float scale) {
    const TextLayout layout = font.Layout(utf8, scale);
    const Texture* atlas = &font.atlas();
    for (const GlyphQuad& g : layout.glyphs) {
        Quad(Rect2D{baseline.x + g.rect.x, baseline.y + g.rect.y, g.rect.w, g.rect.h}, atlas, g.uv, color);
    }
    return layout.width;
}

}  // namespace engine
