// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Hashing and date helpers shared by the whole game. Stateless; every member is static.
class Utils {
public:
    // A plain date-time without a zone, as the game's clocks hand them around.
    using DateTime = std::chrono::local_time<std::chrono::system_clock::duration>;

    // MD5 of the UTF-8 bytes of `str` as 32 upper-case hex digits.
    static std::string GetMD5(std::string_view str);
    // Each byte as two lower-case hex digits, concatenated.
    static std::string GetbyteToString(std::span<const std::uint8_t> data);
    // Whole seconds from 1970-01-01 08:00:00 to `timeTemp`, truncated toward zero.
    static std::int64_t GetDateTime(DateTime timeTemp);
    // The same for a text "YYYY-MM-DD HH:MM:SS" ('/' or '-' between the date parts,
    // optional fraction of a second). A text that is no such date-time logs
    // "时间转换成秒数-Exception:" with the reason and gives 0.
    static std::int64_t GetDateTime(std::string_view timeTemp);

    // Years a clock or a stored date may name. Outside them the clock is at fault (or the
    // text damaged), and the date-time arithmetic would overflow its 64-bit nanoseconds.
    static constexpr int kFirstYear = 1970;
    static constexpr int kLastYear = 2200;
    static bool IsSaneYear(int year) { return year >= kFirstYear && year <= kLastYear; }

    // Builds a DateTime from its parts; no range check, for callers and tests.
    static DateTime MakeDateTime(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0);
};
