// SPDX-License-Identifier: MIT
#include "platform/render/TextLabel.h"

#include "platform/render/Font.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"

namespace engine {

// Turns a string into textured quads standing in the world and submits them as blended draws.
// Collect drops labels that are empty, fully transparent or out of view, decodes the text once,
// then lets AddGlyphs lay it out and append four vertices and six indices per glyph to vertices_
// and indices_. With an outline this runs twice, and the outline's buffers are swapped aside
// before the plain glyphs are built. The draw items carry raw pointers into these member vectors.
void TextLabel::AddGlyphs(Font& font, const glm::vec3& origin, const glm::vec3& right, const glm::vec3& up,
                          const glm::vec4& colour, const glm::vec3& normal) {
    font.Layout(decoded_, layout_);
    const TextLayout& layout = layout_;
    // The block's top line baseline sits one ascent below its top edge.
    const float width = layout.width, height = layout.height;
    const glm::vec2 start(-anchor.x * width, (1.0f - anchor.y) * height - font.ascent());
    for (const GlyphQuad& g : layout.glyphs) {
        // Lines of a centred label are centred on each other.
        const float lineShift = (width - layout.lineWidths[static_cast<size_t>(g.line)]) * anchor.x;
        const float x0 = start.x + lineShift + g.rect.x, y0 = start.y + g.rect.y;
        const glm::vec3 a = origin + right * (x0 * characterSize) + up * (y0 * characterSize);
        const glm::vec3 dx = right * (g.rect.w * characterSize), dy = up * (g.rect.h * characterSize);
        // Taken before the four pushes, so the indices count from this glyph's first corner.
        const auto base = static_cast<std::uint32_t>(vertices_.size());
        // The lower corners take uv.yMax() and the upper ones uv.y: v grows downwards in the
        // atlas.
        vertices_.push_back(MakeVertex(a, normal, {g.uv.x, g.uv.yMax()}, colour));
        vertices_.push_back(MakeVertex(a + dx, normal, {g.uv.xMax(), g.uv.yMax()}, colour));
        vertices_.push_back(MakeVertex(a + dx + dy, normal, {g.uv.xMax(), g.uv.y}, colour));
        vertices_.push_back(MakeVertex(a + dy, normal, {g.uv.x, g.uv.y}, colour));
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

void TextLabel::Collect(const RenderContext& context) {
    if (text.empty() || color.a <= 0.0f) return;
    Font* font = Font::Get(fontSize);
    if (!font) return;
    const Transform& t = transform();
    const glm::vec3 origin = t.position();
    const glm::vec3 scale = t.lossyScale();
    const glm::vec3 right = (billboard ? context.cameraRight : t.right()) * scale.x;
    const glm::vec3 up = (billboard ? context.cameraUp : t.up()) * scale.y;
    const glm::vec3 normal = billboard ? -context.cameraForward : -t.forward();
    DecodeUtf8(text, decoded_);
    // The full width, not half of it: at anchor.x 0 or 1 the text lies wholly to one side of the
    // origin.
    const float radius = font->MeasureWidth(decoded_) * characterSize * std::max(scale.x, scale.y);
    if (!context.Visible(origin, radius + 0.5f)) return;
    vertices_.clear();
    indices_.clear();
    outlineVertices_.clear();
    outlineIndices_.clear();
    const int queue = alwaysOnTop ? 100 : 0;  // on-top labels after all other blended things
    if (outline > 0) {
        if (Font* outlined = Font::Get(fontSize, outline)) {
            // Outlined glyph rects already sit in the plain glyphs' pen space.
            AddGlyphs(*outlined, origin, right, up, outlineColor, normal);
            // The outline vectors were just cleared, so vertices_ comes back empty and the plain
            // glyphs' indices start at 0 again. Filling it cannot move the storage the outline's
            // draw item points to.
            std::swap(vertices_, outlineVertices_);
            std::swap(indices_, outlineIndices_);
            context.Submit(DrawItem{outlineVertices_.data(), static_cast<std::uint32_t>(outlineVertices_.size()),
                                    outlineIndices_.data(), static_cast<std::uint32_t>(outlineIndices_.size()),
                                    &outlined->atlas(), BlendMode::Alpha, true, queue, origin,
                                    !alwaysOnTop});  // drawn first: same distance, earlier
        }
    }
    AddGlyphs(*font, origin, right, up, color, normal);
    context.Submit(DrawItem{vertices_.data(), static_cast<std::uint32_t>(vertices_.size()), indices_.data(),
                            static_cast<std::uint32_t>(indices_.size()), &font->atlas(), BlendMode::Alpha, true, queue,
                            origin, !alwaysOnTop});
}

}  // namespace engine
