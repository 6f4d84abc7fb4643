// SPDX-License-Identifier: MIT
#include "platform/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/prefs/Paths.h"
#include "platform/render/Texture.h"

namespace engine {

namespace {

constexpr int kAtlasWidth = 2048;
constexpr int kAtlasFirstHeight = 256;
constexpr int kAtlasMaxHeight = 4096;
constexpr char32_t kReplacement = 0xFFFD;

// Every size and outline of every font packs its glyphs into this one texture, so the
// texts of a screen, whatever their sizes, draw from one texture (and in one draw with the
// interface's sprites). Shelf packing: rows of glyphs, a new row when one is full.
// When it is full it starts over empty (a new generation): each font drops the glyphs it had
// there on its next use and makes again those still shown.
struct SharedAtlas {
    std::shared_ptr<Texture> texture = std::make_shared<Texture>(kAtlasWidth, kAtlasFirstHeight);
    int shelfX = 1, shelfY = 1, shelfHeight = 0;
    std::uint64_t generation = 0;
    std::uint64_t layout = 0;  // growths and start-overs
};

SharedAtlas& Atlas() {
    static SharedAtlas atlas;
    return atlas;
}

TTF_Font* Ttf(void* p) { return static_cast<TTF_Font*>(p); }

bool EnsureTtf() {
    if (TTF_WasInit() > 0) return true;
    return TTF_Init() == 0;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    DecodeUtf8(s, out);
    return out;
}

void DecodeUtf8(std::string_view s, std::u32string& out) {
    out.clear();
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F, extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F, extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07, extra = 3;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        int valid = 1;  // bytes of the sequence that looked right
        for (; valid <= extra; ++valid) {
            if (i + valid >= s.size()) break;  // cut off at the end
            const auto cc = static_cast<unsigned char>(s[i + valid]);
            if ((cc & 0xC0) != 0x80) break;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (valid <= extra) {  // a short sequence is one replacement; the next byte starts afresh
            out.push_back(kReplacement);
            i += valid;
            continue;
        }
        static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            ++i;  // overlong or surrogate: every byte is replaced on its own
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
}

Font::~Font() {
    if (font_) TTF_CloseFont(Ttf(font_));
}

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file, int pixelSize, int outline, std::string* error) {
    if (!EnsureTtf()) {
        if (error) *error = std::string("cannot start the font library: ") + TTF_GetError();
        return nullptr;
    }
    pixelSize = std::clamp(pixelSize, 4, 512);
    // Every size reads the glyphs from one copy of the file in memory, not from the disk
    // glyph by glyph.
    static std::map<std::filesystem::path, std::shared_ptr<const std::vector<std::uint8_t>>> files;
    auto& bytes = files[file];
    if (!bytes) {
        std::ifstream in(file, std::ios::binary);
        auto data = std::make_shared<std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(in),
                                                                std::istreambuf_iterator<char>());
        if (data->empty()) {
            files.erase(file);
            if (error) *error = file.string() + ": cannot read the font file";
            return nullptr;
        }
        bytes = std::move(data);
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    TTF_Font* ttf = source ? TTF_OpenFontRW(source, 1, pixelSize) : nullptr;
    if (!ttf) {
        if (error) *error = file.string() + ": cannot load font (" + TTF_GetError() + ")";
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    font->font_ = ttf;
    font->fileBytes_ = bytes;
    font->pixelSize_ = pixelSize;
    font->outline_ = std::max(0, outline);
    if (font->outline_ > 0) TTF_SetFontOutline(ttf, font->outline_);
    TTF_SetFontHinting(ttf, TTF_HINTING_LIGHT);
    font->ascent_ = static_cast<float>(TTF_FontAscent(ttf));
    font->descent_ = static_cast<float>(TTF_FontDescent(ttf));
    font->lineHeight_ = static_cast<float>(TTF_FontLineSkip(ttf));
    font->atlas_ = Atlas().texture;
    font->generation_ = Atlas().generation;
    return font;
}

std::filesystem::path Font::DefaultFile() {
    std::error_code ec;
    const auto dir = Paths::assets() / "fonts";
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const auto ext = entry.path().extension().string();
        if (ext == ".ttf" || ext == ".otf" || ext == ".ttc") found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    if (!found.empty()) return found.front();
    for (const char* fallback :
         {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
        if (std::filesystem::exists(fallback, ec)) return fallback;
    }
    return dir / "missing.ttf";
}

Font* Font::Get(int pixelSize, int outline) {
    static std::map<std::pair<int, int>, std::unique_ptr<Font>> cache;
    static bool reported = false;
    auto& slot = cache[{pixelSize, outline}];
    if (!slot) {
        std::string error;
        slot = Load(DefaultFile(), pixelSize, outline, &error);
        if (!slot && !reported) {
            LogError("No font for text: " + error);
            reported = true;
        }
    }
    return slot.get();
}

std::uint64_t Font::AtlasLayout() { return Atlas().layout; }

bool Font::HasGlyph(char32_t codepoint) const {
    return TTF_GlyphIsProvided32(Ttf(font_), static_cast<Uint32>(codepoint)) != 0;
}

const Font::Glyph& Font::GetGlyph(char32_t codepoint) {
    if (generation_ != Atlas().generation) {
        glyphs_.clear();  // the atlas started over: these point at pixels that are gone
        generation_ = Atlas().generation;
    }
    auto it = glyphs_.find(codepoint);
    if (it != glyphs_.end()) return it->second;
    Glyph& glyph = glyphs_[codepoint];
    Render(codepoint, glyph);
    return glyph;
}

void Font::Render(char32_t codepoint, Glyph& glyph) {
    TTF_Font* ttf = Ttf(font_);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(ttf, static_cast<Uint32>(codepoint), &minx, &maxx, &miny, &maxy, &advance) != 0) return;
    glyph.advance = static_cast<float>(advance);
    glyph.present = HasGlyph(codepoint);
    if (codepoint == U' ' || codepoint == U'\t' || codepoint == U'\n' || codepoint == 0x3000) return;

    SDL_Surface* rendered =
        TTF_RenderGlyph32_Blended(ttf, static_cast<Uint32>(codepoint), SDL_Color{255, 255, 255, 255});
    if (!rendered) return;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);  // RGBA bytes
    SDL_FreeSurface(rendered);
    if (!surface) return;

    // Crop to the inked pixels so the atlas holds no empty line height.
    const auto* px = static_cast<const std::uint8_t*>(surface->pixels);
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (px[y * surface->pitch + x * 4 + 3] == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) {
        SDL_FreeSurface(surface);
        return;
    }
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;

    // Shelf packing with a pixel of padding, so linear filtering never bleeds in a neighbour.
    SharedAtlas& shared = Atlas();
    if (shared.shelfX + w + 1 > atlas_->width()) {
        shared.shelfX = 1;
        shared.shelfY += shared.shelfHeight + 1;
        shared.shelfHeight = 0;
    }
    if (shared.shelfY + h + 1 > atlas_->height()) {
        int height = atlas_->height();
        while (height < shared.shelfY + h + 1 && height < kAtlasMaxHeight) height *= 2;
        if (shared.shelfY + h + 1 <= height) {
            atlas_->Resize(atlas_->width(), height);
            ++shared.layout;
        } else if (h + 2 > atlas_->height() || w + 2 > atlas_->width()) {
            SDL_FreeSurface(surface);  // larger than the whole atlas: left out
            return;
        } else {
            static bool reported = false;
            if (!reported) LogInfo("Glyph atlas is full; it starts over with the glyphs in use");
            reported = true;
            ++shared.generation;
            ++shared.layout;
            shared.shelfX = shared.shelfY = 1;
            shared.shelfHeight = 0;
            atlas_->Fill(0);
            // This font keeps only the glyph being made; the others are made again on use.
            for (auto it = glyphs_.begin(); it != glyphs_.end();)
                it = &it->second == &glyph ? std::next(it) : glyphs_.erase(it);
            generation_ = shared.generation;
        }
    }
    std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* s = px + (y0 + y) * surface->pitch + (x0 + x) * 4;
            std::uint8_t* d = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            // White ink with coverage in alpha: colour comes from the vertex.
            d[0] = d[1] = d[2] = 255;
            d[3] = s[3];
        }
    }
    atlas_->Update(shared.shelfX, shared.shelfY, w, h, rgba.data());
    glyph.pixels = Rect2D{static_cast<float>(shared.shelfX), static_cast<float>(shared.shelfY), static_cast<float>(w),
                          static_cast<float>(h)};
    shared.shelfX += w + 1;
    shared.shelfHeight = std::max(shared.shelfHeight, h);

    // The rendered surface puts the pen at x = max(0, -minx) and the baseline at the ascent
    // (both pushed in by the outline).
    const float penX = static_cast<float>(std::max(0, -minx));
    const float baselineY = ascent_ + static_cast<float>(outline_);
    glyph.rect = Rect2D{static_cast<float>(x0) - penX - static_cast<float>(outline_),
                        baselineY - static_cast<float>(y1 + 1), static_cast<float>(w), static_cast<float>(h)};
    SDL_FreeSurface(surface);
}

float Font::Advance(char32_t codepoint) { return GetGlyph(codepoint).advance; }

float Font::MeasureWidth(std::string_view utf8, float scale) { return MeasureWidth(DecodeUtf8(utf8), scale); }

float Font::MeasureWidth(const std::u32string& text, float scale) {
    float widest = 0, pen = 0;
    for (char32_t c : text) {
        if (c == U'\n') {
            widest = std::max(widest, pen);
            pen = 0;
            continue;
        }
        pen += (c == U'\t' ? 4.0f * Advance(U' ') : Advance(c)) * scale;
    }
    return std::max(widest, pen);
}

TextLayout Font::Layout(std::string_view utf8, float scale, float lineSpacing) {
    return Layout(DecodeUtf8(utf8), scale, lineSpacing);
}

TextLayout Font::Layout(const std::u32string& text, float scale, float lineSpacing) {
    TextLayout layout;
    Layout(text, layout, scale, lineSpacing);
    return layout;
}

void Font::Layout(const std::u32string& text, TextLayout& layout, float scale, float lineSpacing) {
    layout.glyphs.clear();
    layout.lineWidths.clear();
    layout.width = 0;
    layout.height = 0;
    layout.glyphs.reserve(text.size());
    // Render all new glyphs first: the atlas may grow, and uvs must use its final size.
    for (char32_t c : text) GetGlyph(c);
    const float invW = 1.0f / static_cast<float>(atlas_->width());
    const float invH = 1.0f / static_cast<float>(atlas_->height());
    const float step = lineHeight_ * lineSpacing * scale;
    float pen = 0;
    int line = 0;
    char32_t previous = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\n') {
            layout.lineWidths.push_back(pen);
            pen = 0;
            ++line;
            previous = 0;
            continue;
        }
        if (previous) {
            pen += static_cast<float>(TTF_GetFontKerningSizeGlyphs32(Ttf(font_), static_cast<Uint32>(previous),
                                                                     static_cast<Uint32>(c))) *
                   scale;
        }
        previous = c;
        const Glyph& g = GetGlyph(c);
        if (!g.rect.empty()) {
            GlyphQuad q;
            q.codepoint = c;
            q.rect = Rect2D{pen + g.rect.x * scale, g.rect.y * scale - static_cast<float>(line) * step,
                            g.rect.w * scale, g.rect.h * scale};
            q.uv = Rect2D{g.pixels.x * invW, g.pixels.y * invH, g.pixels.w * invW, g.pixels.h * invH};
            q.line = line;
            q.index = i;
            layout.glyphs.push_back(q);
        }
        pen += (c == U'\t' ? 4.0f * GetGlyph(U' ').advance : g.advance) * scale;
    }
    layout.lineWidths.push_back(pen);
    for (float w : layout.lineWidths) layout.width = std::max(layout.width, w);
    layout.height = static_cast<float>(layout.lineWidths.size()) * step;
}

}  // namespace engine
