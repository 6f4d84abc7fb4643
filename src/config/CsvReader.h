// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// One CSV file as rows of cell texts: the header row, then the data rows with the file line
// each of them starts on (a quoted cell may span lines), so errors can name the row.
struct CsvTable {
    std::vector<std::string> head;
    std::vector<std::vector<std::string>> rows;
    std::vector<int> rowLines;  // 1-based file line of each data row
    int headLine = 1;
};

// Our own small reader of the tables' CSV form: comma separated, cells optionally quoted
// with '"' (a doubled quote inside stands for one), LF or CRLF line ends, UTF-8 with an
// optional byte-order mark. Lines that hold nothing at all are skipped. Stateless.
class CsvReader {
public:
    // Parses `text`. On failure returns false and sets `error` to
    // "<name>: row R, column C: <reason>" (row = file line, column from 1).
    static bool Parse(std::string_view text, std::string_view name, CsvTable& out, std::string& error);
    // Reads and parses a file; `name` is how errors call it (a path relative to the assets).
    static bool ReadFile(const std::filesystem::path& file, std::string_view name, CsvTable& out, std::string& error);
};

}  // namespace game
