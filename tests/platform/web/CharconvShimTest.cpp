// SPDX-License-Identifier: MIT
// The browser build's float conversions, held against the desktop's standard library.
#include "platform/web/compat/charconv"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Runs the same numbers and strings through the web_charconv functions and the standard ones and
// expects equal results, first for writing, then for reading. This helper turns a write into a
// comparable string: the end comes from the result's pointer, as no terminator is written, and a
// failure becomes "?", so two failed writes compare equal.
std::string Text(char* first, std::to_chars_result r) { return r.ec == std::errc() ? std::string(first, r.ptr) : "?"; }

TEST(CharconvShim, ShortestTextMatchesTheStandard) {
    const std::vector<double> values = {0.1,    1.0,     100.0, 1e20,    1.5e-7,   123456789.0, 0.000123, -2.5,
                                        1e-300, 3.14159, 1e100, 6.02e23, 123.0625, -0.0,        99999.0,  1e16};
    for (double v : values) {
        char want[64], got[64];
        EXPECT_EQ(Text(got, web_charconv::WriteShortest(got, got + 64, v, false)),
                  Text(want, std::to_chars(want, want + 64, v)))
            << v;
        // Fixed form can outgrow the 64 characters: 1e100 needs 101 digits, so both sides must
        // fail and give "?".
        EXPECT_EQ(Text(got, web_charconv::WriteShortest(got, got + 64, v, true)),
                  Text(want, std::to_chars(want, want + 64, v, std::chars_format::fixed)))
            << v;
        // Shortest digits depend on the type: 0.1 as a float is still written 0.1, not with the
        // longer digits of its value as a double.
        const float f = static_cast<float>(v);
        // 1e100 does not fit a float and is skipped; 1e-300 becomes zero and is still compared.
        if (!std::isfinite(f)) continue;
        EXPECT_EQ(Text(got, web_charconv::WriteShortest(got, got + 64, f, false)),
                  Text(want, std::to_chars(want, want + 64, f)))
            << f;
    }
    // A general format with a precision, as the game writes a seed.
    char want[64], got[64];
    EXPECT_EQ(Text(got, web_charconv::WriteGeneral(got, got + 64, 523.4567f, 7)),
              Text(want, std::to_chars(want, want + 64, 523.4567f, std::chars_format::general, 7)));
    // 0.125 takes five characters and only two are offered.
    EXPECT_EQ(web_charconv::WriteShortest(got, got + 2, 0.125, false).ec, std::errc::value_too_large);
}

TEST(CharconvShim, ReadingMatchesTheStandard) {
    struct Case {
        const char* text;
        bool ok;
        // Characters read before stopping: "0x10" gives 1, as the zero is read and the x ends it.
        // Checked for successful rows only.
        int consumed;
        float value;
    };
    const std::vector<Case> cases = {
        {"1.5", true, 3, 1.5f},  {"-0.25", true, 5, -0.25f}, {"3e2", true, 3, 300.0f}, {"7x", true, 1, 7.0f},
        {"0x10", true, 1, 0.0f}, {" 1", false, 0, 0.0f},     {"+1", false, 0, 0.0f},   {"", false, 0, 0.0f},
        {"abc", false, 0, 0.0f}, {".5", true, 2, 0.5f},      {"1e99", false, 4, 0.0f},
    };
    for (const Case& c : cases) {
        const std::string text = c.text;
        // No row expects -1, so an untouched value can be told from one that was read.
        float got = -1.0f, want = -1.0f;
        const auto r = web_charconv::Read(text.data(), text.data() + text.size(), got);
        const auto w = std::from_chars(text.data(), text.data() + text.size(), want);
        EXPECT_EQ(r.ec == std::errc(), c.ok) << c.text;
        // Compares the exact error, which the ok flag cannot: "abc" is invalid, while "1e99" is
        // out of range.
        EXPECT_EQ(r.ec, w.ec) << c.text;
        if (c.ok) {
            EXPECT_EQ(r.ptr - text.data(), c.consumed) << c.text;
            EXPECT_EQ(r.ptr, w.ptr) << c.text;
            EXPECT_EQ(got, c.value) << c.text;
            EXPECT_EQ(got, want) << c.text;
        } else {
            EXPECT_EQ(got, -1.0f) << "a failed read leaves the value: " << c.text;
        }
    }
}

}  // namespace
