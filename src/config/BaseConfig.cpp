// SPDX-License-Identifier: MIT
#include "config/BaseConfig.h"

#include <charconv>
#include <cmath>

namespace {

// Gives the tables their shared import steps: ReSetData clears the last error and hands over to
// the table's own ReSet, which reads cells through the Read helpers. Those check that a cell is
// present, parse it strictly and pass any problem to Fail, whose false result is meant to travel
// straight back up. Trimming here covers spaces and tabs only, and the result is a view into the
// caller's text.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// "1-2-3" gives three pieces, "1--2" gives "1", an empty piece and "2", and text without a dash
// gives one piece. A leading dash also yields an empty piece, so "-5" cannot stand for a negative
// number in a list. The pieces are views and live only as long as the cell.
std::vector<std::string_view> SplitDash(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t dash = text.find('-', start);
        pieces.push_back(text.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start));
        if (dash == std::string_view::npos) break;
        start = dash + 1;
    }
    return pieces;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

bool BaseConfig::ReSetData(const Row& headContents, const Rows& data) {
    // Without this reset, a failure of an earlier import would still show after a good one.
    error_ = game::ConfigError{};
    return ReSet(headContents, data);
}

bool BaseConfig::ParseInt(std::string_view text, std::int32_t& out) {
    text = Trim(text);
    if (text.empty()) return false;
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12a" stops at the "a" and is refused, as is a number too
    // large for 32 bits. Until then the caller's value is untouched.
    if (ec != std::errc{} || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

bool BaseConfig::ParseFloat(std::string_view text, float& out) {
    text = Trim(text);
    if (text.empty()) return false;
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts "inf" and "nan" as floats, so the finite test is what keeps them out of
    // the tables.
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool BaseConfig::Fail(int row, int column, std::string message) {
    error_.row = row;
    error_.column = column;
    error_.message = std::move(message);
    error_.failed = true;
    return false;
}

bool BaseConfig::ReadInt(const Row& cells, int row, std::size_t column, std::int32_t& out) {
    if (!IsPresent(cells, column)) return Fail(row, static_cast<int>(column), "a whole number is required here");
    if (!ParseInt(cells[column], out))
        return Fail(row, static_cast<int>(column), Quoted(cells[column]) + " is not a whole number");
    return true;
}

bool BaseConfig::ReadFloat(const Row& cells, int row, std::size_t column, float& out) {
    if (!IsPresent(cells, column)) return Fail(row, static_cast<int>(column), "a number is required here");
    if (!ParseFloat(cells[column], out))
        return Fail(row, static_cast<int>(column), Quoted(cells[column]) + " is not a number");
    return true;
}

bool BaseConfig::ReadText(const Row& cells, int row, std::size_t column, std::string& out) {
    if (!IsPresent(cells, column)) return Fail(row, static_cast<int>(column), "a text is required here");
    // Text is copied as it stands, with any spaces around it.
    out = cells[column];
    return true;
}

bool BaseConfig::ReadIntIfPresent(const Row& cells, int row, std::size_t column, std::int32_t& out) {
    // Only an empty or absent cell is skipped. One holding just spaces counts as present and fails
    // as not a number.
    return IsPresent(cells, column) ? ReadInt(cells, row, column, out) : true;
}

bool BaseConfig::ReadFloatIfPresent(const Row& cells, int row, std::size_t column, float& out) {
    return IsPresent(cells, column) ? ReadFloat(cells, row, column, out) : true;
}

bool BaseConfig::ReadIntList(const Row& cells, int row, std::size_t column, std::vector<std::int32_t>& out) {
    if (!IsPresent(cells, column))
        return Fail(row, static_cast<int>(column), "a list of whole numbers is required here");
    // An absent cell leaves the caller's list alone, but a bad piece leaves it partly filled:
    // "10-20-x" fails with 10 and 20 already in it.
    out.clear();
    for (std::string_view piece : SplitDash(cells[column])) {
        std::int32_t value = 0;
        if (!ParseInt(piece, value))
            return Fail(row, static_cast<int>(column),
                        Quoted(piece) + " in " + Quoted(cells[column]) + " is not a whole number");
        out.push_back(value);
    }
    return true;
}

bool BaseConfig::ReadFloatList(const Row& cells, int row, std::size_t column, std::vector<float>& out) {
    if (!IsPresent(cells, column)) return Fail(row, static_cast<int>(column), "a list of numbers is required here");
    out.clear();
    // The split comes before parsing, so an exponent such as "1e-3" breaks into "1e" and "3" and
    // fails on the first piece.
    for (std::string_view piece : SplitDash(cells[column])) {
        float value = 0.0f;
        if (!ParseFloat(piece, value))
            return Fail(row, static_cast<int>(column),
                        Quoted(piece) + " in " + Quoted(cells[column]) + " is not a number");
        out.push_back(value);
    }
    return true;
}
