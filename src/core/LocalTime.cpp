// SPDX-License-Identifier: MIT
#include "core/LocalTime.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace game {
namespace {
namespace chr = std::chrono;

// Supplies the local date-time and converts it to and from the stamp text. Now asks the
// replaceable source and falls back to DeviceNow when none is set. The device's values already
// include the zone offset, so Format and Parse do no zone conversion. Parse walks one position
// through the text with ReadNumber and Expect, which advance it only on success.
LocalTime::Source& TheSource() {
    static LocalTime::Source source;
    return source;
}

LocalTime::DateTime DeviceNow() {
    const auto now = chr::system_clock::now();
    const std::time_t seconds = chr::system_clock::to_time_t(now);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    // Shifts the UTC count by the zone offset: at UTC+2 tm_gmtoff is 7200, so 10:00 UTC becomes
    // 12:00.
    return LocalTime::DateTime(now.time_since_epoch() + chr::seconds(parts.tm_gmtoff));
}

// Reads `minDigits` to `maxDigits` decimal digits at `pos`.
bool ReadNumber(std::string_view text, size_t& pos, int minDigits, int maxDigits, int& out) {
    size_t end = pos;
    while (end < text.size() && end - pos < static_cast<size_t>(maxDigits) && text[end] >= '0' && text[end] <= '9')
        ++end;
    // Digits beyond maxDigits stay unread and fail the next step: "123/" gives 12, then meets '3'
    // where '/' is expected.
    if (end - pos < static_cast<size_t>(minDigits)) return false;
    std::from_chars(text.data() + pos, text.data() + end, out);
    pos = end;
    return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}
}  // namespace

LocalTime::DateTime LocalTime::Now() { return TheSource() ? TheSource()() : DeviceNow(); }

void LocalTime::SetSource(Source source) { TheSource() = std::move(source); }

std::string LocalTime::Format(DateTime time) {
    // Rounding down rather than toward zero keeps the time of day non-negative for dates before
    // 1970.
    const auto day = chr::floor<chr::days>(time);
    const chr::year_month_day date(day);
    const chr::hh_mm_ss clock(chr::floor<chr::seconds>(time - day));
    char text[48];
    std::snprintf(text, sizeof text, "%u/%u/%04d %02d:%02d:%02d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

std::optional<LocalTime::DateTime> LocalTime::Parse(std::string_view text) {
    size_t pos = 0;
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (!ReadNumber(text, pos, 1, 2, month) || !Expect(text, pos, '/') || !ReadNumber(text, pos, 1, 2, day) ||
        !Expect(text, pos, '/') || !ReadNumber(text, pos, 4, 4, year) || !Expect(text, pos, ' ') ||
        !ReadNumber(text, pos, 1, 2, hour) || !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, 2, minute) ||
        !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, 2, second) || pos != text.size())
        return std::nullopt;
    if (!Utils::IsSaneYear(year)) return std::nullopt;
    const chr::year_month_day date{chr::year(year), chr::month(static_cast<unsigned>(month)),
                                   chr::day(static_cast<unsigned>(day))};
    // ok() refuses days the month lacks, such as 2/30/2024. The time needs only upper limits,
    // since ReadNumber accepts no sign.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return DateTime(chr::local_days(date).time_since_epoch() + chr::hours(hour) + chr::minutes(minute) +
                    chr::seconds(second));
}

}  // namespace game
