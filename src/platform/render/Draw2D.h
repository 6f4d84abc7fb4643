// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Camera;
class Font;
class Renderer;
class Texture;

// An axis-aligned rectangle: corner (x, y) and size (w, h).
struct Rect2D {
    float x = 0, y = 0, w = 0, h = 0;
    float xMax() const { return x + w; }
    float yMax() const { return y + h; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    bool empty() const { return w <= 0 || h <= 0; }
    bool operator==(const Rect2D&) const = default;
    static Rect2D Intersect(const Rect2D& a, const Rect2D& b);
};

struct Vertex2D {
    glm::vec2 position;
    glm::vec2 uv;
    glm::u8vec4 color;
    // Which texture of its batch the vertex samples, 1 to Batch::kTextures (0: solid colour).
    // Draw2D sets it when the vertex is added.
    std::uint8_t slot = 0;
};

// One list of 2D draws for the interface: textured, coloured quads and triangles in canvas
// units, drawn in submission order over what its camera drew (or over everything when it has
// no camera). A canvas owns one, clears it and refills it when something under it changed
// (else the list stays as it was, and version() with it), and registers it with the
// Renderer for as long as it is active.
//
// Every draw costs the GPU a fixed price, which a software rasteriser pays dearly, so the
// list keeps draws few: a batch samples up to Batch::kTextures textures (each vertex names
// its own), solid colour needs none, and clip rectangles are applied here to the geometry
// instead of as GPU state. A new batch starts only when a batch's textures are all taken.
//
// Coordinates: (0, 0) is the bottom-left of the camera's viewport, y grows upwards; one unit
// is one screen pixel unless SetCanvasSize gives another reference size, which is then
// stretched over the viewport (the interface's 720 x 1280 units scaled to the window).
// Texture coordinates: (0, 0) is the top-left of the image. A null texture draws solid colour.
class Draw2D {
public:
    Draw2D();
    ~Draw2D();
    Draw2D(const Draw2D&) = delete;
    Draw2D& operator=(const Draw2D&) = delete;

    // Which camera's viewport this list covers and when it is drawn: lists of one camera go
    // after its 3D content in ascending sortingOrder; not drawn while that camera is inactive.
    // Null: the whole screen, after all cameras.
    Camera* camera = nullptr;
    int sortingOrder = 0;

    // Units of the positions; {0, 0} (default) means pixels of the viewport.
    void SetCanvasSize(glm::vec2 size) { canvasSize_ = size; }
    glm::vec2 canvasSize() const { return canvasSize_; }

    // Starts a new frame of draws (keeps the capacity).
    void Clear();

    // Told by a widget that the quad with these corners (canvas units) is opaque all over:
    // when it covers the whole canvas, unclipped, everything drawn so far is hidden, so it is
    // dropped, and the list is marked as covering: the renderer then skips whatever its
    // camera and the cameras before it would draw underneath.
    void NoteOpaque(const glm::vec2 corners[4]);
    bool covers() const { return covers_; }

    // A black translucent quad over the whole canvas, unclipped and untextured (a dialog's
    // shade) is noted as it is added: a backend may then darken everything drawn before it by
    // `keep` instead of blending the quad over every pixel of the screen, which comes to the
    // same image. The quad stays in the list (a backend that cannot darken draws it, and
    // what compares frames sees it change).
    struct Shade {
        std::uint32_t first = 0;  // the quad's first vertex (six in all)
        float keep = 1.0f;        // the share of what is under it that shows: 1 - its alpha
    };
    const std::vector<Shade>& shades() const { return shades_; }

    // Clip rectangles in canvas units; a pushed clip is intersected with the current one.
    void PushClip(const Rect2D& rect);
    void PopClip();
    bool hasClip() const { return !clipStack_.empty(); }
    const Rect2D& currentClip() const { return clipStack_.back(); }

    // An axis-aligned quad; `uv` is the texture's sub-rectangle in 0..1 (x, y from the top-left).
    void Quad(const Rect2D& rect, const Texture* texture, const Rect2D& uv, glm::vec4 color);
    void Quad(const Rect2D& rect, glm::vec4 color) { Quad(rect, nullptr, Rect2D{0, 0, 1, 1}, color); }
    // A quad of any shape (rotated widgets): corners bottom-left, bottom-right, top-right, top-left.
    void Quad(const glm::vec2 corners[4], const glm::vec2 uvs[4], const Texture* texture, glm::vec4 color);
    // Loose triangles (three vertices each), for radial fills and rounded shapes.
    void Triangles(const Vertex2D* vertices, size_t count, const Texture* texture);
    // Covers `area` with colour except a disc of `radius` round `centre`: the circle wipe of
    // screen changes (radius 0 covers everything).
    void CircleMask(const Rect2D& area, glm::vec2 centre, float radius, glm::vec4 color, int segments = 64);
    // One line of UTF-8 text with its pen starting at `baseline` (left end of the baseline),
    // glyphs scaled by `scale`. Returns the advance width in canvas units.
    float Text(Font& font, std::string_view utf8, glm::vec2 baseline, glm::vec4 color, float scale = 1.0f);

    // What the renderer reads: vertices in triangles (already clipped), and runs of them that
    // one draw covers, with the textures their slots name (textures[slot - 1]).
    struct Batch {
        static constexpr int kTextures = 4;
        const Texture* textures[kTextures] = {};
        int textureCount = 0;
        std::uint32_t first = 0;  // first vertex
        std::uint32_t count = 0;  // vertex count
    };
    const std::vector<Vertex2D>& vertices() const { return vertices_; }
    const std::vector<Batch>& batches() const { return batches_; }
    size_t quadCount() const { return vertices_.size() / 6; }
    // Changes with every change of the geometry (a clear, an added or dropped draw): a list
    // whose version stayed draws exactly what it drew before. No two lists share a value.
    std::uint64_t version() const { return version_; }

private:
    friend class Renderer;
    // The batch the next vertices go in and the slot they sample `texture` from.
    Batch& BatchFor(const Texture* texture, std::uint8_t& slot);
    // Whether an upright quad (corners bottom-left, bottom-right, top-right, top-left) reaches
    // every edge of the canvas, with no clip in force.
    bool CoversCanvas(const glm::vec2 corners[4]) const;
    // Appends triangles in `batch` with `slot`, cut to the current clip.
    void Append(Batch& batch, std::uint8_t slot, const Vertex2D* vertices, size_t count);

    Renderer* renderer_ = nullptr;  // set while registered, so a list going away unregisters itself
    glm::vec2 canvasSize_{0.0f};
    std::vector<Vertex2D> vertices_;
    std::vector<Batch> batches_;
    std::vector<Rect2D> clipStack_;
    std::vector<Shade> shades_;
    bool covers_ = false;
    std::uint64_t version_ = ++versions_;
    static inline std::uint64_t versions_ = 0;
};

// Packs a 0..1 colour into the bytes the renderer uses.
inline glm::u8vec4 PackColor(glm::vec4 c) {
    c = glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f)) * 255.0f + 0.5f;
    return glm::u8vec4(c);
}

}  // namespace engine
