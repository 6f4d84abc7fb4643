// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "core/Enums.h"

namespace {

using game::EnumCount;
using game::EnumName;
using game::EnumValue;
using game::ParseEnum;

// Checks the enum tables in both directions: from member to name and number, and from name back to
// member. Names must match the members exactly, and a value or name without a member gives an
// empty string or nullopt instead of an error.
TEST(EnumsTest, NamesAreTheMembersLetterForLetter) {
    EXPECT_EQ(EnumName(Enums::AnimName::Walk_end), "Walk_end");
    EXPECT_EQ(EnumName(Enums::AnimName::AI17_ATK_Shooting), "AI17_ATK_Shooting");
    EXPECT_EQ(EnumName(Enums::Obst::Boundary), "Boundary");
    EXPECT_EQ(EnumName(Enums::DlgId::ReadyDlg), "ReadyDlg");
    EXPECT_EQ(EnumName(SDKs::LevelStatus::Finish), "Finish");
    // No member of Obst has the value 7, so the lookup yields an empty name.
    EXPECT_EQ(EnumName(static_cast<Enums::Obst>(7)), "");
}

TEST(EnumsTest, ValuesAndCountsMatchTheirTables) {
    struct Case {
        const char* what;
        std::size_t count;
        std::int32_t lastValue;
    };
    const Case cases[] = {
        {"AnimName", EnumCount<Enums::AnimName>(), EnumValue(Enums::AnimName::AI17_ATK_Shooting)},
        {"SoundId", EnumCount<Enums::SoundId>(), EnumValue(Enums::SoundId::ChooseItem)},
        {"TextKey", EnumCount<Enums::TextKey>(), EnumValue(Enums::TextKey::Immobile)},
        {"DlgId", EnumCount<Enums::DlgId>(), EnumValue(Enums::DlgId::ReadyDlg)},
        {"AiEnemyId", EnumCount<Enums::AiEnemyId>(), EnumValue(Enums::AiEnemyId::boss18)},
        {"ObstaclesId", EnumCount<Enums::ObstaclesId>(), EnumValue(Enums::ObstaclesId::Obstacles25)},
    };
    // Rows pair up with cases by index, so both lists must keep the same order. These enums count
    // from 0 without gaps, so the last value is the count less one, as in 39 and 38; a member
    // added or dropped shows up here.
    const std::pair<std::size_t, std::int32_t> expected[] = {{39, 38}, {42, 41}, {60, 59},
                                                             {17, 16}, {19, 18}, {26, 25}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].count, expected[i].first) << cases[i].what;
        EXPECT_EQ(cases[i].lastValue, expected[i].second) << cases[i].what;
    }
    // Values inside the tables are pinned too, since a swap in the middle would leave the count
    // and last value unchanged. Net::RPC has explicit values in the thousands.
    EXPECT_EQ(EnumValue(Enums::AiEnemyId::boss1), 4);
    EXPECT_EQ(EnumValue(Enums::SoundId::BGMMain), 34);
    EXPECT_EQ(EnumValue(Net::RPC::RPCLevel), 1001);
    EXPECT_EQ(EnumValue(Net::RPC::RPCRanking), 1004);
}

TEST(EnumsTest, NamesParseBack) {
    EXPECT_EQ(ParseEnum<Enums::AnimName>("Boss1AttackFront"), Enums::AnimName::Boss1AttackFront);
    EXPECT_EQ(ParseEnum<Net::RPC>("RPCLogin"), Net::RPC::RPCLogin);
    EXPECT_EQ(ParseEnum<Enums::AnimName>("walk_end"), std::nullopt) << "case matters";
    // Parsing each listed name must return its own entry's value, so two entries sharing a name
    // would fail here.
    for (const auto& entry : EnumEntries(Enums::SoundId{}))
        EXPECT_EQ(ParseEnum<Enums::SoundId>(entry.name), entry.value);
}

}  // namespace
