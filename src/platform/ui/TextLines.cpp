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

// The pieces a line may not be broken inside.
struct Unit {
    enum class Kind { Word, Space, Newline } kind;
    std::u32string text;
};

std::vector<Unit> SplitUnits(const std::u32string& s) {
    std::vector<Unit> units;
    size_t i = 0;
    while (i < s.size()) {
        const char32_t c = s[i];
        if (c == U'\n') {
            units.push_back({Unit::Kind::Newline, {}});
            ++i;
            continue;
        }
        if (c == U'\r') {
            ++i;
            continue;
        }
        if (IsSpace(c)) {
            size_t j = i;
            while (j < s.size() && IsSpace(s[j])) ++j;
            units.push_back({Unit::Kind::Space, s.substr(i, j - i)});
            i = j;
            continue;
        }
        size_t j = i;
        // Opening marks stick to what follows them.
        while (j < s.size() && IsOpening(s[j])) ++j;
        if (j < s.size() && IsCjk(s[j]) && !IsClosing(s[j]) && !IsOpening(s[j])) {
            ++j;  // one Chinese character is a unit of its own
        } else {
            while (j < s.size() && s[j] != U'\n' && !IsSpace(s[j]) && !(IsCjk(s[j]) && !IsClosing(s[j])) &&
                   !(j > i && IsOpening(s[j]) && !IsOpening(s[j - 1])))
                ++j;
        }
        // Closing marks stick to what precedes them.
        while (j < s.size() && IsClosing(s[j])) ++j;
        if (j == i) ++j;
        units.push_back({Unit::Kind::Word, s.substr(i, j - i)});
        i = j;
    }
    return units;
}

}  // namespace

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

std::vector<TextLine> BreakTextLines(const std::u32string& text, float maxWidth,
                                     const std::function<float(char32_t)>& advance) {
    auto width = [&](const std::u32string& s) {
        float w = 0;
        for (char32_t c : s) w += advance(c);
        return w;
    };
    std::vector<TextLine> lines(1);
    std::u32string pendingSpace;  // spaces kept only if a word follows on the same line
    float pendingSpaceWidth = 0;
    const bool wrap = maxWidth > 0;
    auto newLine = [&] {
        lines.emplace_back();
        pendingSpace.clear();
        pendingSpaceWidth = 0;
    };
    for (const Unit& unit : SplitUnits(text)) {
        TextLine& line = lines.back();
        switch (unit.kind) {
            case Unit::Kind::Newline: newLine(); break;
            case Unit::Kind::Space:
                if (line.text.empty() && lines.size() > 1 && wrap) break;  // no spaces at the start of a wrapped line
                pendingSpace += unit.text;
                pendingSpaceWidth += width(unit.text);
                break;
            case Unit::Kind::Word: {
                const float w = width(unit.text);
                if (wrap && !line.text.empty() && line.width + pendingSpaceWidth + w > maxWidth) newLine();
                TextLine& cur = lines.back();
                if (wrap && cur.text.empty() && w > maxWidth) {
                    // A word wider than a whole line is cut where it must be.
                    for (char32_t c : unit.text) {
                        const float cw = advance(c);
                        if (!lines.back().text.empty() && lines.back().width + cw > maxWidth) newLine();
                        lines.back().text += c;
                        lines.back().width += cw;
                    }
                } else {
                    cur.text += pendingSpace + unit.text;
                    cur.width += pendingSpaceWidth + w;
                }
                pendingSpace.clear();
                pendingSpaceWidth = 0;
                break;
            }
        }
    }
    return lines;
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
