// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "config/CsvReader.h"

namespace {

using game::CsvReader;
using game::CsvTable;

// The expected cells show that the byte order mark is dropped from the first header name, doubled
// quotes become one, and a CRLF inside quotes is stored as a plain line feed.
TEST(CsvReaderTest, ReadsQuotedCellsLineEndsAndRowLines) {
    // BOM, CRLF, a quoted comma, a doubled quote, a quoted line break, empty cells and a blank line.
    const std::string text =
        "\xEF\xBB\xBFid,name,note\r\n"
        "1,\"Ninja, Kid\",\"say \"\"hi\"\"\"\r\n"
        "\r\n"
        "2,忍者,\"two\r\nlines\"\n"
        ",,\n"
        "3,last,";
    CsvTable table;
    std::string error;
    ASSERT_TRUE(CsvReader::Parse(text, "t.csv", table, error)) << error;
    EXPECT_EQ(table.head, (std::vector<std::string>{"id", "name", "note"}));
    ASSERT_EQ(table.rows.size(), 4u);
    EXPECT_EQ(table.rows[0], (std::vector<std::string>{"1", "Ninja, Kid", "say \"hi\""}));
    EXPECT_EQ(table.rows[1], (std::vector<std::string>{"2", "忍者", "two\nlines"}));
    // A line of nothing but commas is a row of empty cells, unlike the blank line, which gives no
    // row.
    EXPECT_EQ(table.rows[2], (std::vector<std::string>{"", "", ""}));
    // The last line has no line end, yet its trailing comma still produces an empty third cell.
    EXPECT_EQ(table.rows[3], (std::vector<std::string>{"3", "last", ""}));
    // The blank line is skipped but still counted; a quoted break moves the next row down.
    EXPECT_EQ(table.rowLines, (std::vector<int>{2, 4, 6, 7}));
}

TEST(CsvReaderTest, ReportsBrokenTextWithRowAndColumn) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Rows and columns in messages count from 1 and the header is row 1, unlike lastError of the
    // config tables. In the UTF-8 case, C3 opens a two-byte sequence that 28 cannot continue.
    const Case cases[] = {
        {"a,b\n1,\"open\n2,3\n", "t.csv: row 2, column 2: a quoted cell is never closed"},
        {"a,b\n1,\"x\"y\n", "t.csv: row 2, column 2: unexpected text after a closing quote"},
        {"a,b\n1,2\n3,\xC3\x28\n", "t.csv: row 3, column 2: the text is not valid UTF-8"},
        {"", "t.csv: row 1, column 1: the file has no header row"},
    };
    for (const Case& c : cases) {
        CsvTable table;
        std::string error;
        EXPECT_FALSE(CsvReader::Parse(c.text, "t.csv", table, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(CsvReaderTest, MissingFileIsAnErrorNotACrash) {
    CsvTable table;
    std::string error;
    // The second argument is the name shown in the message, so the path that was opened does not
    // appear there.
    EXPECT_FALSE(CsvReader::ReadFile("/nonexistent/levels.csv", "config/levels.csv", table, error));
    EXPECT_EQ(error, "config/levels.csv: the file cannot be read");
}

}  // namespace
