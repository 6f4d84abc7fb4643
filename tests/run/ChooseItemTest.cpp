// SPDX-License-Identifier: MIT
#include "run/ChooseItem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HeroTestBoard.h"
#include "core/AppData.h"
#include "platform/scene/Transform.h"
#include "run/PlayerControl.h"

namespace {

using Skill = Enums::BuyITemType;

// One or more picks of a skill on a hero at `blood` of `max`, and the value they leave.
struct EffectCase {
    const char* name;
    Skill skill;
    // Both are written straight into the hero before the first pick, so a case starts from known
    // numbers whatever the board gave it.
    float blood, max;
    // Applied in this order to one hero, which lets a case show adding up ({10, 20}) or keeping
    // the strongest ({4, 10, 2}).
    std::vector<float> picks;
    // Turns the field under test into a float, so that a switch such as ATK_HIKE can share the
    // table with the numeric fields.
    std::function<float(const PlayerControl&)> read;
    float expected;
    float expectedBlood;  // < 0: not checked
};

class ChooseItemEffects : public ::testing::TestWithParam<EffectCase> {};

// Picks of the percent skills arrive as whole percents and the hero keeps them as fractions: 10
// and then 20 leave ATK_UP at 0.3.
TEST_P(ChooseItemEffects, PicksChangeTheHeroAsTheTableSays) {
    const EffectCase& c = GetParam();
    herotest::HeroBoard board;
    PlayerControl& hero = *board.hero;
    hero.maxbloodVolume = c.max;
    hero.bloodVolume = c.blood;
    for (float v : c.picks) ChooseItem::ApplySkill(hero, c.skill, v);
    // Compared within a few units of float precision, since sums such as 0.1 + 0.2 are not exact.
    EXPECT_FLOAT_EQ(c.read(hero), c.expected);
    if (c.expectedBlood >= 0.0f) {
        EXPECT_FLOAT_EQ(hero.bloodVolume, c.expectedBlood);
    }
}

// Health gains are rounded up and follow the current maximum. Two picks of 10 % on 100 give 110
// and then 121, as the second takes its share from 110, while the recorded share is the plain sum
// 0.2. A heal of 20 % of 101 is 20.2, so 21 points, and 10 becomes 31. A heal of 50 % at 90 of 100
// stops at 100. Skills 5 to 7 keep the largest pick, so a weaker one that comes later leaves the
// value as it was.
INSTANTIATE_TEST_SUITE_P(
    Skills, ChooseItemEffects,
    ::testing::Values(
        EffectCase{"AttackUpAddsUp",
                   Skill::Skill_0,
                   300,
                   300,
                   {10, 20},
                   [](const PlayerControl& h) { return h.ATK_UP; },
                   0.3f,
                   300},
        // 4 x 20 % = 0.8, rounded up to one point, which also heals one.
        EffectCase{"MaxHealthRoundsUp",
                   Skill::Skill_1,
                   3,
                   4,
                   {20},
                   [](const PlayerControl& h) { return h.maxbloodVolume; },
                   5,
                   4},
        EffectCase{"MaxHealthRecordsItsShare",
                   Skill::Skill_1,
                   100,
                   100,
                   {10, 10},
                   [](const PlayerControl& h) { return h.skill_1; },
                   0.2f,
                   121},
        EffectCase{"ShieldReducesDamage",
                   Skill::Skill_2,
                   300,
                   300,
                   {10},
                   [](const PlayerControl& h) { return h.DAMAGE_REDUCE; },
                   0.1f,
                   300},
        EffectCase{"ShieldGivesPointsOfTheMaximum",
                   Skill::Skill_2,
                   300,
                   300,
                   {10},
                   [](const PlayerControl& h) { return h.otherHp; },
                   30,
                   -1},
        EffectCase{
            "HealRoundsUp", Skill::Skill_3, 10, 101, {20}, [](const PlayerControl& h) { return h.skill_3; }, 0.2f, 31},
        EffectCase{"HealStopsAtTheMaximum",
                   Skill::Skill_3,
                   90,
                   100,
                   {50},
                   [](const PlayerControl& h) { return h.maxbloodVolume; },
                   100,
                   100},
        EffectCase{"BurstSwitchesOn",
                   Skill::Skill_4,
                   300,
                   300,
                   {1},
                   [](const PlayerControl& h) { return h.ATK_HIKE ? 1.0f : 0.0f; },
                   1,
                   -1},
        EffectCase{"WeakerPoisonChangesNothing",
                   Skill::Skill_5,
                   300,
                   300,
                   {20, 10},
                   [](const PlayerControl& h) { return h.skill_5; },
                   0.2f,
                   -1},
        EffectCase{"DrainKeepsTheStrongest",
                   Skill::Skill_6,
                   300,
                   300,
                   {4, 10, 2},
                   [](const PlayerControl& h) { return h.skill_6; },
                   0.1f,
                   -1},
        EffectCase{"FreezeIsInSeconds",
                   Skill::Skill_7,
                   300,
                   300,
                   {2, 1.5f},
                   [](const PlayerControl& h) { return h.skill_7; },
                   2,
                   -1}),
    [](const ::testing::TestParamInfo<EffectCase>& p) { return std::string(p.param.name); });

TEST(ChooseItemLabels, ValueLabelsAndEffectsFollowTheSkill) {
    struct Row {
        Skill skill;
        float v;
        const char* label;
        int effect;
    };
    // The unit follows the skill: Skill_4 has none and Skill_7 counts seconds. Its values 2 and
    // 1.5 pin the number format, where a whole value shows no decimals. Several skills share an
    // effect number, so it cannot tell one skill from another.
    const Row rows[] = {
        {Skill::Skill_0, 10, "+10%", 14}, {Skill::Skill_1, 20, "+20%", 6}, {Skill::Skill_2, 5, "+5%", 15},
        {Skill::Skill_3, 80, "+80%", 6},  {Skill::Skill_4, 1, "+1", 14},   {Skill::Skill_5, 15, "+15%", 16},
        {Skill::Skill_6, 2, "+2%", 16},   {Skill::Skill_7, 2, "2s", 16},   {Skill::Skill_7, 1.5f, "1.5s", 16},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(ChooseItem::ValueLabel(r.skill, r.v), r.label) << game::EnumName(r.skill);
        EXPECT_EQ(ChooseItem::EffectKind(r.skill), r.effect) << game::EnumName(r.skill);
    }
}

TEST(ChooseItemTrail, AnEffectOnTrialIsTheTrailOfTheRun) {
    herotest::HeroBoard board;
    PlayerControl& hero = *board.hero;
    // A tail object that does not exist counts as hidden, so an absent Tail2 fails the check below
    // instead of crashing it.
    auto shown = [&](int id) {
        const engine::Transform* tail = hero.moveObj->transform().Find("Tails/Tail" + std::to_string(id));
        return tail && tail->gameObject().activeSelf();
    };
    // The saved and the tried trail have different ids, so the checks can tell which of the two
    // ShowTail picked.
    AppData::instance().tailId = 1;
    AppData::instance().tryType = Enums::TryType::Effect;
    AppData::instance().tryId = 2;
    hero.ShowTail();
    for (int i = 0; i < PlayerControl::kTailCount; ++i) EXPECT_EQ(shown(i), i == 2) << i;
    // tryId stays 2 here. A trial of another type must leave the trail alone, so ShowTail goes
    // back to tailId 1 and hides the tail it showed before.
    AppData::instance().tryType = Enums::TryType::Weapon;
    hero.ShowTail();
    EXPECT_TRUE(shown(1));
    EXPECT_FALSE(shown(2));
}

}  // namespace
