// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct TextLine {
    std::u32string text;
    float width = 0.0f;
};

// Breaks text into lines no wider than `maxWidth` (no limit when it is 0 or less), as
// mixed Chinese and Latin reads well: Latin words stay whole unless a word alone is too
// wide, Chinese may break between any two characters, closing punctuation never starts
// a line and opening punctuation never ends one; '\n' always breaks. Spaces at a break
// are dropped. `advance` gives each character's width.
std::vector<TextLine> BreakTextLines(const std::u32string& text, float maxWidth,
                                     const std::function<float(char32_t)>& advance);
// The same into `lines`, whose lines and their storage are reused (a label laid out anew
// when its text changes allocates nothing once it has held text that long). `wordCut`, when
// given, tells whether a word had to be cut because it alone is wider than a line.
void BreakTextLines(const std::u32string& text, float maxWidth, const std::function<float(char32_t)>& advance,
                    std::vector<TextLine>& lines, bool* wordCut = nullptr);

// Chinese, Japanese and Korean characters and their full-width punctuation.
bool IsCjk(char32_t c);

std::string EncodeUtf8(const std::u32string& text);

}  // namespace engine
