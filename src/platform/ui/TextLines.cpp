// SPDX-License-Identifier: MIT
#include "platform/ui/TextLines.h"

#include <algorithm>

namespace engine {
namespace {

bool IsClosing(char32_t c) {
    switch (c) {
        case U'，':
        case U'。':
        case U'！':
        case U'？':
        case U'、':
        case U'；':
        case U'：':
        case U'）':
        case U'」':
        case U'』':
        case U'》':
        case U'〉':
        case U'】':
        case U'…':
        case U'”':
        case U'’':
        case U'～':
        case U',':
        case U'.':
        case U'!':
        case U'?':
        case U';':
        case U':':
        case U')':
        case U']':
        case U'}':
        case U'%': return true;
        default: return false;
    }
}

bool IsOpening(char32_t c) {
    switch (c) {
        case U'（':
        case U'「':
        case U'『':
        case U'《':
        case U'〈':
        case U'【':
        case U'“':
        case U'‘':
        case U'(':
        case U'[':
        case U'{': return true;
        default: return false;
    }
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// The pieces a line may not be broken inside, as ranges of the text.
struct Unit {
    enum class Kind { Word, Space, Newline } kind = Kind::Word;
    size_t begin = 0;
    size_t end = 0;
};

// The unit at `i` (carriage returns are skipped), moving `i` past it; false at the end.
bool NextUnit(const std::u32string& s, size_t& i, Unit& unit) {
    while (i < s.size() && s[i] == U'\r') ++i;
    if (i >= s.size()) return false;
    const char32_t c = s[i];
    if (c == U'\n') {
        unit = {Unit::Kind::Newline, i, i + 1};
        ++i;
        return true;
    }
    if (IsSpace(c)) {
        size_t j = i;
        while (j < s.size() && IsSpace(s[j])) ++j;
        unit = {Unit::Kind::Space, i, j};
        i = j;
        return true;
    }
    size_t j = i;
    // Opening marks stick to what follows them.
    while (j < s.size() && IsOpening(s[j])) ++j;
    if (j < s.size() && IsCjk(s[j]) && !IsClosing(s[j]) && !IsOpening(s[j])) {
        ++j;  // one Chinese character is a unit of its own
    } else {
        // A carriage return ends a word too: text with Windows line ends draws no stray glyph.
        while (j < s.size() && s[j] != U'\n' && s[j] != U'\r' && !IsSpace(s[j]) && !(IsCjk(s[j]) && !IsClosing(s[j])) &&
               !(j > i && IsOpening(s[j]) && !IsOpening(s[j - 1])))
            ++j;
    }
    // Closing marks stick to what precedes them.
    while (j < s.size() && IsClosing(s[j])) ++j;
    if (j == i) ++j;
    unit = {Unit::Kind::Word, i, j};
    i = j;
    return true;
}

}  // namespace

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

std::vector<TextLine> BreakTextLines(const std::u32string& text, float maxWidth,
                                     const std::function<float(char32_t)>& advance) {
    std::vector<TextLine> lines;
    BreakTextLines(text, maxWidth, advance, lines);
    return lines;
}

void BreakTextLines(const std::u32string& text, float maxWidth, const std::function<float(char32_t)>& advance,
                    std::vector<TextLine>& lines, bool* wordCut) {
    if (wordCut) *wordCut = false;
    auto width = [&](size_t begin, size_t end) {
        float w = 0;
        for (size_t k = begin; k < end; ++k) w += advance(text[k]);
        return w;
    };
    size_t count = 0;  // lines in use; the ones kept past them are reused
    // Spaces kept only if a word follows on the same line: a range of the text, in which
    // only carriage returns can stand between two runs of spaces.
    bool spacePending = false;
    size_t pendingBegin = 0;
    size_t pendingEnd = 0;
    float pendingSpaceWidth = 0;
    const bool wrap = maxWidth > 0;
    auto newLine = [&] {
        if (count == lines.size()) lines.emplace_back();
        TextLine& line = lines[count++];
        line.text.clear();
        line.width = 0.0f;
        spacePending = false;
        pendingSpaceWidth = 0;
    };
    newLine();
    Unit unit;
    for (size_t i = 0; NextUnit(text, i, unit);) {
        TextLine& line = lines[count - 1];
        switch (unit.kind) {
            case Unit::Kind::Newline: newLine(); break;
            case Unit::Kind::Space:
                if (line.text.empty() && count > 1 && wrap) break;  // no spaces at the start of a wrapped line
                if (!spacePending) pendingBegin = unit.begin;
                spacePending = true;
                pendingEnd = unit.end;
                pendingSpaceWidth += width(unit.begin, unit.end);
                break;
            case Unit::Kind::Word: {
                const float w = width(unit.begin, unit.end);
                if (wrap && !line.text.empty() && line.width + pendingSpaceWidth + w > maxWidth) newLine();
                TextLine& cur = lines[count - 1];
                if (wrap && cur.text.empty() && w > maxWidth) {
                    // A word wider than a whole line is cut where it must be.
                    if (wordCut && unit.end - unit.begin > 1) *wordCut = true;
                    for (size_t k = unit.begin; k < unit.end; ++k) {
                        const float cw = advance(text[k]);
                        if (!lines[count - 1].text.empty() && lines[count - 1].width + cw > maxWidth) newLine();
                        lines[count - 1].text += text[k];
                        lines[count - 1].width += cw;
                    }
                } else {
                    if (spacePending)
                        for (size_t k = pendingBegin; k < pendingEnd; ++k)
                            if (text[k] != U'\r') cur.text += text[k];
                    cur.text.append(text, unit.begin, unit.end - unit.begin);
                    cur.width += pendingSpaceWidth + w;
                }
                spacePending = false;
                pendingSpaceWidth = 0;
                break;
            }
        }
    }
    lines.resize(count);
}

std::string EncodeUtf8(const std::u32string& text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace engine
