// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/AppData.h"
#include "platform/anim/Animator.h"
#include "platform/time/Time.h"
#include "run/HeroTestBoard.h"
#include "run/PlayerControl.h"

namespace {

using herotest::HeroBoard;

// Checks the hero's combat numbers and the course of a strike, with a fresh HeroBoard for each
// test. The tests write the hero's public fields and the shared AppData directly, call DamageTo,
// DrainOnHit or Attack, then read back health, time scale, swing state and spawned effects.
// Effects come back as pairs in spawn order, and the tests that read them first call Pools() and
// run one frame.
TEST(PlayerControlSkills, DamageDealtFollowsBurstAndAttackBonus) {
    HeroBoard board;
    PlayerControl& pc = *board.hero;
    EXPECT_FLOAT_EQ(pc.DamageTo(10, 500), 10.0f);
    // The bonus is a share added to the attack: 10 * (1 + 0.5) = 15.
    pc.ATK_UP = 0.5f;
    EXPECT_FLOAT_EQ(pc.DamageTo(10, 500), 15.0f);
    // With ATK_HIKE on, the second argument comes back whole, whatever the attack and bonus give:
    // 500 here instead of 15.
    pc.ATK_HIKE = true;
    EXPECT_FLOAT_EQ(pc.DamageTo(10, 500), 500.0f);
    EXPECT_FLOAT_EQ(pc.DamageTo(0.2f, 33), 33.0f) << "a poison tick kills too";
}

TEST(PlayerControlSkills, DrainHealsTheRoundedUpShareOfAttackCapped) {
    HeroBoard board;
    PlayerControl& pc = *board.hero;
    board.Pools();
    board.Frames(1);
    pc.attackNum = 1;
    pc.maxbloodVolume = 3;
    pc.bloodVolume = 1;
    EXPECT_EQ(pc.DrainOnHit(), 0) << "no drain without the skill";
    // The share is rounded up, so a weak attack still heals: 1 * 0.2 = 0.2 becomes 1.
    pc.skill_6 = 0.2f;
    EXPECT_EQ(pc.DrainOnHit(), 1);
    EXPECT_FLOAT_EQ(pc.bloodVolume, 2.0f);
    // The share is now 10 * 0.2 = 2. Health would go from 2 to 4 and stops at 3, yet the return
    // value stays 2.
    pc.attackNum = 10;
    EXPECT_EQ(pc.DrainOnHit(), 2);
    EXPECT_FLOAT_EQ(pc.bloodVolume, 3.0f) << "capped at the maximum";
    EXPECT_EQ(pc.enpcHealthBar.value, 3);
    // Each heal shows its number and the drain effect; the number counts the whole heal.
    EXPECT_EQ(board.Effects(), (std::vector<std::pair<int, int>>{{4, 1}, {6, 0}, {4, 2}, {6, 0}}));
}

TEST(PlayerControlAttack, AStrikeSlowsTimeForSixHundredthsOfGameTime) {
    HeroBoard board;
    PlayerControl& pc = *board.hero;
    pc.Attack();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.08f);
    EXPECT_EQ(pc.lastSound(), Enums::SoundId::Player_ATK1);
    // 0.06 game seconds at 0.08 is 45 frames.
    board.Frames(40);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.08f);
    // Together with the 40 frames before, this makes 50 and passes the 45th, where normal speed
    // returns.
    board.Frames(10);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(PlayerControlAttack, AttackStateFollowsTheWeaponTheEffectTheOwnedOne) {
    struct Case {
        int weapon;
        const char* state;
    };
    HeroBoard board;
    PlayerControl& pc = *board.hero;
    AppData& data = AppData::instance();
    // Weapons 2 and 3 share the first swing, and a number past the last state, such as 9, falls
    // back to atk06.
    for (const Case& c : {Case{0, "atk01"}, Case{1, "atk02"}, Case{2, "atk01"}, Case{3, "atk01"}, Case{4, "atk04"},
                          Case{5, "atk05"}, Case{6, "atk06"}, Case{9, "atk06"}}) {
        data.weaponId = c.weapon;
        pc.Attack();
        EXPECT_EQ(game::EnumName(pc.swing()), std::string(c.state)) << c.weapon;
        EXPECT_EQ(pc.animator()->GetCurrentStateName(), c.state) << c.weapon;
    }
    // A tried weapon chooses the swing; the hit effect stays with the owned weapon.
    board.Pools();
    board.Frames(1);
    // Owned weapon 4 alone would swing atk04; the tried weapon 1 has to win and give atk02.
    data.weaponId = 4;
    data.tryType = Enums::TryType::Weapon;
    data.tryId = 1;
    pc.Attack();
    EXPECT_EQ(pc.swing(), Enums::AnimName::atk02);
    pc.CreateItemEfPool();
    data.weaponId = 2;
    pc.CreateItemEfPool();
    data.weaponId = 6;
    pc.CreateItemEfPool();
    EXPECT_EQ(board.Effects(), (std::vector<std::pair<int, int>>{{17, 0}, {1, 0}}));
}

TEST(PlayerControlAttack, TheSwingClipCallsForTheHitEffect) {
    HeroBoard board;
    PlayerControl& pc = *board.hero;
    board.Pools();
    board.Frames(1);
    pc.Attack();
    // Attack has just slowed time to 0.08, at which 30 frames would move the clip by only 0.04
    // seconds. At full speed they cover half a second, enough to reach the clip's call.
    engine::Time::SetTimeScale(1.0f);
    board.Frames(30);
    EXPECT_EQ(board.Effects(), (std::vector<std::pair<int, int>>{{1, 0}}));
}

}  // namespace
