// SPDX-License-Identifier: MIT
#include "config/SignInCalendar.h"

#include "config/SignInConfig.h"

#include "config/ConfigAssets.h"

#include "config/ConfigManager.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "config/ConfigAssets.h"
#include "config/ConfigManager.h"
#include "config/SignInConfig.h"
#include "config/SignInInfo.h"
#include "core/AppData.h"
#include "core/LocalTime.h"
#include "platform/log/Log.h"

namespace game {

namespace chr = std::chrono;

// Runs the sign-in calendar on the save record: which slot is current, whether it is claimed and
// what it pays. RollDay compares today's key with the stored one and moves to the next slot only
// after the current one was claimed; MarkClaimed sets that claim, and RewardOf and MoneyOf work
// out the reward. The functions keep no state of their own, so the record passed in carries
// everything. Day keys are zero-padded (month 3, day 7 ends in "0307"), which makes their text
// order the date order.
std::string SignInCalendar::DayKey(int year, int month, int day) {
    char text[24];
    std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
    return text;
}

std::string SignInCalendar::DayKey(DateTime time) {
    // floor rounds toward the earlier day, so times before the clock's epoch also land on the
    // right date.
    const chr::year_month_day date{chr::floor<chr::days>(time)};
    return DayKey(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                  static_cast<int>(static_cast<unsigned>(date.day())));
}

std::string SignInCalendar::TodayKey() { return DayKey(LocalTime::Now()); }

bool SignInCalendar::IsDayKey(std::string_view key) {
    // The length and digit checks must come first, since `number` indexes eight characters and
    // treats each as a digit.
    if (key.size() != 8 || !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const auto number = [&](std::size_t at, std::size_t n) {
        int value = 0;
        for (std::size_t i = at; i < at + n; ++i) value = value * 10 + (key[i] - '0');
        return value;
    };
    const chr::year_month_day date{chr::year(number(0, 4)), chr::month(static_cast<unsigned>(number(4, 2))),
                                   chr::day(static_cast<unsigned>(number(6, 2)))};
    // ok() rejects days the calendar does not have, such as 30 February; the year must also pass
    // the game's own range check.
    return date.ok() && Utils::IsSaneYear(number(0, 4));
}

// Running it again on the same day changes no slot, as the stored key then equals today's.
void SignInCalendar::RollDay(AppData& data, const std::string& todayKey) {
    data.first = true;
    if (!IsDayKey(todayKey)) {
        engine::LogWarning("The clock reads the day " + todayKey + ", no plausible date; the calendar keeps " +
                           data.myTime);
        return;
    }
    // Keys of one form compare as dates; anything else is an older save's or a new record's.
    const bool comparable = IsDayKey(data.myTime) && IsDayKey(todayKey);
    // When the stored key is no valid day key, any difference from today counts as a later day, so
    // such a record can still move on.
    const bool laterDay = comparable ? todayKey > data.myTime : todayKey != data.myTime;
    if (comparable && todayKey < data.myTime) {
        engine::LogWarning("The clock reads " + todayKey + ", before the last sign-in day " + data.myTime +
                           "; the calendar waits for that day to pass");
        return;
    }
    // An unclaimed slot stays current however many days pass, and a gap of several days moves the
    // calendar by one slot only.
    if (laterDay && Claimed(data, data.yesDay)) {
        data.yesDayAll += 1;
        data.yesDay += 1;
        // With seven slots, claiming slot 6 and rolling gives 7, which wraps to 0 and clears all
        // claims. maxBool is set here and switches RewardOf and VideoOffered to their later-cycle
        // rules; yesDayAll is not reset.
        if (data.yesDay >= SlotCount(data)) {
            data.maxBool = true;
            data.yesDay = 0;
            std::fill(data.dayHaveOk.begin(), data.dayHaveOk.end(), false);
            engine::LogInfo("重置...");
        }
    }
    // Also reached when the slot was unclaimed, so the key tracks the last accepted day and not
    // the last claim.
    data.myTime = todayKey;
}

int SignInCalendar::SlotCount(const AppData& data) { return static_cast<int>(data.dayHaveOk.size()); }

bool SignInCalendar::Claimed(const AppData& data, int slot) {
    return slot >= 0 && slot < SlotCount(data) && data.dayHaveOk[static_cast<std::size_t>(slot)];
}

bool SignInCalendar::ClaimDue(const AppData& data) {
    // The range test is needed beside Claimed, which returns false for a slot out of range;
    // negated alone, it would make such a slot due.
    return data.yesDay >= 0 && data.yesDay < SlotCount(data) && !Claimed(data, data.yesDay);
}

bool SignInCalendar::VideoOffered(const AppData& data) {
    if (data.maxBool) return true;
    // During the first cycle the slots 1, 3 and 5, counted from 0, have no video offer.
    return data.yesDay != 1 && data.yesDay != 3 && data.yesDay != 5;
}

bool SignInCalendar::MarkClaimed(AppData& data) {
    // ClaimDue also guarantees that yesDay is a valid index for the write below, and makes a
    // second claim of the same slot return false.
    if (!ClaimDue(data)) return false;
    data.dayHaveOk[static_cast<std::size_t>(data.yesDay)] = true;
    return true;
}

SignInCalendar::Reward SignInCalendar::RewardOf(const AppData& data, const SignInInfo& info) {
    Reward reward;
    if (data.maxBool) {
        // Later cycles pay money that grows with the days signed in; a huge count from a
        // damaged record pays the most an amount can hold rather than wrapping.
        const std::int64_t amount = (static_cast<std::int64_t>(info.id) + data.yesDayAll) * 100;
        // An id of 3 with yesDayAll at 7 pays (3 + 7) * 100 = 1000. A negative result becomes 0.
        reward.num = static_cast<int>(std::clamp<std::int64_t>(amount, 0, std::numeric_limits<int>::max()));
        return reward;
    }
    reward.type = info.type;
    reward.num = info.num;
    switch (info.type) {
        // For a hero, id 2 gives item 1 and id 4 gives item 2; other ids take the item from num.
        case Hero: reward.item = info.id == 2 ? 1 : info.id == 4 ? 2 : info.num; break;
        case Weapon: reward.item = info.id == 4 ? 1 : info.num; break;
        case Effect: reward.item = info.num; break;
        // A type that is none of the three above is turned into money, so MoneyOf pays its num.
        default: reward.type = Money; break;
    }
    return reward;
}

int SignInCalendar::MoneyOf(const Reward& reward, bool doubled) {
    if (reward.type != Money) return 0;
    // Widened before doubling: 1,500,000,000 doubled is 3,000,000,000, which the clamp lowers to
    // 2,147,483,647 instead of overflowing.
    const std::int64_t amount = static_cast<std::int64_t>(reward.num) * (doubled ? 2 : 1);
    return static_cast<int>(std::clamp<std::int64_t>(amount, 0, std::numeric_limits<int>::max()));
}

std::string SignInCalendar::DayCaptionOf(int kind, int item) {
    const ConfigManager* cm = ConfigManager::instance();
    // The manager's table goes first; without a manager or a table the shared config assets serve.
    const SignInConfig& days = cm && cm->SignInConfig ? *cm->SignInConfig : ConfigAssets::SharedLoaded().signInConfig;
    const bool english = AppData::instance().languageType == Enums::LanguageType::English;
    for (const SignInInfo& day : days.infos) {
        // The first day with this type and num decides. Languages other than English get the
        // Chinese caption; money, or no match, gives an empty text.
        if (kind != Money && day.type == kind && day.num == item) return english ? day.dayEnglish : day.dayChinese;
    }
    return {};
}

}  // namespace game
