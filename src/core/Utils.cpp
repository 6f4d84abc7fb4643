// SPDX-License-Identifier: MIT
#include "core/Utils.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/crypto/Md5.h"
#include "platform/log/Log.h"

namespace {

using namespace std::chrono;

// The epoch of the game's timestamps: 1970-01-01 08:00:00 as a plain date-time.
constexpr local_seconds kEpoch = local_days{year{1970} / January / 1} + hours{8};

// Reads an unsigned decimal number of at most `maxDigits` digits at `pos`.
std::optional<int> ReadNumber(std::string_view text, std::size_t& pos, std::size_t maxDigits) {
    // Fewer digits than the limit are accepted, so "7" is a valid month. Callers ask for at most
    // four digits, which keeps the value far below int overflow.
    std::size_t start = pos;
    int value = 0;
    while (pos < text.size() && pos - start < maxDigits && std::isdigit(static_cast<unsigned char>(text[pos]))) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    // No digit at all is a failure, not a zero.
    if (pos == start) return std::nullopt;
    return value;
}

// Takes one character if it is among `allowed`; on a mismatch or at the end of the text `pos`
// stays where it is.
bool Expect(std::string_view text, std::size_t& pos, std::string_view allowed) {
    if (pos < text.size() && allowed.find(text[pos]) != std::string_view::npos) {
        ++pos;
        return true;
    }
    return false;
}

}  // namespace

std::string Utils::GetMD5(std::string_view str) {
    std::string hex = engine::Md5Hex(str);
    std::transform(hex.begin(), hex.end(), hex.begin(), [](char c) { return static_cast<char>(std::toupper(c)); });
    return hex;
}

std::string Utils::GetbyteToString(std::span<const std::uint8_t> data) { return engine::HexLower(data); }

// Both sides are plain date-times, so no time zone is applied: 1970-01-01 08:00:00 gives 0 and
// midnight of that day gives -28800.
std::int64_t Utils::GetDateTime(DateTime timeTemp) { return duration_cast<seconds>(timeTemp - kEpoch).count(); }

// Reads all parts first and judges them afterwards; a part that fails leaves an empty optional or
// a false flag behind. "1970/1/2 08:00" gives 86400.
std::int64_t Utils::GetDateTime(std::string_view timeTemp) {
    std::size_t pos = 0;
    while (pos < timeTemp.size() && timeTemp[pos] == ' ') ++pos;
    const auto y = ReadNumber(timeTemp, pos, 4);
    const bool sep1 = Expect(timeTemp, pos, "-/");
    const auto mo = ReadNumber(timeTemp, pos, 2);
    const bool sep2 = Expect(timeTemp, pos, "-/");
    const auto d = ReadNumber(timeTemp, pos, 2);
    // The zeros let a date stand alone as midnight. Once a separator follows, hour and minute are
    // required and only the seconds may be left out.
    std::optional<int> h = 0, mi = 0, s = 0;
    bool timeOk = true;
    if (pos < timeTemp.size() && Expect(timeTemp, pos, " T")) {
        h = ReadNumber(timeTemp, pos, 2);
        timeOk = Expect(timeTemp, pos, ":");
        mi = ReadNumber(timeTemp, pos, 2);
        if (pos < timeTemp.size() && Expect(timeTemp, pos, ":")) s = ReadNumber(timeTemp, pos, 2);
    }
    // A fraction of a second is dropped: the result is truncated to whole seconds anyway.
    if (s && pos < timeTemp.size() && Expect(timeTemp, pos, ".")) {
        while (pos < timeTemp.size() && std::isdigit(static_cast<unsigned char>(timeTemp[pos]))) ++pos;
    }
    while (pos < timeTemp.size() && timeTemp[pos] == ' ') ++pos;

    const char* reason = nullptr;
    // Must be the first test, since the later ones read the optionals. Text left over after the
    // last part, as in "2020-01-01x", fails here too.
    if (!y || !sep1 || !mo || !sep2 || !d || !h || !timeOk || !mi || !s || pos != timeTemp.size()) {
        reason = "not a date-time";
    } else if (!year_month_day{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}}.ok()) {
        reason = "no such date";
    } else if (!IsSaneYear(*y)) {
        reason = "year out of range";
    } else if (*h > 23 || *mi > 59 || *s > 59) {
        reason = "no such time of day";
    }
    if (reason) {
        engine::LogError("时间转换成秒数-Exception:" + std::string(reason) + " '" + std::string(timeTemp) + "'");
        // The same value as for the epoch itself, so only the log tells a failure apart.
        return 0;
    }
    return GetDateTime(MakeDateTime(*y, static_cast<unsigned>(*mo), static_cast<unsigned>(*d), *h, *mi, *s));
}

// Checks nothing itself: the time is added as durations, so hour 24 becomes midnight of the next
// day. The text parser tests the ranges before calling it.
Utils::DateTime Utils::MakeDateTime(int yearValue, unsigned monthValue, unsigned dayValue, int hour, int minute,
                                    int second) {
    const local_days date{year{yearValue} / month{monthValue} / day{dayValue}};
    return DateTime{date + hours{hour} + minutes{minute} + seconds{second}};
}
