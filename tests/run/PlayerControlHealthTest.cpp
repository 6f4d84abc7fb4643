// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/AppData.h"
#include "enemies/EfPool.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "run/HeroTestBoard.h"
#include "run/PlayerControl.h"

namespace {

using herotest::HeroBoard;

// A model or weapon of the hero, by its model's name.
engine::GameObject& Part(const PlayerControl& pc, const char* name) {
    engine::Transform* part = pc.moveObj->transform().FindDeep(name);
    EXPECT_NE(part, nullptr) << name;
    // A missing part has already failed the expectation above; returning the hero's own object
    // lets the caller go on without following a null pointer.
    return part ? part->gameObject() : *pc.moveObj;
}

int ShownIcons(const PlayerControl& pc) {
    int n = 0;
    // Reads each icon's own flag, so the count does not depend on whether the form holding the
    // icons is active.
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
    // Fractions are cut off, not rounded: 2.5 shows two icons and "x2", 0.5 shows none and "x0".
    // From 4 on the number form takes over, and -1 skips the icon count there.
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
    // The maximum must be set before the shield is added, because the shield is a share of it: 0.3
    // * 10 = 3. The bar gets the same numbers, since the fields are written directly here.
    pc.maxbloodVolume = pc.bloodVolume = 10;
    pc.enpcHealthBar.maxValue = pc.enpcHealthBar.value = 10;
    pc.AddOtherHp(0.3f);  // 3 points
    EXPECT_FLOAT_EQ(pc.otherHp, 3.0f);
    EXPECT_TRUE(pc.DAMAGE_REDUCESlider.shown);
    // The fill compares the shield with full health, 3 of 10, not with the shield's own size.
    EXPECT_NEAR(pc.DAMAGE_REDUCESlider.fillAmount, 0.3f, 1e-6f);

    // The shield holds 3 and takes the whole blow of 2, so health is untouched and 1 point of
    // shield remains.
    pc.ReduceBloodVolume(2);
    EXPECT_FLOAT_EQ(pc.bloodVolume, 10.0f);
    EXPECT_FLOAT_EQ(pc.otherHp, 1.0f);
    EXPECT_TRUE(pc.DAMAGE_REDUCESlider.shown);

    // The last shield point absorbs 1 of the 5 and the other 4 go through: 10 - 4 = 6.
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
    // The second value of the pair is the number shown: 0, not -3.
    EXPECT_EQ(board.Effects(), (std::vector<std::pair<int, int>>{{4, 0}}));
    // The loss number hangs under the hero's own parent object for such numbers.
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
    // Death also ends the started state of the run, which is why the revive test below sets
    // gameStart again itself.
    EXPECT_FALSE(pc.gameStart);
    EXPECT_EQ(pc.lastSound(), Enums::SoundId::Player_dead);
    EXPECT_EQ(pc.animator()->GetCurrentStateName(), "Die");
    EXPECT_FALSE(pc.enpcHealthBar.shown);
    EXPECT_TRUE(hud.tophpShowBool);
    // 62 frames are just over one second at 60 frames a second: late enough for the health display
    // to go, too early for the loss.
    board.Frames(62);
    EXPECT_FALSE(hud.tophpShowBool) << "the top health display goes a second after death";
    EXPECT_EQ(level.outcome(), ScenesInfo::Outcome::playing);
    // This brings the total to 122 frames, just past the two seconds after which the run counts as
    // lost.
    board.Frames(60);
    EXPECT_EQ(level.outcome(), ScenesInfo::Outcome::lost);

    pc.ReduceBloodVolume(5);  // the dead take nothing
    EXPECT_FLOAT_EQ(pc.bloodVolume, 0.0f);
}

TEST(PlayerControlHealth, TheLimitKillsWithLoseAndNoDeathSound) {
    HeroBoard board;
    PlayerControl& pc = *board.hero;
    // The argument tells the two deaths apart: true is a limit that ran out, false a death by
    // damage.
    pc.Die(true);
    EXPECT_TRUE(pc.dieBool);
    EXPECT_EQ(pc.animator()->GetCurrentStateName(), "Lose");
    EXPECT_NE(pc.lastSound(), Enums::SoundId::Player_dead);
}

TEST(PlayerControlHealth, RevivePutsTheHeroBackWhole_InvincibleFor180Frames) {
    HeroBoard board;
    board.Walls(5);
    PlayerControl& pc = *board.hero;
    // Small values keep the shield easy to follow: half of 4 is 2, and that must survive the
    // revive along with the skill.
    pc.maxbloodVolume = pc.bloodVolume = 4;
    pc.skill_6 = 0.2f;
    pc.AddOtherHp(0.5f);
    // The hero slides away from the start first; otherwise the position check after the revive
    // would pass without any reset.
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

    // The bubble follows the invincible flag one frame late: it appears in the first frame after
    // the revive and goes one frame after the flag drops.
    board.Frames(1);
    EXPECT_TRUE(pc.bubbleShown());
    // A blow of 100 far exceeds 4 health and 2 shield, so any leak through the invincibility would
    // show in both checks.
    pc.ReduceBloodVolume(100);
    EXPECT_FLOAT_EQ(pc.bloodVolume, 4.0f);
    EXPECT_FLOAT_EQ(pc.otherHp, 2.0f);
    // With the frame before, 179 are counted, the last number at which the hero is still
    // invincible; the next frame makes 180.
    board.Frames(178);
    EXPECT_TRUE(pc.invincible);
    board.Frames(1);
    EXPECT_FALSE(pc.invincible) << "180 counted frames";
    board.Frames(1);
    EXPECT_FALSE(pc.bubbleShown());
    // The same blow that did nothing before now kills, which shows that the protection has really
    // ended.
    pc.ReduceBloodVolume(100);
    EXPECT_TRUE(pc.dieBool);
}

TEST(PlayerControlSkills, RecoveryResetsValuesFromTheSaveRecordAndTrials) {
    HeroBoard board;
    PlayerControl& pc = *board.hero;
    AppData& data = AppData::instance();
    // The record and every run-time bonus get values other than the defaults, so a field that
    // Recovery forgot would keep its old value and fail below.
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
    // The shield is cleared here, unlike in a revive, which keeps it.
    EXPECT_EQ(pc.otherHp + pc.otherHpMax, 0.0f);

    // Trials replace the record's values with the table's: hero 2 has 70 health, weapon 4 attacks 50.
    data.tryType = Enums::TryType::Hero;
    data.tryId = 2;
    pc.Recovery();
    EXPECT_FLOAT_EQ(pc.bloodVolume, 70.0f);
    EXPECT_EQ(pc.enpcHealthBar.maxValue, 70);
    EXPECT_TRUE(Part(pc, "hero2").activeSelf());
    EXPECT_FALSE(Part(pc, "hero0").activeSelf());
    // The animator must follow the model swap, or later states would play on the hidden hero.
    EXPECT_EQ(pc.animator(), Part(pc, "hero2").GetComponent<engine::Animator>()) << "the tried hero is animated";
    EXPECT_TRUE(Part(pc, "weapon0").transform().IsChildOf(Part(pc, "hero2").transform())) << "and holds the weapon";
    // Only one trial holds at a time: with the type changed to a weapon, health falls back from 70
    // to the record's 5 while the attack comes from the table.
    data.tryType = Enums::TryType::Weapon;
    data.tryId = 4;
    pc.Recovery();
    EXPECT_FLOAT_EQ(pc.attackNum, 50.0f);
    EXPECT_FLOAT_EQ(pc.bloodVolume, 5.0f);
    EXPECT_TRUE(Part(pc, "weapon4").activeSelf());
    EXPECT_FALSE(Part(pc, "weapon0").activeSelf());
}

}  // namespace
