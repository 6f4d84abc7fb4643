// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Draw2D.h"

namespace engine {

class Texture;

// Decodes UTF-8; broken sequences become U+FFFD instead of stopping the text.
std::u32string DecodeUtf8(std::string_view utf8);
// The same into `out`, reusing its storage.
void DecodeUtf8(std::string_view utf8, std::u32string& out);

// One glyph placed by Font::Layout: its rectangle relative to the pen start on the first
// baseline (y up, in font pixels times the scale) and its part of the atlas texture.
struct GlyphQuad {
    char32_t codepoint;
    Rect2D rect;
    Rect2D uv;
    int line;      // 0 for the first line
    size_t index;  // position of the code point in the decoded text
};

struct TextLayout {
    std::vector<GlyphQuad> glyphs;
    std::vector<float> lineWidths;  // advance width of each line
    float width = 0;                // widest line
    float height = 0;               // lines * lineHeight
};

// A TTF font at one pixel size, with its glyphs rendered on demand into the atlas texture
// that all fonts share (white glyphs, coverage in alpha, so any colour can tint them). Lives as long as
// the texts that use it; load it once per size through Get, which keeps it for the run.
// Works headless: nothing here needs a window.
class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Loads a font file (.ttf, .ttc, .otf) at a pixel size, optionally with an outline of
    // `outline` pixels drawn around every glyph. Null with `error` filled when it fails.
    static std::unique_ptr<Font> Load(const std::filesystem::path& file, int pixelSize, int outline = 0,
                                      std::string* error = nullptr);
    // A cached font of the game: the file under assets/fonts (falls back to an installed CJK
    // font while the shipped one is missing). Null, with an error logged once, if none loads.
    static Font* Get(int pixelSize, int outline = 0);
    // The font file Get uses.
    static std::filesystem::path DefaultFile();

    int pixelSize() const { return pixelSize_; }
    int outline() const { return outline_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative: below the baseline
    float lineHeight() const { return lineHeight_; }

    bool HasGlyph(char32_t codepoint) const;
    // Horizontal advance of one code point, in font pixels.
    float Advance(char32_t codepoint);
    // Width of the widest line of `utf8` ('\n' starts a line), in font pixels times scale.
    float MeasureWidth(std::string_view utf8, float scale = 1.0f);
    float MeasureWidth(const std::u32string& text, float scale = 1.0f);
    // Lays the text out from the pen start (0, 0) on the first baseline; '\n' moves to the
    // next line, lineHeight * lineSpacing lower. Fills the atlas with any new glyph.
    TextLayout Layout(std::string_view utf8, float scale = 1.0f, float lineSpacing = 1.0f);
    TextLayout Layout(const std::u32string& text, float scale = 1.0f, float lineSpacing = 1.0f);
    // The same into `layout`, reusing its lists (a label laid out every frame).
    void Layout(const std::u32string& text, TextLayout& layout, float scale = 1.0f, float lineSpacing = 1.0f);

    // The atlas the glyph uvs refer to. It grows when glyphs are added: use uvs from the latest Layout.
    Texture& atlas() { return *atlas_; }
    // Changes whenever uvs taken from the atlas go stale (it grew, or started over): draws kept
    // from before must be made again.
    static std::uint64_t AtlasLayout();

    struct Glyph {
        Rect2D rect;    // relative to the pen on the baseline, y up
        Rect2D pixels;  // its place in the atlas, in atlas pixels from the top-left
        float advance = 0;
        bool present = false;
    };
    const Glyph& GetGlyph(char32_t codepoint);

private:
    Font() = default;
    void Render(char32_t codepoint, Glyph& glyph);

    void* font_ = nullptr;                                        // TTF_Font
    std::shared_ptr<const std::vector<std::uint8_t>> fileBytes_;  // read by font_ while it lives
    int pixelSize_ = 0;
    int outline_ = 0;
    float ascent_ = 0, descent_ = 0, lineHeight_ = 0;
    std::shared_ptr<Texture> atlas_;  // shared by every font
    std::uint64_t generation_ = 0;    // the atlas's generation that glyphs_ lie in
    std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace engine
