// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Draw2D.h"
#include "platform/render/RenderFrame.h"
#include "platform/scene/FunctionRef.h"

namespace engine {

// A rectangle of whole pixels, bottom-left origin, [x0, x1) x [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(width()) * height(); }
    static PixelRect Union(const PixelRect& a, const PixelRect& b);
    static PixelRect Intersect(const PixelRect& a, const PixelRect& b);
    bool operator==(const PixelRect&) const = default;
};

// Which part of the screen a frame changes against the frame drawn before it, so a backend
// that keeps its last image redraws only that part. It remembers what the last frame drew
// (the interface's triangles with their textures, each camera's draws, matrices and
// clearing) and compares: an interface triangle that changed damages its old and its new
// bounds (a list whose version stayed is not compared at all); under a still camera a 3D
// draw that came, went, changed or moved in the drawing order damages the screen bounds of its
// vertices (a draw is known by its bake stamp, or by a hash of what it holds when it is
// rebuilt every frame); a camera that moved damages its whole view; and anything it cannot
// place exactly (a new screen size, other cameras or lists, a texture whose pixels change)
// damages everything. A few damaged rectangles stay apart; more, or most of the screen,
// become one full redraw.
// Owned by a backend for its lifetime; Invalidate() after anything that lost the image.
class FrameDamage {
public:
    // Each rectangle draws the frame again, cut to it (the 3D to the draws that reach into
    // it): enough apart for a board whose pieces move in many places at once.
    static constexpr int kMaxRects = 8;
    // Above this share of the screen a frame is simply drawn whole.
    static constexpr double kFullShare = 0.6;

    // Compares `frame` with the last one given and remembers it. `changes` says whether a
    // texture's pixels change before this frame draws (it would be uploaded again).
    void Compute(const RenderFrame& frame, FunctionRef<bool(const Texture*)> changes);
    // The next frame is drawn whole.
    void Invalidate() { valid_ = false; }
    // Adds a rectangle to the frame just computed (something drew there besides the frame).
    void Add(const PixelRect& rect) {
        if (!full_) Damage(rect);
    }

    // The whole screen is redrawn.
    bool full() const { return full_; }
    // What to redraw when not full: up to kMaxRects rectangles apart; none when nothing changed.
    const std::vector<PixelRect>& rects() const { return rects_; }
    long long damagedArea() const;
    // When not full: the pixels each 3D draw of the frame may touch, in the frame's order of
    // draws (empty for none), so a rectangle is redrawn with only the draws that reach it.
    const std::vector<PixelRect>& drawRects() const { return drawRects_; }

private:
    struct Triangle {
        Vertex2D v[3];
        const Texture* texture = nullptr;  // null: solid colour
    };
    struct ListRecord {
        const Draw2D* list = nullptr;
        std::uint64_t version = 0;  // Draw2D::version when taken
        glm::ivec4 viewport{0};
        glm::vec2 size{0.0f};
        // The list's version is the one of the last frame's record at the same place: its
        // triangles are that record's (handed over, not copied) and need no comparing.
        bool kept = false;
        std::vector<Triangle> triangles;
    };
    struct PassRecord {
        glm::ivec4 viewport{0};
        CameraClearFlags clear = CameraClearFlags::Nothing;
        glm::vec4 clearColor{0.0f};
        glm::mat4 viewProjection{1.0f};
        glm::vec3 cameraPosition{0.0f};
        std::uint32_t firstDraw = 0, drawCount = 0;  // in the record's draws
    };
    // A 3D draw: what it looks like as one number (its content, texture, blending and pass),
    // and where its vertices lie.
    struct DrawKey {
        std::uint64_t key = 0;
        glm::vec3 lo{0.0f}, hi{0.0f};
        const Texture* texture = nullptr;
    };
    // What one frame drew, as far as its pixels depend on it.
    struct Record {
        int width = 0, height = 0;
        Lighting lighting;
        std::vector<PassRecord> passes;
        std::vector<DrawKey> draws;
        // Open addressing over `draws` by key: index + 1, 0 where empty.
        std::vector<std::uint32_t> slots;
        std::vector<ListRecord> lists;  // entries past listCount keep their storage for later frames
        size_t listCount = 0;
        // The index of the draw with `key`, or -1.
        std::int64_t Find(std::uint64_t key) const;
    };

    void Take(const RenderFrame& frame, Record& out);
    void TakeDraws(const RenderFrame& frame, const CameraPass& pass, std::uint32_t passIndex, Record& out);
    void Damage(const PixelRect& rect);
    void DamageTriangle(const ListRecord& list, const Triangle& triangle);
    // The pixels a draw's bounds cover in its pass's view (all of it when some lies behind the eye).
    PixelRect Project(const PassRecord& pass, const DrawKey& draw) const;
    bool SameStructure(const Record& a, const Record& b) const;
    // Under a still camera: damages what came, went, changed or moved in the drawing order.
    void CompareDraws(const PassRecord& was, const PassRecord& now, FunctionRef<bool(const Texture*)> changes);
    void CompareLists();

    Record last_, current_;
    bool valid_ = false;
    bool full_ = true;
    int width_ = 0, height_ = 0;  // of the frame just computed
    std::vector<PixelRect> rects_;
    std::vector<PixelRect> drawRects_;
    std::vector<const Texture*> changedTextures_;
    std::vector<std::uint8_t> matched_;  // per draw of the last frame: drawn again as it was
};

}  // namespace engine
