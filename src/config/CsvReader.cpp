// SPDX-License-Identifier: MIT
#include "config/CsvReader.h"

#include <fstream>
#include <sstream>

namespace game {

namespace {

// Length of the UTF-8 sequence starting at `s[i]`, or 0 when it is not valid UTF-8.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
    // `s[i]` must exist. The lead byte sets the length and the smallest code point allowed for it,
    // and the following bytes add six bits each: E2 82 AC becomes 0x20AC, which is at least 0x800,
    // so the length is 3.
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t len = 0;
    unsigned min = 0;
    unsigned cp = 0;
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) {
        len = 2, min = 0x80, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3, min = 0x800, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4, min = 0x10000, cp = c & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid, and this test keeps the loop from
    // reading past it.
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Rejects code points written with more bytes than needed (C0 80 decodes to 0, below 0x80),
    // values beyond Unicode's range, and surrogates.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

// `column` already counts from 1 here, unlike in ConfigAssets::Where.
std::string Where(std::string_view name, int line, int column) {
    std::ostringstream out;
    out << name << ": row " << line << ", column " << column << ": ";
    return out.str();
}

}  // namespace

// A single pass that fills `out` row by row. On failure `out` can still hold the rows finished
// before the error, so callers must go by the return value.
bool CsvReader::Parse(std::string_view text, std::string_view name, CsvTable& out, std::string& error) {
    out = CsvTable{};
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);

    std::vector<std::string> row;
    std::string cell;
    bool haveHead = false;
    bool rowHasContent = false;  // a comma or a character seen on this row
    int line = 1;
    int rowLine = 1;
    int column = 1;

    // Blank lines produce no row but still advance the line count, so reported rows match the
    // file. A line with just "," has content and gives two empty cells. The first row with content
    // becomes the header.
    auto endRow = [&] {
        if (rowHasContent) {
            row.push_back(std::move(cell));
            if (!haveHead) {
                out.head = std::move(row);
                out.headLine = rowLine;
                haveHead = true;
            } else {
                out.rows.push_back(std::move(row));
                out.rowLines.push_back(rowLine);
            }
        }
        row.clear();
        cell.clear();
        rowHasContent = false;
        column = 1;
    };

    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // CR LF counts as one line end; a lone CR or LF also ends the row.
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            endRow();
            ++line;
            // Set only between rows, so a row whose quoted cell spans lines keeps the line it
            // started on.
            rowLine = line;
            continue;
        }
        if (c == ',') {
            row.push_back(std::move(cell));
            cell.clear();
            rowHasContent = true;
            ++column;
            ++i;
            continue;
        }
        // A quote opens a quoted cell only at the cell's start; in a"b it is ordinary text.
        if (c == '"' && cell.empty()) {
            // A quoted cell: runs to the closing quote, across commas and line ends.
            const int startLine = line;
            const int startColumn = column;
            rowHasContent = true;
            ++i;
            bool closed = false;
            while (i < text.size()) {
                if (text[i] == '"') {
                    // A doubled quote stands for one quote character, so "a""b" reads as a"b.
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        cell += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                // CR LF inside a cell is stored as a single LF, and the line count moves on by
                // one.
                if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                    cell += '\n';
                    i += 2;
                    ++line;
                    continue;
                }
                if (text[i] == '\n' || text[i] == '\r') ++line;
                const std::size_t len = Utf8Length(text, i);
                if (len == 0) {
                    error = Where(name, line, startColumn) + "the text is not valid UTF-8";
                    return false;
                }
                cell.append(text.substr(i, len));
                i += len;
            }
            if (!closed) {
                // Names the opening quote, because by now `line` has run on to the end of the
                // text.
                error = Where(name, startLine, startColumn) + "a quoted cell is never closed";
                return false;
            }
            if (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                error = Where(name, line, startColumn) + "unexpected text after a closing quote";
                return false;
            }
            continue;
        }
        const std::size_t len = Utf8Length(text, i);
        if (len == 0) {
            error = Where(name, line, column) + "the text is not valid UTF-8";
            return false;
        }
        cell.append(text.substr(i, len));
        rowHasContent = true;
        i += len;
    }
    // Stores a last row that has no line end; after a final line end nothing is pending and no row
    // is added.
    endRow();
    if (!haveHead) {
        error = Where(name, 1, 1) + "the file has no header row";
        return false;
    }
    return true;
}

bool CsvReader::ReadFile(const std::filesystem::path& file, std::string_view name, CsvTable& out, std::string& error) {
    // Binary mode leaves line ends untouched for Parse. An empty file arrives as empty text and
    // fails there for lack of a header.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        out = CsvTable{};
        error = std::string(name) + ": the file cannot be read";
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return Parse(buffer.str(), name, out, error);
}

}  // namespace game
