// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextLines.h"

namespace engine {

class Font;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A label of UTF-8 text in the game's font (Chinese and Latin), laid out in the object's
// rectangle: size in canvas units, alignment, wrapping at the rectangle's width, line
// spacing and an optional outline. Glyphs are rasterised at the screen's pixel size, so
// text stays sharp at any window size. A text that would not fit its rectangle shrinks
// until it does (see bestFit), so one box serves the short words of one language and the
// long words of the other. Lives as long as its object.
class Text final : public Graphic {
public:
    Text();

    const std::string& text() const { return text_; }
    void SetText(std::string_view utf8);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);

    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { Set(alignment_, alignment); }
    bool wrap() const { return wrap_; }
    void SetWrap(bool wrap) { Set(wrap_, wrap); }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { Set(lineSpacing_, spacing); }
    // An outline of outlineWidth canvas units in outlineColor around every glyph.
    bool outline() const { return outline_; }
    void SetOutline(bool outline) { Set(outline_, outline); }
    glm::vec4 outlineColor() const { return outlineColor_; }
    void SetOutlineColor(glm::vec4 color) { Set(outlineColor_, color); }
    float outlineWidth() const { return outlineWidth_; }
    void SetOutlineWidth(float width) { Set(outlineWidth_, width); }
    // Shrink to fit: a text that at fontSize would leave its rectangle (a line wider than
    // the box, a word cut in two, more lines than the box is tall, where a box shorter than
    // one line holds one line) is drawn at the largest smaller size that fits, down to
    // minFitScale times fontSize.
    bool bestFit() const { return bestFit_; }
    void SetBestFit(bool fit) { Set(bestFit_, fit); }
    float minFitScale() const { return minFitScale_; }
    void SetMinFitScale(float scale) { Set(minFitScale_, scale); }
    // A label that would wrap onto more lines than its own shrinks instead, as long as it
    // keeps at least this fraction of the size wrapping would give it: "Dense Forest" stays
    // one line on a card, a paragraph still wraps at its full size. A box too short for
    // another line at the full size (a button) never wraps what shrinking can fit.
    float shrinkBeforeWrap() const { return shrinkBeforeWrap_; }
    void SetShrinkBeforeWrap(float fraction) { Set(shrinkBeforeWrap_, fraction); }
    // A text that has to shrink keeps this much of its full size clear at each side, so it
    // never ends up touching the edges it did not fit between.
    float fitMargin() const { return fitMargin_; }
    void SetFitMargin(float margin) { Set(fitMargin_, margin); }
    // Room kept free inside the rectangle on each side (x: left and right, y: top and
    // bottom), so a label never touches the edge of the button it sits on.
    glm::vec2 padding() const { return padding_; }
    void SetPadding(glm::vec2 padding) { Set(padding_, padding); }

    // The lines of the last layout (for the current rectangle) and their widths in canvas units.
    const std::vector<TextLine>& lines();
    // Width of the widest line without wrapping, and height of the wrapped text.
    float preferredWidth();
    float preferredHeight();
    // The line step in canvas units at fontSize.
    float lineHeight();
    // The size the text is drawn at in its current rectangle: fontSize, or smaller when it
    // had to shrink to fit.
    float drawnFontSize();

    void Populate(Draw2D& out, const glm::mat4& matrix, const Rect2D& rect, glm::vec4 tint) override;
    // Lays the text out for its rectangle and makes every glyph its drawing takes (the
    // outline's too), shown or not, so that its first draw only places them. Returns how
    // many glyphs it made.
    int Prepare();

private:
    // A drawn property: the layout is made again and the canvas redraws.
    template <class T>
    void Set(T& field, T value) {
        if (field == value) return;
        field = value;
        dirty_ = true;
        MarkChanged();
    }
    int PixelSize() const { return PixelSizeFor(fontSize_); }
    int PixelSizeFor(float size) const;
    Font* FontFor(int pixelSize, int outlinePixels) const;
    void Layout(float width, float height);
    // Breaks the text at `size` measured with `font` (laid out at `fontPixels`) for a box of
    // `width` x `height` (each 0 or less: no limit); true when it fits.
    bool BreakAt(Font& font, int fontPixels, float size, float width, float height, size_t maxLines = 0);
    // Lines of the text without wrapping ('\n' only).
    size_t OwnLines() const;

    std::string text_;
    std::u32string decoded_;
    float fontSize_ = 32.0f;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool wrap_ = true;
    float lineSpacing_ = 1.0f;
    bool outline_ = false;
    glm::vec4 outlineColor_{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth_ = 2.0f;  // canvas units
    bool bestFit_ = true;
    float minFitScale_ = 0.5f;
    float shrinkBeforeWrap_ = 0.8f;
    float fitMargin_ = 0.2f;
    glm::vec2 padding_{0.0f, 0.0f};
    // Layout cache
    std::vector<TextLine> lines_;
    bool dirty_ = true;
    float laidWidth_ = -1.0f;
    float laidHeight_ = -1.0f;
    glm::vec2 laidPadding_{0.0f, 0.0f};
    bool laidFit_ = true;
    float laidMinScale_ = 0.5f;
    float laidBeforeWrap_ = 0.8f;
    float laidSpacing_ = 1.0f;
    int laidPixels_ = 0;
    int nominalPixels_ = 0;
    float drawnSize_ = 32.0f;
    bool laidWrap_ = true;
};

}  // namespace engine
