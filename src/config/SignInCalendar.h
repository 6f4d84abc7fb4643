// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "core/Utils.h"

class AppData;
class SignInInfo;

namespace game {

// The rules of the daily sign-in calendar over the save record: the day check that moves
// the current slot on, which slot can be claimed and how, and what a slot grants. Plain
// functions over the record, so the dialog, the home screen's dot and the day check agree;
// nothing here keeps state.
//
// Days are keyed "YYYYMMDD" (month and day two digits), so keys compare as dates and no
// two dates share one. The stored key only ever moves forward: a clock set back finds its
// date at or before the stored one and grants nothing until the stored day has passed.
class SignInCalendar {
public:
    using DateTime = Utils::DateTime;

    // The reward kinds of the sign-in table.
    enum Kind { Money = 0, Hero = 1, Effect = 2, Weapon = 3 };

    // What a slot shows and grants: its kind and, by kind, the amount of money or the
    // index of the hero, effect or weapon.
    struct Reward {
        int type = Money;
        int num = 0;
        int item = -1;  // hero, effect or weapon index; -1 for money
    };

    static std::string DayKey(int year, int month, int day);
    static std::string DayKey(DateTime time);
    // Today by the device's local clock (LocalTime, which tests can set).
    static std::string TodayKey();
    // True for a key this calendar writes: eight digits forming a real date.
    static bool IsDayKey(std::string_view key);

    // The day check: on a later day than the stored one, with the current slot claimed,
    // the calendar moves one slot on (a new cycle of money after the last). A stored key in
    // another form (a new record, an older save) counts as an earlier day. The stored key
    // becomes `todayKey` unless that is earlier; `first` is set.
    static void RollDay(AppData& data, const std::string& todayKey);

    static int SlotCount(const AppData& data);
    static bool Claimed(const AppData& data, int slot);
    // The current slot exists and is not claimed yet: the home screen shows its dot.
    static bool ClaimDue(const AppData& data);
    // Whether the current slot may be claimed by a video (not on slots 1, 3 and 5 of the
    // first cycle).
    static bool VideoOffered(const AppData& data);
    // Marks the current slot claimed; false (and nothing changes) when it already is.
    static bool MarkClaimed(AppData& data);

    // What slot `info.id` grants in the record's cycle: the table's reward in the first
    // cycle, (slot + yesDayAll) x 100 money in every later one.
    static Reward RewardOf(const AppData& data, const SignInInfo& info);
    // The caption of the first-cycle day that grants item `item` of reward kind `kind`
    // ("第3天" / "Day 3" by the save's language), empty when no day grants it.
    static std::string DayCaptionOf(int kind, int item);
    // The money of a claim: the amount, twice it for a watched video.
    static int MoneyOf(const Reward& reward, bool doubled);
};

}  // namespace game
