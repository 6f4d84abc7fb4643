// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/Utils.h"

namespace game {

// The wall-clock date-time of the device, for the few things that are about real days
// and absences (the leave stamp, offline time, a fresh record's identity) rather than
// game time. The source can be replaced so tests can set the clock, also backwards.
class LocalTime {
public:
    using DateTime = Utils::DateTime;
    using Source = std::function<DateTime()>;

    static DateTime Now();
    // Null restores the device clock.
    static void SetSource(Source source);

    // The stamp form, month/day/year and 24-hour time: "3/7/2024 09:05:03".
    static std::string Format(DateTime time);
    // Reads the stamp form back (one or two digits for month, day and hour, four for the
    // year); nothing for a text that is not a valid date-time or whose year lies outside
    // Utils' sane range.
    static std::optional<DateTime> Parse(std::string_view text);
};

}  // namespace game
