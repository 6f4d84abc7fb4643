// SPDX-License-Identifier: MIT
#include "platform/ui/Image.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/log/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"

namespace engine {
namespace {

glm::vec2 Apply(const glm::mat4& m, glm::vec2 p) { return glm::vec2(m * glm::vec4(p, 0.0f, 1.0f)); }

// The sprite's uv for a point of the rectangle (uv y runs down the image).
glm::vec2 UvAt(const Rect2D& rect, const Rect2D& uv, glm::vec2 p) {
    const float fx = rect.w > 0 ? (p.x - rect.x) / rect.w : 0.0f;
    const float fy = rect.h > 0 ? (p.y - rect.y) / rect.h : 0.0f;
    return {uv.x + fx * uv.w, uv.y + (1.0f - fy) * uv.h};
}

void EmitQuad(Draw2D& out, const glm::mat4& m, const Rect2D& r, const Rect2D& uv, const Texture* texture,
              glm::vec4 color) {
    if (r.w <= 0 || r.h <= 0) return;
    const glm::vec2 corners[4] = {Apply(m, {r.x, r.y}), Apply(m, {r.xMax(), r.y}), Apply(m, {r.xMax(), r.yMax()}),
                                  Apply(m, {r.x, r.yMax()})};
    const glm::vec2 uvs[4] = {{uv.x, uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.y}, {uv.x, uv.y}};
    out.Quad(corners, uvs, texture, color);
}

const Rect2D kFullUv{0, 0, 1, 1};

// A flat sprite (one colour in every texel) is drawn as colour alone, its own folded into
// the image's.
const Texture* TextureOf(const Sprite* sprite) { return sprite && !sprite->Flat() ? sprite->texture : nullptr; }

}  // namespace

void Image::SetSprite(std::string_view name) {
    const Sprite* found = SpriteAtlas::Default().Find(name);
    if (!found && !name.empty()) LogWarning("Unknown sprite: " + std::string(name));
    SetSprite(found);
}

const std::string& Image::spriteName() const {
    static const std::string kNone;
    return sprite_ ? sprite_->name : kNone;
}

void Image::SetFillAmount(float amount) { Set(fillAmount_, std::clamp(amount, 0.0f, 1.0f)); }

void Image::SetNativeSize() {
    if (!sprite_) return;
    if (auto* rt = rectTransform()) rt->SetSize(sprite_->size());
}

void Image::Populate(Draw2D& out, const glm::mat4& m, const Rect2D& rect, glm::vec4 tint) {
    const glm::vec4 c = color_ * tint * (sprite_ ? sprite_->FlatColor() : glm::vec4(1.0f));
    if (c.a <= 0.0f) return;
    switch (type_) {
        case Type::Sliced: PopulateSliced(out, m, rect, c); break;
        case Type::Filled: PopulateFilled(out, m, rect, c); break;
        case Type::Simple:
            NoteOpaque(out, m, rect, c);
            EmitQuad(out, m, rect, sprite_ ? sprite_->uv : kFullUv, TextureOf(sprite_), c);
            break;
    }
}

void Image::NoteOpaque(Draw2D& out, const glm::mat4& m, const Rect2D& rect, glm::vec4 color) const {
    if (color.a < 1.0f || rect.w <= 0 || rect.h <= 0) return;
    float insetX = 0.0f, insetY = 0.0f;  // a colour alone (no sprite, or a flat one) is opaque to its edge
    if (sprite_ && !sprite_->Flat()) {
        const float inset = sprite_->OpaqueInset();
        if (inset < 0.0f) return;
        insetX = inset / sprite_->pixels.w * rect.w;
        insetY = inset / sprite_->pixels.h * rect.h;
    }
    const Rect2D inner{rect.x + insetX, rect.y + insetY, rect.w - 2 * insetX, rect.h - 2 * insetY};
    const glm::vec2 corners[4] = {Apply(m, {inner.x, inner.y}), Apply(m, {inner.xMax(), inner.y}),
                                  Apply(m, {inner.xMax(), inner.yMax()}), Apply(m, {inner.x, inner.yMax()})};
    out.NoteOpaque(corners);
}

void Image::PopulateSliced(Draw2D& out, const glm::mat4& m, const Rect2D& rect, glm::vec4 color) {
    if (!sprite_ || sprite_->border == glm::vec4(0.0f) || sprite_->Flat()) {
        EmitQuad(out, m, rect, sprite_ ? sprite_->uv : kFullUv, TextureOf(sprite_), color);
        return;
    }
    // Borders in canvas units (one sprite pixel each), shrunk together when the
    // rectangle is smaller than both borders of an axis.
    glm::vec4 b = sprite_->border;  // left, bottom, right, top
    const float sx = b.x + b.z > rect.w ? rect.w / (b.x + b.z) : 1.0f;
    const float sy = b.y + b.w > rect.h ? rect.h / (b.y + b.w) : 1.0f;
    const float xs[4] = {rect.x, rect.x + b.x * sx, rect.xMax() - b.z * sx, rect.xMax()};
    const float ys[4] = {rect.y, rect.y + b.y * sy, rect.yMax() - b.w * sy, rect.yMax()};
    const Rect2D& uv = sprite_->uv;
    const Rect2D& px = sprite_->pixels;
    const float us[4] = {uv.x, uv.x + b.x / px.w * uv.w, uv.xMax() - b.z / px.w * uv.w, uv.xMax()};
    // uv y runs down: the bottom row of the rectangle is the bottom of the sprite.
    const float vs[4] = {uv.yMax(), uv.yMax() - b.y / px.h * uv.h, uv.y + b.w / px.h * uv.h, uv.y};
    // A large middle that is a plain ramp goes as colours alone, after the border (the parts
    // do not overlap) so that the border stays one run of the texture.
    const Rect2D middle{xs[1], ys[1], xs[2] - xs[1], ys[2] - ys[1]};
    constexpr float kLeastRampArea = 64.0f * 64.0f;
    const bool ramp = middle.w * middle.h >= kLeastRampArea && sprite_->MiddleRamp();
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (ramp && i == 1 && j == 1) continue;
            const Rect2D part{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            const Rect2D partUv{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
            EmitQuad(out, m, part, partUv, sprite_->texture, color);
        }
    }
    if (!ramp) return;
    // The picture's corners top-left, top-right, bottom-right, bottom-left; the quad's run
    // bottom-left, bottom-right, top-right, top-left.
    const glm::vec4* c = sprite_->middleCorners;
    const glm::vec2 p[4] = {Apply(m, {middle.x, middle.y}), Apply(m, {middle.xMax(), middle.y}),
                            Apply(m, {middle.xMax(), middle.yMax()}), Apply(m, {middle.x, middle.yMax()})};
    const glm::u8vec4 k[4] = {PackColor(c[3] * color), PackColor(c[2] * color), PackColor(c[1] * color),
                              PackColor(c[0] * color)};
    static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
    Vertex2D quad[6];
    for (int i = 0; i < 6; ++i) quad[i] = Vertex2D{p[kOrder[i]], glm::vec2(0.5f), k[kOrder[i]]};
    out.Triangles(quad, 6, nullptr);
}

void Image::PopulateFilled(Draw2D& out, const glm::mat4& m, const Rect2D& rect, glm::vec4 color) {
    const float f = fillAmount_;
    if (f <= 0.0f) return;
    const Texture* texture = TextureOf(sprite_);
    const Rect2D& uv = sprite_ ? sprite_->uv : kFullUv;
    if (fillMethod_ != FillMethod::Radial360) {
        Rect2D part = rect;
        if (fillMethod_ == FillMethod::Horizontal) {
            part.w = rect.w * f;
            if (fillOrigin_ == FillOrigin::Right) part.x = rect.xMax() - part.w;
        } else {
            part.h = rect.h * f;
            if (fillOrigin_ == FillOrigin::Top) part.y = rect.yMax() - part.h;
        }
        if (sprite_ && sprite_->border != glm::vec4(0.0f)) {
            // A sliced bar keeps its rounded ends at any fill.
            PopulateSliced(out, m, part, color);
            return;
        }
        const glm::vec2 a = UvAt(rect, uv, {part.x, part.yMax()});
        const glm::vec2 b = UvAt(rect, uv, {part.xMax(), part.y});
        EmitQuad(out, m, part, Rect2D{a.x, a.y, b.x - a.x, b.y - a.y}, texture, color);
        return;
    }

    // Radial: a fan from the centre over the swept part of the rectangle's outline.
    constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
    const glm::vec2 centre{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
    const glm::vec2 half{rect.w * 0.5f, rect.h * 0.5f};
    if (half.x <= 0 || half.y <= 0) return;
    float start = 0.0f;
    switch (fillOrigin_) {
        case FillOrigin::Right: start = 0.0f; break;
        case FillOrigin::Top: start = kTau * 0.25f; break;
        case FillOrigin::Left: start = kTau * 0.5f; break;
        case FillOrigin::Bottom: start = kTau * 0.75f; break;
    }
    const float sweep = f * kTau;
    const float sign = fillClockwise_ ? -1.0f : 1.0f;
    auto edgePoint = [&](float angle) {
        const glm::vec2 d{std::cos(angle), std::sin(angle)};
        const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
        const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
        return centre + d * std::min(tx, ty);
    };
    // The start, the corners passed and the end: six points at most, so fixed arrays.
    std::array<std::pair<float, glm::vec2>, 6> outline;  // (swept angle, point)
    size_t points = 0;
    outline[points++] = {0.0f, edgePoint(start)};
    const glm::vec2 corners[4] = {{half.x, half.y}, {-half.x, half.y}, {-half.x, -half.y}, {half.x, -half.y}};
    for (const auto& c : corners) {
        float rel = sign * (std::atan2(c.y, c.x) - start);
        rel = std::fmod(rel, kTau);
        if (rel < 0) rel += kTau;
        if (rel > 0.0f && rel < sweep) outline[points++] = {rel, centre + c};
    }
    outline[points++] = {sweep, edgePoint(start + sign * sweep)};
    // The corners between them in swept order (four at most: an insertion sort).
    for (size_t i = 2; i + 1 < points; ++i)
        for (size_t j = i; j > 1 && outline[j].first < outline[j - 1].first; --j) std::swap(outline[j], outline[j - 1]);

    const glm::u8vec4 packed = PackColor(color);
    std::array<Vertex2D, (outline.size() - 1) * 3> tris;
    size_t count = 0;
    auto vertex = [&](glm::vec2 p) { return Vertex2D{Apply(m, p), UvAt(rect, uv, p), packed}; };
    for (size_t i = 0; i + 1 < points; ++i) {
        tris[count++] = vertex(centre);
        tris[count++] = vertex(outline[i].second);
        tris[count++] = vertex(outline[i + 1].second);
    }
    out.Triangles(tris.data(), count, texture);
}

}  // namespace engine
