// SPDX-License-Identifier: MIT
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/Font.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// Lays UTF-8 text out in a rectangle, shrinking it when it does not fit, and draws one textured
// quad for each visible glyph. Setters mark the layout dirty; Layout then picks a size by trial
// calls of BreakAt and leaves its result in lines_, drawnSize_ and laidPixels_, which belong
// together. Populate, Prepare and lines() call Layout first, and it returns at once while its
// inputs are unchanged. Boxes and line widths are in canvas units, glyph metrics in font pixels;
// size divided by pixel size converts between them.
Text::Text() { raycastTarget = false; }

void Text::SetText(std::string_view utf8) {
    if (utf8 == text_) return;
    text_ = std::string(utf8);
    decoded_ = DecodeUtf8(text_);
    dirty_ = true;
    MarkChanged();
}

// Clamped before the comparison, so asking for 0 when the size is already 1 changes nothing. The
// lower bound also keeps later divisions by fontSize_ valid.
void Text::SetFontSize(float size) {
    size = std::max(1.0f, size);
    if (size == fontSize_) return;
    fontSize_ = size;
    dirty_ = true;
    MarkChanged();
}

// Font pixels for a size in canvas units: 32 at scale 1.5 gives 48. Without a drawing canvas the
// nearest one among the parents is used, and without that scale 1. At least 1, since callers
// divide by it.
int Text::PixelSizeFor(float size) const {
    const Canvas* canvas = drawingCanvas() ? drawingCanvas() : GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    return std::max(1, static_cast<int>(std::lround(size * scale)));
}

Font* Text::FontFor(int pixelSize, int outlinePixels) const { return Font::Get(pixelSize, outlinePixels); }

// An empty text counts as one line, as BreakTextLines also opens a line before reading anything.
size_t Text::OwnLines() const { return 1 + static_cast<size_t>(std::count(decoded_.begin(), decoded_.end(), U'\n')); }

// Overwrites lines_ even when it returns false, so the last call decides which lines are drawn. A
// maxLines of 0 means no limit.
bool Text::BreakAt(Font& font, int fontPixels, float size, float width, float height, size_t maxLines) {
    const float unit = size / static_cast<float>(fontPixels);
    bool cut = false;
    BreakTextLines(
        decoded_, wrap_ ? width : 0.0f, [&](char32_t c) { return font.GetGlyph(c).advance * unit; }, lines_, &cut);
    if (cut || (maxLines > 0 && lines_.size() > maxLines)) return false;
    // Half a unit of slack: measuring is in floats, and a line that fits exactly fits.
    constexpr float kSlack = 0.5f;
    // Needed even after wrapping: a single character wider than the box is not reported as a cut,
    // and with wrapping off lines run to any width.
    if (width > 0.0f) {
        for (const auto& line : lines_)
            if (line.width > width + kSlack) return false;
    }
    // One line is accepted whatever the height. Spacing applies between lines but not after the
    // last: 3 lines of height 40 at spacing 1.5 take 2 * 60 + 40 = 160.
    if (height > 0.0f && lines_.size() > 1) {
        const float lh = font.lineHeight() * unit;
        const float block = static_cast<float>(lines_.size() - 1) * lh * lineSpacing_ + lh;
        if (block > height + kSlack) return false;
    }
    return true;
}

void Text::Layout(float width, float height) {
    const int px = PixelSize();
    // The rectangle and canvas scale can change without a setter of this class, so they are
    // compared here; a scale change counts only once it alters the rounded pixel size.
    if (!dirty_ && px == nominalPixels_ && wrap_ == laidWrap_ && width == laidWidth_ && height == laidHeight_ &&
        padding_ == laidPadding_ && bestFit_ == laidFit_ && minFitScale_ == laidMinScale_ &&
        shrinkBeforeWrap_ == laidBeforeWrap_ && lineSpacing_ == laidSpacing_)
        return;
    dirty_ = false;
    nominalPixels_ = px;
    laidWrap_ = wrap_;
    laidWidth_ = width;
    laidHeight_ = height;
    laidPadding_ = padding_;
    laidFit_ = bestFit_;
    laidMinScale_ = minFitScale_;
    laidBeforeWrap_ = shrinkBeforeWrap_;
    laidSpacing_ = lineSpacing_;
    // The full size is the result for the early returns below; only the shrinking path replaces
    // these two.
    laidPixels_ = px;
    drawnSize_ = fontSize_;
    Font* font = FontFor(px, 0);
    if (!font) {
        lines_ = {TextLine{decoded_, 0.0f}};
        return;
    }
    // Kept at 1 or more because BreakAt reads 0 as no limit: a width of 10 with padding 8 gives
    // -6, which becomes 1 and not an unlimited line.
    const float w = width > 0.0f ? std::max(1.0f, width - 2.0f * padding_.x) : 0.0f;
    const float h = height > 0.0f ? std::max(1.0f, height - 2.0f * padding_.y) : 0.0f;
    const size_t own = OwnLines();
    // The result is ignored: without bestFit the text keeps its size and may leave the box.
    if (!bestFit_ || decoded_.empty()) {
        BreakAt(*font, px, fontSize_, w, h);
        return;
    }
    if (BreakAt(*font, px, fontSize_, w, h, own)) return;

    // Sizes are tried in steps of the full size, measured with the full-size glyphs scaled
    // down; a pick is then confirmed with the font of its own pixel size, whose hinting may
    // make it a little wider. The largest size keeping the text's own lines wins over the
    // largest wrapped one unless wrapping gains more than shrinkBeforeWrap allows.
    const float smallest = fontSize_ * std::clamp(minFitScale_, 0.05f, 1.0f);
    // For size 32 and a margin of 0.2 this is 6.4 a side, so a width of 200 leaves 187.2. A box
    // too narrow for both margins keeps its whole width.
    const float margin = fontSize_ * std::max(0.0f, fitMargin_);
    const float fitW = w > 2.0f * margin + 1.0f ? w - 2.0f * margin : w;
    // The cheap measurement comes first, so a rejected size never asks for a font of its own.
    auto fits = [&](float size, size_t maxLines) {
        if (!BreakAt(*font, px, size, fitW, h, maxLines)) return false;
        const int sizePx = PixelSizeFor(size);
        Font* sized = sizePx == px ? font : FontFor(sizePx, 0);
        return !sized || BreakAt(*sized, sizePx, size, fitW, h, maxLines);
    };
    constexpr float kStep = 0.04f;
    // Size 32 with a smallest of 16 tries 30.72, 29.44 and so on, and lastly 16 itself. Returns 0
    // when even that does not fit.
    auto largest = [&](size_t maxLines) {
        for (int k = 1;; ++k) {
            const float size = std::max(smallest, fontSize_ * (1.0f - kStep * static_cast<float>(k)));
            if (fits(size, maxLines)) return size;
            if (size <= smallest) return 0.0f;
        }
    };
    const float kept = largest(own);
    // Wrapped at the full size it needs no margin: it did not shrink.
    const float wrapped = BreakAt(*font, px, fontSize_, w, h) ? fontSize_ : largest(0);
    // A box too short for two more lines at the full size was made for the text's own
    // lines: it wraps only what does not fit even at the smallest size.
    const float fullLine = font->lineHeight() * fontSize_ / static_cast<float>(px);
    // The sum is the height of one line more than the text's own. With one own line of 40 at
    // spacing 1 it is 80, so a box 60 high counts and one 90 high does not; unlimited height never
    // does.
    const bool ownLinesBox = h > 0.0f && static_cast<float>(own) * fullLine * lineSpacing_ + fullLine > h;
    // If wrapping fits at 32 and the fraction is 0.8, the limit is 25.6: own lines kept at 26.88
    // win, at 24.32 they lose. When no wrapped size fits, wrapped is 0 and any kept size wins.
    const bool keep = kept > 0.0f && (ownLinesBox || kept >= wrapped * std::clamp(shrinkBeforeWrap_, 0.05f, 1.0f));
    // When neither way fits, the smallest size is used and the text may overflow.
    const float size = keep ? kept : wrapped > 0.0f ? wrapped : smallest;
    const int sizePx = PixelSizeFor(size);
    Font* sized = FontFor(sizePx, 0);
    drawnSize_ = size;
    laidPixels_ = sized ? sizePx : px;
    // lines_ still holds the last trial, so the chosen size is broken again, with the width and
    // line limit it was tested with.
    BreakAt(sized ? *sized : *font, laidPixels_, size, size == fontSize_ ? w : fitW, h, keep ? own : 0);
}

// Without a RectTransform both limits are 0, so only newlines break the text. The reference is to
// the layout cache, which the next layout rewrites.
const std::vector<TextLine>& Text::lines() {
    const RectTransform* rt = rectTransform();
    Layout(rt ? rt->rect().w : 0.0f, rt ? rt->rect().h : 0.0f);
    return lines_;
}

float Text::drawnFontSize() {
    lines();
    return drawnSize_;
}

// Measures at the full font size into a separate list, leaving lines_ and any shrinking untouched.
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
    if (!font) return fontSize_ * lineSpacing_;
    return font->lineHeight() * fontSize_ / static_cast<float>(PixelSize()) * lineSpacing_;
}

// lines() has to run first, as it also updates drawnSize_. Two lines with a step of 40, drawn at
// 24 instead of 32, give 2 * 40 * 0.75 = 60.
float Text::preferredHeight() {
    const float lines = static_cast<float>(this->lines().size());
    return fontSize_ > 0.0f ? lines * lineHeight() * drawnSize_ / fontSize_ : 0.0f;
}

int Text::Prepare() {
    const RectTransform* rt = rectTransform();
    Font* nominal = FontFor(PixelSize(), 0);
    if (decoded_.empty() || !rt || !nominal) return 0;
    // Every font adds its glyphs to the one atlas, one change each.
    const std::uint64_t before = nominal->atlas().version();
    const Rect2D rect = rt->rect();
    // Measuring asks for glyphs too, so the version is read before this call to count them.
    Layout(rect.w, rect.h);
    Font* font = FontFor(laidPixels_, 0);
    if (!font) return 0;
    Font* face = nullptr;
    if (outline_ && outlineWidth_ > 0) {
        const float unit = drawnSize_ / static_cast<float>(laidPixels_);
        // The same rounding as in Populate, so that the outline face filled here is the one drawn
        // later.
        face = FontFor(laidPixels_, std::max(1, static_cast<int>(std::lround(outlineWidth_ / unit))));
    }
    for (const auto& line : lines_) {
        for (char32_t c : line.text) {
            font->GetGlyph(c);
            if (face) face->GetGlyph(c);
        }
    }
    return static_cast<int>(nominal->atlas().version() - before);
}

void Text::Populate(Draw2D& out, const glm::mat4& m, const Rect2D& outer, glm::vec4 tint) {
    if (decoded_.empty()) return;
    Layout(outer.w, outer.h);
    const int px = laidPixels_;
    Font* font = FontFor(px, 0);
    if (!font) return;
    const float unit = drawnSize_ / static_cast<float>(px);
    Rect2D rect = outer;
    // Padding that would use up the whole side is dropped, and the text is then placed in the full
    // rectangle.
    if (rect.w > 2.0f * padding_.x && padding_.x > 0.0f) {
        rect.x += padding_.x;
        rect.w -= 2.0f * padding_.x;
    }
    if (rect.h > 2.0f * padding_.y && padding_.y > 0.0f) {
        rect.y += padding_.y;
        rect.h -= 2.0f * padding_.y;
    }
    const float step = font->lineHeight() * unit * lineSpacing_;
    const float ascent = font->ascent() * unit;
    const float blockHeight = static_cast<float>(lines_.size() - 1) * step + font->lineHeight() * unit;

    // Relies on the order of TextAnchor: MiddleRight is 5, giving column 2 and row 1.
    const int column = static_cast<int>(alignment_) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(alignment_) / 3;     // 0 upper, 1 middle, 2 lower
    // y grows upwards, so top is the upper edge of the block and lines go down from it. A middle
    // block taller than the box overflows equally above and below.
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
                    // Outline glyphs are larger than plain ones, so both are placed by the centre
                    // of the plain glyph.
                    const float cx = x + (plain.rect.x + plain.rect.w * 0.5f) * unit;
                    const float cy = baseline + (plain.rect.y + plain.rect.h * 0.5f) * unit;
                    const float hw = g.rect.w * unit * 0.5f, hh = g.rect.h * unit * 0.5f;
                    const glm::vec2 corners[4] = {glm::vec2(m * glm::vec4(cx - hw, cy - hh, 0, 1)),
                                                  glm::vec2(m * glm::vec4(cx + hw, cy - hh, 0, 1)),
                                                  glm::vec2(m * glm::vec4(cx + hw, cy + hh, 0, 1)),
                                                  glm::vec2(m * glm::vec4(cx - hw, cy + hh, 0, 1))};
                    const Rect2D& p = g.pixels;
                    // Corners start at the lower left, while atlas rows count downwards, so the
                    // lower corners take yMax.
                    const glm::vec2 uvs[4] = {{p.x / aw, p.yMax() / ah},
                                              {p.xMax() / aw, p.yMax() / ah},
                                              {p.xMax() / aw, p.y / ah},
                                              {p.x / aw, p.y / ah}};
                    out.Quad(corners, uvs, &atlas, color);
                }
                // Outside the test above, so a glyph with no picture, such as a space, still moves
                // the pen.
                x += plain.advance * unit;
            }
        }
    };
    if (outline_ && outlineWidth_ > 0) {
        const int outlinePx = std::max(1, static_cast<int>(std::lround(outlineWidth_ / unit)));
        if (Font* face = FontFor(px, outlinePx)) {
            for (const auto& line : lines_) {
                for (char32_t c : line.text) face->GetGlyph(c);
            }
            // Drawn before the text, which then covers its inner part. The outline keeps its own
            // colour but fades with the label: tint and text alpha of 0.5 each leave a quarter.
            drawPass(*face, outlineColor_ * glm::vec4(1, 1, 1, tint.a * color_.a));
        }
    }
    drawPass(*font, color_ * tint);
}

}  // namespace engine
