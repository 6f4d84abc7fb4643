// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Utils.h"
#include "platform/log/Log.h"

namespace {

TEST(Utils, GetMD5IsThirtyTwoUpperCaseHexDigits) {
    EXPECT_EQ(Utils::GetMD5("abc"), "900150983CD24FB0D6963F7D28E17F72");
    // Non-ASCII text is hashed as its UTF-8 bytes.
    EXPECT_EQ(Utils::GetMD5("时间"), "19FCB9EB2594059036DFEDE5F4EC53E8");
    // Checks the form over varied lengths, the empty text included, where no digest is written
    // down. A byte below 16 printed without its leading zero would make the length fall short of
    // 32.
    for (const char* input : {"", "-1", "0.123456", "时间", "a much longer device identifier 1234567890"}) {
        const std::string digest = Utils::GetMD5(input);
        ASSERT_EQ(digest.size(), 32u) << input;
        for (char c : digest) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << input << ": " << c;
    }
}

TEST(Utils, GetbyteToStringWritesTwoLowerCaseDigitsPerByte) {
    EXPECT_EQ(Utils::GetbyteToString(std::vector<std::uint8_t>{}), "");
    // The bytes 0x00 and 0x05 need their leading zeros; without them the text could not be split
    // back into bytes.
    EXPECT_EQ(Utils::GetbyteToString(std::vector<std::uint8_t>{0x00, 0x05, 0xAB, 0xFF}), "0005abff");
}

struct DateCase {
    const char* text;
    std::int64_t seconds;
};

TEST(Utils, GetDateTimeCountsFromEightOClockOnNewYear1970) {
    EXPECT_EQ(Utils::GetDateTime(Utils::MakeDateTime(1970, 1, 1, 8)), 0);
    // One day and one second: 86400 + 1.
    EXPECT_EQ(Utils::GetDateTime(Utils::MakeDateTime(1970, 1, 2, 8, 0, 1)), 86401);
    // Before the epoch the count is negative and truncated toward zero.
    EXPECT_EQ(Utils::GetDateTime(Utils::MakeDateTime(1970, 1, 1, 7, 59, 59)), -1);
    // Half a second before the start is -0.5, which is cut to 0; rounding down would give -1.
    EXPECT_EQ(Utils::GetDateTime(Utils::MakeDateTime(1970, 1, 1, 8) - std::chrono::milliseconds(500)), 0);
    EXPECT_EQ(Utils::GetDateTime(Utils::MakeDateTime(1970, 1, 1, 8) + std::chrono::milliseconds(1999)), 1);

    // 1709164800 is 19782 whole days of 86400 seconds, matching eight o'clock on that date. A date
    // without a time means midnight, 8 * 3600 seconds less, and the fraction .75 is dropped.
    const DateCase texts[] = {
        {"1970-01-01 08:00:00", 0},
        {"2024-02-29 08:00:00", 1709164800},
        {"2024/02/29 08:00:00.75", 1709164800},
        {"2024-02-29", 1709164800 - 8 * 3600},
        {"2024-02-29 08:00", 1709164800},
    };
    // The explicit string_view selects the overload that parses text.
    for (const auto& c : texts) EXPECT_EQ(Utils::GetDateTime(std::string_view(c.text)), c.seconds) << c.text;
}

TEST(Utils, GetDateTimeLogsAndGivesZeroForTextThatIsNoDateTime) {
    std::vector<std::string> errors;
    const int listener = engine::AddLogListener([&](engine::LogLevel level, const std::string& text) {
        if (level == engine::LogLevel::Error) errors.push_back(text);
    });
    // Covers empty and wordy text, a 29 February in a common year, month 13, hour 24, text after
    // the time, and years too late or too early to be accepted.
    for (const char* bad : {"", "tomorrow", "2023-02-29 10:00:00", "2024-13-01", "2024-01-01 24:00:00",
                            "2024-01-01 10:00:00 extra", "9999-01-01 00:00:00", "1600-01-01 00:00:00"}) {
        errors.clear();
        EXPECT_EQ(Utils::GetDateTime(std::string_view(bad)), 0) << bad;
        // Zero is also the true answer for the start of the count, so the logged error is what
        // marks a failure. Stops the test here because errors[0] is read next.
        ASSERT_EQ(errors.size(), 1u) << bad;
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix check.
        EXPECT_EQ(errors[0].rfind("时间转换成秒数-Exception:", 0), 0u) << errors[0];
    }
    engine::RemoveLogListener(listener);
}

}  // namespace
