// SPDX-License-Identifier: MIT
// The bytes are a table file. Parsing never crashes; a table that parses names a line for
// every row, in order; written back with every cell quoted it parses to the same cells,
// line ends inside a cell as the reader reads them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "config/CsvReader.h"

namespace {

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

void AppendRow(std::string& out, const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) out += ',';
        out += '"';
        for (char c : cells[i]) out += c == '"' ? std::string("\"\"") : std::string(1, c);
        out += '"';
    }
    out += '\n';
}

// A line end inside a quoted cell reads as LF, so a cell's CR LF pairs come back as LF.
std::vector<std::vector<std::string>> LineEndsAsRead(std::vector<std::vector<std::string>> rows) {
    for (auto& row : rows)
        for (auto& cell : row)
            for (std::size_t at = cell.find("\r\n"); at != std::string::npos; at = cell.find("\r\n", at + 1))
                cell.replace(at, 2, "\n");
    return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    game::CsvTable table;
    std::string error;
    if (!game::CsvReader::Parse(text, "fuzz.csv", table, error)) {
        Check(error.starts_with("fuzz.csv: row "), "a failure names the file and the row");
        return 0;
    }
    Check(table.rows.size() == table.rowLines.size(), "every row has its line");
    int last = table.headLine;
    for (int line : table.rowLines) {
        Check(line > last, "rows come in file order after the header");
        last = line;
    }
    std::string written;
    AppendRow(written, table.head);
    for (const auto& row : table.rows) AppendRow(written, row);
    game::CsvTable again;
    Check(game::CsvReader::Parse(written, "again.csv", again, error), "a table written back parses");
    Check(again.head == LineEndsAsRead({table.head}).front() && again.rows == LineEndsAsRead(table.rows),
          "a table written back holds the same cells");
    return 0;
}
