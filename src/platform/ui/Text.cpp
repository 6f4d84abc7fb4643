// SPDX-License-Identifier: MIT
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Font.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {

Text::Text() { raycastTarget = false; }

void Text::SetText(std::string_view utf8) {
    if (utf8 == text_) return;
    text_ = std::string(utf8);
    decoded_ = DecodeUtf8(text_);
    dirty_ = true;
}

void Text::SetFontSize(float size) {
    size = std::max(1.0f, size);
    if (size == fontSize_) return;
    fontSize_ = size;
    dirty_ = true;
}

int Text::PixelSize() const {
    const Canvas* canvas = GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    return std::max(1, static_cast<int>(std::lround(fontSize_ * scale)));
}

Font* Text::FontFor(int pixelSize, int outlinePixels) const { return Font::Get(pixelSize, outlinePixels); }

void Text::Layout(float width) {
    const int px = PixelSize();
    const float limit = wrap ? width : 0.0f;
    if (!dirty_ && px == laidPixels_ && wrap == laidWrap_ && (!wrap || limit == laidWidth_)) return;
    dirty_ = false;
    laidPixels_ = px;
    laidWrap_ = wrap;
    laidWidth_ = limit;
    Font* font = FontFor(px, 0);
    if (!font) {
        lines_ = {TextLine{decoded_, 0.0f}};
        return;
    }
    const float unit = fontSize_ / static_cast<float>(px);
    BreakTextLines(
        decoded_, limit, [&](char32_t c) { return font->GetGlyph(c).advance * unit; }, lines_);
}

const std::vector<TextLine>& Text::lines() {
    const RectTransform* rt = rectTransform();
    Layout(rt ? rt->rect().w : 0.0f);
    return lines_;
}

float Text::preferredWidth() {
    Font* font = FontFor(PixelSize(), 0);
    if (!font) return 0.0f;
    const float unit = fontSize_ / static_cast<float>(PixelSize());
    float widest = 0;
    for (const auto& line :
         BreakTextLines(decoded_, 0.0f, [&](char32_t c) { return font->GetGlyph(c).advance * unit; }))
        widest = std::max(widest, line.width);
    return widest;
}

float Text::lineHeight() {
    Font* font = FontFor(PixelSize(), 0);
    if (!font) return fontSize_ * lineSpacing;
    return font->lineHeight() * fontSize_ / static_cast<float>(PixelSize()) * lineSpacing;
}

float Text::preferredHeight() { return static_cast<float>(lines().size()) * lineHeight(); }

void Text::Populate(Draw2D& out, const glm::mat4& m, const Rect2D& rect, glm::vec4 tint) {
    if (decoded_.empty()) return;
    Layout(rect.w);
    const int px = laidPixels_;
    Font* font = FontFor(px, 0);
    if (!font) return;
    const float unit = fontSize_ / static_cast<float>(px);
    const float step = font->lineHeight() * unit * lineSpacing;
    const float ascent = font->ascent() * unit;
    const float blockHeight = static_cast<float>(lines_.size() - 1) * step + font->lineHeight() * unit;

    const int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(alignment) / 3;     // 0 upper, 1 middle, 2 lower
    float top = rect.yMax();
    if (row == 1) top = rect.y + rect.h * 0.5f + blockHeight * 0.5f;
    if (row == 2) top = rect.y + blockHeight;

    // Glyphs first, so the atlas has them all before any uv is taken from it.
    for (const auto& line : lines_) {
        for (char32_t c : line.text) font->GetGlyph(c);
    }
    auto drawPass = [&](Font& face, glm::vec4 color) {
        const Texture& atlas = face.atlas();
        const float aw = static_cast<float>(atlas.width()), ah = static_cast<float>(atlas.height());
        for (size_t i = 0; i < lines_.size(); ++i) {
            const TextLine& line = lines_[i];
            float x = rect.x;
            if (column == 1) x = rect.x + (rect.w - line.width) * 0.5f;
            if (column == 2) x = rect.xMax() - line.width;
            const float baseline = top - ascent - static_cast<float>(i) * step;
            for (char32_t c : line.text) {
                // The plain face sets the pen; the outline face's glyph is centred on it.
                const Font::Glyph& plain = font->GetGlyph(c);
                const Font::Glyph& g = &face == font ? plain : face.GetGlyph(c);
                if (g.present && g.pixels.w > 0 && g.pixels.h > 0) {
                    const float cx = x + (plain.rect.x + plain.rect.w * 0.5f) * unit;
                    const float cy = baseline + (plain.rect.y + plain.rect.h * 0.5f) * unit;
                    const float hw = g.rect.w * unit * 0.5f, hh = g.rect.h * unit * 0.5f;
                    const glm::vec2 corners[4] = {glm::vec2(m * glm::vec4(cx - hw, cy - hh, 0, 1)),
                                                  glm::vec2(m * glm::vec4(cx + hw, cy - hh, 0, 1)),
                                                  glm::vec2(m * glm::vec4(cx + hw, cy + hh, 0, 1)),
                                                  glm::vec2(m * glm::vec4(cx - hw, cy + hh, 0, 1))};
                    const Rect2D& p = g.pixels;
                    const glm::vec2 uvs[4] = {{p.x / aw, p.yMax() / ah},
                                              {p.xMax() / aw, p.yMax() / ah},
                                              {p.xMax() / aw, p.y / ah},
                                              {p.x / aw, p.y / ah}};
                    out.Quad(corners, uvs, &atlas, color);
                }
                x += plain.advance * unit;
            }
        }
    };
    if (outline && outlineWidth > 0) {
        const int outlinePx = std::max(1, static_cast<int>(std::lround(outlineWidth / unit)));
        if (Font* face = FontFor(px, outlinePx)) {
            for (const auto& line : lines_) {
                for (char32_t c : line.text) face->GetGlyph(c);
            }
            drawPass(*face, outlineColor * glm::vec4(1, 1, 1, tint.a * color_.a));
        }
    }
    drawPass(*font, color_ * tint);
}

}  // namespace engine
