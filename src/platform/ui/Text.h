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
// text stays sharp at any window size. Lives as long as its object.
class Text final : public Graphic {
public:
    Text();

    const std::string& text() const { return text_; }
    void SetText(std::string_view utf8);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);

    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1.0f;
    bool outline = false;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 2.0f;  // canvas units

    // The lines of the last layout (for the current rectangle) and their widths in canvas units.
    const std::vector<TextLine>& lines();
    // Width of the widest line without wrapping, and height of the wrapped text.
    float preferredWidth();
    float preferredHeight();
    // The line step in canvas units.
    float lineHeight();

    void Populate(Draw2D& out, const glm::mat4& matrix, const Rect2D& rect, glm::vec4 tint) override;

private:
    int PixelSize() const;
    Font* FontFor(int pixelSize, int outlinePixels) const;
    void Layout(float width);

    std::string text_;
    std::u32string decoded_;
    float fontSize_ = 32.0f;
    // Layout cache
    std::vector<TextLine> lines_;
    bool dirty_ = true;
    float laidWidth_ = -1.0f;
    int laidPixels_ = 0;
    bool laidWrap_ = true;
};

}  // namespace engine
