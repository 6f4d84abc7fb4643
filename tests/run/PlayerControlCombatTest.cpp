// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/AppData.h"
#include "enemies/EfItem.h"
#include "enemies/EfPool.h"
#include "platform/anim/Animator.h"
#include "platform/time/Time.h"
#include "run/HeroTestBoard.h"
#include "run/PlayerControl.h"

namespace {

using herotest::HeroBoard;

// The effects the effect pool has out: kind and number of each, in the order asked for.
std::vector<std::pair<int, int>> Effects() {
    std::vector<std::pair<int, int>> out;
    if (EfPool* pool = EfPool::instance())
        for (const auto& ref : pool->itemList)
            if (const EfItem* e = ref.Get()) out.emplace_back(e->index, e->bloodNum);
    return out;
}

int ShownIcons(const PlayerControl& pc) {
    int n = 0;
    for (auto* icon : pc.healthIcons()) n += icon->activeSelf() ? 1 : 0;
    return n;
}

TEST(PlayerControlHealth, DisplayShowsIconsUpToThreeThenTheNumber) {
    struct Case {
        float health;
        int type;
        int icons;
        const char* text;
    };
    HeroBoard board;
    PlayerControl& pc = *board.hero;
    for (const Case& c : {Case{3, 0, 3, "x3"}, Case{4, 1, -1, "x4"}, Case{0.5f, 0, 0, "x0"}, Case{2.5f, 0, 2, "x2"}}) {
        pc.bloodVolume = c.health;
        pc.Hp();
        EXPECT_EQ(pc.healthDisplay(), c.type) << c.health;
        EXPECT_EQ(pc.hpNumString(), c.text) << c.health;
        if (c.icons >= 0) {
            EXPECT_EQ(ShownIcons(pc), c.icons) << c.health;
        }
        EXPECT_EQ(pc.healthForms()[0]->activeSelf(), c.type == 0);
        EXPECT_EQ(pc.healthForms()[1]->activeSelf(), c.type == 1);
    }
}

TEST(PlayerControlHealth, ShieldTakesTheBlowFirstAndOverflowReachesHealth) {
    HeroBoard board;
    PlayerControl& pc = *board.hero;
    pc.maxbloodVolume = pc.bloodVolume = 10;
    pc.enpcHealthBar.maxValue = pc.enpcHealthBar.value = 10;
    pc.AddOtherHp(0.3f);  // 3 points
    EXPECT_FLOAT_EQ(pc.otherHp, 3.0f);
    EXPECT_TRUE(pc.DAMAGE_REDUCESlider.shown);
    EXPECT_NEAR(pc.DAMAGE_REDUCESlider.fillAmount, 0.3f, 1e-6f);

    pc.ReduceBloodVolume(2);
    EXPECT_FLOAT_EQ(pc.bloodVolume, 10.0f);
    EXPECT_FLOAT_EQ(pc.otherHp, 1.0f);
    EXPECT_TRUE(pc.DAMAGE_REDUCESlider.shown);

    pc.ReduceBloodVolume(5);
    EXPECT_FLOAT_EQ(pc.bloodVolume, 6.0f);
    EXPECT_EQ(pc.enpcHealthBar.value, 6);
    EXPECT_FLOAT_EQ(pc.otherHp, 0.0f);
    EXPECT_FALSE(pc.DAMAGE_REDUCESlider.shown);
    EXPECT_EQ(pc.lastSound(), Enums::SoundId::Player_atked);
}

TEST(PlayerControlHealth, NegativeDamageCountsAsZeroButStillShowsItsNumber) {
    HeroBoard board;
    PlayerControl& pc = *board.hero;
    board.Pools();
    board.Frames(1);
    const float before = pc.bloodVolume;
    pc.ReduceBloodVolume(-3);
    EXPECT_FLOAT_EQ(pc.bloodVolume, before);
    EXPECT_EQ(Effects(), (std::vector<std::pair<int, int>>{{4, 0}}));
    EXPECT_TRUE(EfPool::instance()->itemList[0]->transform().IsChildOf(pc.bloodLossParent->transform()));
}

// The level controller takes the loss over: with the run's revive used, it ends the run
// as lost two seconds after the death.
TEST(PlayerControlHealth, ABlowWorthAllHealthKillsAndHandsOverTheLoss) {
    HeroBoard board;
    PlayerControl& pc = *board.hero;
    AppData::instance().teaching = 4;
    ScenesInfo& level = board.Level();
    RunDlg& hud = board.Hud();
    board.Frames(10);  // the level asked for by the reset is built (there is none)
    level.isRevived = true;
    pc.ReduceBloodVolume(pc.bloodVolume);
    EXPECT_TRUE(pc.dieBool);
    EXPECT_TRUE(pc.gameOver);
    EXPECT_FALSE(pc.gameStart);
    EXPECT_EQ(pc.lastSound(), Enums::SoundId::Player_dead);
    EXPECT_EQ(pc.animator()->GetCurrentStateName(), "Die");
    EXPECT_FALSE(pc.enpcHealthBar.shown);
    EXPECT_TRUE(hud.tophpShowBool);
    board.Frames(62);
    EXPECT_FALSE(hud.tophpShowBool) << "the top health display goes a second after death";
    EXPECT_EQ(level.outcome(), ScenesInfo::Outcome::playing);
    board.Frames(60);
    EXPECT_EQ(level.outcome(), ScenesInfo::Outcome::lost);

    pc.ReduceBloodVolume(5);  // the dead take nothing
    EXPECT_FLOAT_EQ(pc.bloodVolume, 0.0f);
}

TEST(PlayerControlHealth, TheLimitKillsWithLoseAndNoDeathSound) {
    HeroBoard board;
    PlayerControl& pc = *board.hero;
    pc.Die(true);
    EXPECT_TRUE(pc.dieBool);
    EXPECT_EQ(pc.animator()->GetCurrentStateName(), "Lose");
    EXPECT_NE(pc.lastSound(), Enums::SoundId::Player_dead);
}

TEST(PlayerControlHealth, RevivePutsTheHeroBackWhole_InvincibleFor180Frames) {
    HeroBoard board;
    board.Walls(5);
    PlayerControl& pc = *board.hero;
    pc.maxbloodVolume = pc.bloodVolume = 4;
    pc.skill_6 = 0.2f;
    pc.AddOtherHp(0.5f);
    board.Drag({10, 0}, 6);
    board.FinishSlide();
    pc.Die(false);
    // Only the revive goes to the level controller here, not the loss before it.
    ScenesInfo& level = board.Level();
    pc.BeReborn();
    pc.gameStart = true;
    EXPECT_TRUE(level.isRevived);
    EXPECT_FALSE(pc.dieBool);
    EXPECT_FALSE(pc.gameOver);
    EXPECT_FLOAT_EQ(pc.bloodVolume, 4.0f);
    EXPECT_EQ(pc.enpcHealthBar.value, 4);
    EXPECT_EQ(board.heroPosition(), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(pc.skill_6, 0.2f) << "skills stay";
    EXPECT_FLOAT_EQ(pc.otherHp, 2.0f) << "the shield stays";
    EXPECT_TRUE(pc.invincible);

    board.Frames(1);
    EXPECT_TRUE(pc.bubbleShown());
    pc.ReduceBloodVolume(100);
    EXPECT_FLOAT_EQ(pc.bloodVolume, 4.0f);
    EXPECT_FLOAT_EQ(pc.otherHp, 2.0f);
    board.Frames(178);
    EXPECT_TRUE(pc.invincible);
    board.Frames(1);
    EXPECT_FALSE(pc.invincible) << "180 counted frames";
    board.Frames(1);
    EXPECT_FALSE(pc.bubbleShown());
    pc.ReduceBloodVolume(100);
    EXPECT_TRUE(pc.dieBool);
}

TEST(PlayerControlSkills, RecoveryResetsValuesFromTheSaveRecordAndTrials) {
    HeroBoard board;
    PlayerControl& pc = *board.hero;
    AppData& data = AppData::instance();
    data.atk = 7;
    data.maxbloodVolume = 5;
    pc.ATK_UP = 0.5f;
    pc.ATK_HIKE = true;
    pc.skill_1 = pc.skill_3 = pc.skill_5 = pc.skill_6 = pc.skill_7 = 0.3f;
    pc.otherHp = pc.otherHpMax = 2;
    pc.Recovery();
    EXPECT_FLOAT_EQ(pc.attackNum, 7.0f);
    EXPECT_FLOAT_EQ(pc.bloodVolume, 5.0f);
    EXPECT_FLOAT_EQ(pc.maxbloodVolume, 5.0f);
    EXPECT_EQ(pc.enpcHealthBar.maxValue, 5);
    EXPECT_EQ(pc.ATK_UP, 0.0f);
    EXPECT_FALSE(pc.ATK_HIKE);
    EXPECT_EQ(pc.skill_1 + pc.skill_3 + pc.skill_5 + pc.skill_6 + pc.skill_7, 0.0f);
    EXPECT_EQ(pc.otherHp + pc.otherHpMax, 0.0f);

    // Trials replace the record's values with the table's: hero 2 has 70 health, weapon 4 attacks 50.
    data.tryType = Enums::TryType::Hero;
    data.tryId = 2;
    pc.Recovery();
    EXPECT_FLOAT_EQ(pc.bloodVolume, 70.0f);
    EXPECT_EQ(pc.enpcHealthBar.maxValue, 70);
    EXPECT_TRUE(pc.playerList[2]->activeSelf());
    EXPECT_FALSE(pc.playerList[0]->activeSelf());
    EXPECT_EQ(pc.animator(), pc.playerList[2]->GetComponent<engine::Animator>()) << "the tried hero is animated";
    EXPECT_TRUE(pc.weaponList[0]->transform().IsChildOf(pc.playerList[2]->transform())) << "and holds the weapon";
    data.tryType = Enums::TryType::Weapon;
    data.tryId = 4;
    pc.Recovery();
    EXPECT_FLOAT_EQ(pc.attackNum, 50.0f);
    EXPECT_FLOAT_EQ(pc.bloodVolume, 5.0f);
    EXPECT_TRUE(pc.weaponList[4]->activeSelf());
    EXPECT_FALSE(pc.weaponList[0]->activeSelf());
}

TEST(PlayerControlSkills, DamageDealtFollowsBurstAndAttackBonus) {
    HeroBoard board;
    PlayerControl& pc = *board.hero;
    EXPECT_FLOAT_EQ(pc.DamageTo(10, 500), 10.0f);
    pc.ATK_UP = 0.5f;
    EXPECT_FLOAT_EQ(pc.DamageTo(10, 500), 15.0f);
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
    pc.skill_6 = 0.2f;
    EXPECT_EQ(pc.DrainOnHit(), 1);
    EXPECT_FLOAT_EQ(pc.bloodVolume, 2.0f);
    pc.attackNum = 10;
    EXPECT_EQ(pc.DrainOnHit(), 2);
    EXPECT_FLOAT_EQ(pc.bloodVolume, 3.0f) << "capped at the maximum";
    EXPECT_EQ(pc.enpcHealthBar.value, 3);
    // Each heal shows its number and the drain effect; the number counts the whole heal.
    EXPECT_EQ(Effects(), (std::vector<std::pair<int, int>>{{4, 1}, {6, 0}, {4, 2}, {6, 0}}));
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
    EXPECT_EQ(Effects(), (std::vector<std::pair<int, int>>{{17, 0}, {1, 0}}));
}

TEST(PlayerControlAttack, TheSwingClipCallsForTheHitEffect) {
    HeroBoard board;
    PlayerControl& pc = *board.hero;
    board.Pools();
    board.Frames(1);
    pc.Attack();
    engine::Time::SetTimeScale(1.0f);
    board.Frames(30);
    EXPECT_EQ(Effects(), (std::vector<std::pair<int, int>>{{1, 0}}));
}

}  // namespace
