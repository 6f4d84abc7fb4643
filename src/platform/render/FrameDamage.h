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
// (the interface's triangles with their textures, each camera's 3D data, matrices and
// clearing) and compares: an interface triangle that changed damages its old and its new
// bounds (a list whose version stayed is not compared at all), 3D that moved under a still
// camera damages where its triangles lay and lie (the
// camera's whole view when the camera itself moved), and anything it cannot place exactly (a new screen
// size, other cameras or lists, a texture whose pixels change) damages everything. A few
// damaged rectangles stay apart; more, or most of the screen, become one full redraw.
// Owned by a backend for its lifetime; Invalidate() after anything that lost the image.
class FrameDamage {
public:
    static constexpr int kMaxRects = 4;
    // Above this share of the screen a frame is simply drawn whole.
    static constexpr double kFullShare = 0.6;
    // Frames with more triangles than this redraw one rectangle at most.
    static constexpr long long kManyTriangles = 8000;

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
        std::uint32_t firstBatch = 0, batchCount = 0;    // in the record's batches
        std::uint32_t firstVertex = 0, vertexCount = 0;  // in the record's vertices
        std::uint32_t firstIndex = 0, indexCount = 0;    // in the record's indices, from firstVertex
    };
    // What one frame drew, as far as its pixels depend on it.
    struct Record {
        int width = 0, height = 0;
        Lighting lighting;
        std::vector<PassRecord> passes;
        std::vector<DrawBatch3D> batches;  // firstIndex relative to the pass
        std::vector<Vertex3D> vertices;
        std::vector<std::uint32_t> indices;
        std::vector<ListRecord> lists;  // entries past listCount keep their storage for later frames
        size_t listCount = 0;
    };

    void Take(const RenderFrame& frame, Record& out);
    void Damage(const PixelRect& rect);
    void DamageTriangle(const ListRecord& list, const Triangle& triangle);
    PixelRect Project(const Record& record, const PassRecord& pass) const;
    bool SameStructure(const Record& a, const Record& b) const;
    // How a camera's 3D differs from the last frame's: not at all, by the camera's matrix, by
    // what it draws (other batches or triangles), or only by where some vertices are.
    enum class Change3D { None, Camera, Content, Vertices };
    Change3D Compare3D(const Record& a, const PassRecord& pa, const Record& b, const PassRecord& pb) const;
    void DamageChanged3D(const PassRecord& was, const PassRecord& now);
    void CompareLists();

    Record last_, current_;
    bool valid_ = false;
    bool full_ = true;
    int width_ = 0, height_ = 0;  // of the frame just computed
    int maxRects_ = kMaxRects;
    std::vector<PixelRect> rects_;
    std::vector<const Texture*> changedTextures_;
    std::vector<std::uint8_t> moved_;  // per vertex of a pass: differs from the last frame
};

}  // namespace engine
