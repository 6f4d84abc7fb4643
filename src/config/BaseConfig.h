// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/IConfig.h"

namespace game {

// Where and why an import stopped. `row` is the index of the data row (-1: the header row),
// `column` the cell index from 0 (-1 when the whole row is at fault).
struct ConfigError {
    int row = -1;
    int column = -1;
    std::string message;
    bool failed = false;
};

}  // namespace game

// Base of every table: one data asset filled once at start by ReSetData and read-only after.
// An import replaces the records; when a row fails it stops there, keeps the records built
// from the rows before it and leaves the reason in lastError().
class BaseConfig : public IConfig {
public:
    bool ReSetData(const Row& headContents, const Rows& data) override;
    virtual bool ReSet(const Row& headContents, const Rows& data) = 0;

    const game::ConfigError& lastError() const { return error_; }

    // Cell parsing shared by the tables; exposed for tests and tools.
    static bool IsPresent(const Row& row, std::size_t column) { return column < row.size() && !row[column].empty(); }
    static bool ParseInt(std::string_view text, std::int32_t& out);
    static bool ParseFloat(std::string_view text, float& out);

protected:
    // Record the failure and return false, so a table can `return Fail(...)`.
    bool Fail(int row, int column, std::string message);

    // Required cells: an absent or unparsable cell fails the import at (row, column).
    bool ReadInt(const Row& cells, int row, std::size_t column, std::int32_t& out);
    bool ReadFloat(const Row& cells, int row, std::size_t column, float& out);
    bool ReadText(const Row& cells, int row, std::size_t column, std::string& out);
    // Optional cells keep `out` when absent.
    bool ReadIntIfPresent(const Row& cells, int row, std::size_t column, std::int32_t& out);
    bool ReadFloatIfPresent(const Row& cells, int row, std::size_t column, float& out);
    // A cell split at every "-" (empty pieces kept, so a doubled "-" fails to parse).
    bool ReadIntList(const Row& cells, int row, std::size_t column, std::vector<std::int32_t>& out);
    bool ReadFloatList(const Row& cells, int row, std::size_t column, std::vector<float>& out);

private:
    game::ConfigError error_;
};
