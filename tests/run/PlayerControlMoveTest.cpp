// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "enemies/ObstaclesBox.h"
#include "platform/anim/Animation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"
#include "run/HeroTestBoard.h"
#include "run/PlayerControl.h"
#include "run/RunDlg.h"
#include "run/ScenesInfo.h"
#include "run/StepsCountDown.h"
#include "services/SDKControl.h"

namespace {

using herotest::HeroBoard;

std::string KillText(RunDlg& hud) {
    engine::Transform* label = hud.killAnim->transform().Find("KillText");
    return label ? label->gameObject().GetComponent<engine::Text>()->text() : std::string();
}

float Yaw(const PlayerControl& pc) { return pc.moveObj->transform().localEulerAngles().y; }

// In (-180, 180].
float NormalisedYaw(float yaw) {
    yaw = std::fmod(yaw + 540.0f, 360.0f) - 180.0f;
    return yaw <= -179.99f ? yaw + 360.0f : yaw;
}

struct SwipeCase {
    const char* name;
    glm::vec2 delta;  // pixels per frame
    int expected;     // direction; the hero starts facing up (2)
};

class SwipeTest : public testing::TestWithParam<SwipeCase> {};

// The delta of a sample decides the direction; an unrecognised sample still slides the
// hero in its last direction.
TEST_P(SwipeTest, SampleGivesDirection) {
    HeroBoard board;
    board.Walls(6);
    board.hero->moveDirection = 2;
    board.Drag(GetParam().delta, 6);
    EXPECT_TRUE(board.hero->moveBoolIng);
    EXPECT_EQ(board.hero->moveDirection, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Directions, SwipeTest,
                         testing::Values(SwipeCase{"left", {-10, 2}, 0}, SwipeCase{"right", {10, -3}, 1},
                                         SwipeCase{"up", {1, 10}, 2}, SwipeCase{"down", {-2, -10}, 3},
                                         SwipeCase{"leftAtThreshold", {-1.5f, 0}, 2},
                                         SwipeCase{"leftPastThreshold", {-1.75f, 0}, 0},
                                         SwipeCase{"diagonalTie", {-6, -6}, 2},
                                         SwipeCase{"smallVertical", {0.5f, -1.25f}, 2}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(PlayerControlInput, OnlyMovingFramesCountTowardsTheSample) {
    HeroBoard steady;
    steady.Walls(6);
    steady.Drag({-10, 0}, 3);
    EXPECT_TRUE(steady.hero->moveBoolIng) << "three moving frames reach offsetTime";

    HeroBoard halting;
    halting.Walls(6);
    halting.Drag({-10, 0}, 4, 2, false);  // moves in two of four frames, still held
    EXPECT_FALSE(halting.hero->moveBoolIng);
    halting.Drag({-10, 0}, 8, 2);
    EXPECT_TRUE(halting.hero->moveBoolIng);
}

// A quick flick lifts before its first sample: the lift takes the whole movement as the
// swipe. A finger that already swiped, or barely moved, starts nothing more on lifting.
TEST(PlayerControlInput, ALiftAfterAQuickMoveIsASwipe) {
    struct Case {
        const char* name;
        glm::vec2 delta;
        int frames;
        int expected;  // direction of the slide, -1: none
    };
    for (const Case& c : {Case{"twoFrameFlickRight", {40, 3}, 2, 1}, Case{"oneFrameFlickDown", {2, -60}, 1, 3},
                          Case{"tooShort", {0.6f, 0}, 2, -1}}) {
        HeroBoard board;
        board.Walls(6);
        board.hero->moveDirection = 0;
        board.Drag(c.delta, c.frames);
        EXPECT_EQ(board.hero->moveBoolIng, c.expected >= 0) << c.name;
        if (c.expected >= 0) {
            EXPECT_EQ(board.hero->moveDirection, c.expected) << c.name;
            board.FinishSlide();
        }
    }

    HeroBoard board;
    board.Walls(6);
    board.Drag({-10, 0}, 6);  // sampled left: one slide
    board.FinishSlide();
    EXPECT_NEAR(board.heroPosition().x, -6.0f + 0.75f, 1e-4f);
    board.Drag({30, 0}, 1);
    EXPECT_TRUE(board.hero->moveBoolIng) << "the next flick";
    EXPECT_EQ(board.hero->moveDirection, 1);
}

TEST(PlayerControlInput, AFlickDuringAStrikesSlowMotionIsSwallowed) {
    HeroBoard board;
    board.Walls(6);
    engine::Time::SetTimeScale(0.08f);
    board.Drag({40, 0}, 2);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_FALSE(board.hero->moveBoolIng);
}

TEST(PlayerControlInput, IgnoredWhilePausedDeadDecidedOrInVideo) {
    for (int blocker = 0; blocker < 4; ++blocker) {
        HeroBoard board;
        board.Walls(6);
        if (blocker == 0) board.hero->stopBool = true;
        if (blocker == 1) board.hero->dieBool = true;
        if (blocker == 2) board.hero->gameOver = true;
        if (blocker == 3) SDKControl::Instance()->videoAdPlayingBool = true;
        board.Drag({-10, 0}, 6);
        EXPECT_FALSE(board.hero->moveBoolIng) << "blocker " << blocker;
        EXPECT_EQ(board.heroPosition(), glm::vec3(0.0f)) << "blocker " << blocker;
    }
}

TEST(PlayerControlInput, InjectedSwipesDriveTheHero) {
    HeroBoard board;
    board.Walls(6);
    board.input().Swipe(engine::SwipeDirection::Right);
    board.Frames(12);
    board.FinishSlide();
    EXPECT_NEAR(board.heroPosition().x, 6.0f - 0.75f, 1e-4f);
}

struct SlideCase {
    const char* name;
    glm::vec2 swipe;
    glm::vec3 end;
    float yaw;
    Enums::SoundId sound;
};

class SlideTest : public testing::TestWithParam<SlideCase> {};

// Board: an obstacle right of the hero whose box keeps stand-off 0.9 (its near face at
// x = 3.5), one above without an ObstaclesBox (stand-off stays 1; near face at z = 2.5), boundaries
// at x = -5 and z = -7 (measured from their own position with 0.75).
TEST_P(SlideTest, StopsShortOfTheFirstPieceAndFacesTheSlide) {
    HeroBoard board;
    board.Piece("Obstacle", {4, 0.5f, 0}, {1, 1, 1}).AddComponent<ObstaclesBox>().desObst = 0.9f;
    board.Piece("Obstacle", {0, 0.5f, 3}, {1, 1, 1});
    board.Piece("Boundary", {-5, 0.5f, 0}, {0.2f, 1, 40});
    board.Piece("Boundary", {0, 0.5f, -7}, {40, 1, 0.2f});
    board.Drag(GetParam().swipe, 6);
    EXPECT_EQ(board.hero->lastSound(), GetParam().sound);
    EXPECT_NEAR(NormalisedYaw(Yaw(*board.hero)), GetParam().yaw, 0.01f);
    board.FinishSlide();
    EXPECT_FALSE(board.hero->moveBoolIng);
    const glm::vec3 at = board.heroPosition();
    EXPECT_NEAR(at.x, GetParam().end.x, 1e-4f);
    EXPECT_NEAR(at.z, GetParam().end.z, 1e-4f);
    EXPECT_EQ(at.y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, SlideTest,
    testing::Values(SlideCase{"rightObstacle", {10, 0}, {2.6f, 0, 0}, 90.0f, Enums::SoundId::MoveLeft},
                    SlideCase{"upObstacleNear", {0, 10}, {0, 0, 1.5f}, 0.0f, Enums::SoundId::MoveUp1},
                    SlideCase{"leftBoundary", {-10, 0}, {-4.25f, 0, 0}, -90.0f, Enums::SoundId::MoveRight},
                    SlideCase{"downBoundaryFar", {0, -10}, {0, 0, -6.25f}, 180.0f, Enums::SoundId::MoveDown2}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(PlayerControlSlide, SpeedGrowsEveryFrameAndResetsOnArrival) {
    HeroBoard board;
    board.Walls(30);
    board.hero->moveDirection = 1;
    board.hero->RaycastHit();
    ASSERT_TRUE(board.hero->moveBoolIng);
    board.Frames(4);
    EXPECT_FLOAT_EQ(board.hero->moveSpeed, 18.0f + 1.5f * 4);
    float expected = 0.0f;
    for (int n = 1; n <= 4; ++n) expected += (18.0f + 1.5f * static_cast<float>(n)) / 60.0f;
    EXPECT_NEAR(board.heroPosition().x, expected, 1e-3f);
    board.FinishSlide();
    EXPECT_FLOAT_EQ(board.hero->moveSpeed, 18.0f);
}

// The shipped boards: an obstacle one cell (1.5) away, a 1.2 box with stand-off 0.9, so its
// face is 0.9 away on the floor (the slide ray runs half a unit up).
TEST(PlayerControlSlide, StepLevelsCountSlidesNotSwipesAgainstANeighbour) {
    HeroBoard board;
    board.Walls(5);
    board.Piece("Obstacle", {0, 0.6f, -1.5f}, {1.2f, 1.2f, 1.2f}).AddComponent<ObstaclesBox>().desObst = 0.9f;
    ScenesInfo& level = board.Level();
    StepsCountDown& moves = *board.Hud().stepsCountDown;
    board.Frames(10);  // the level asked for by the reset is built (there is none)
    level.gameType = Enums::GameType::steps;
    level.allKillEnemyNum = 1;  // a target remains, so no slide ends the run
    moves.steps = 10;
    board.Drag({0, -10}, 6);
    EXPECT_FALSE(board.hero->moveBoolIng);
    EXPECT_FLOAT_EQ(moves.steps, 10);
    EXPECT_EQ(board.heroPosition(), glm::vec3(0.0f));
    board.Drag({10, 0}, 6);
    board.FinishSlide();
    board.Drag({-10, 0}, 6);
    board.FinishSlide();
    EXPECT_FLOAT_EQ(moves.steps, 8);

    level.gameType = Enums::GameType::time;
    board.Drag({10, 0}, 6);
    board.FinishSlide();
    EXPECT_FLOAT_EQ(moves.steps, 8);
}

TEST(PlayerControlSlide, KillsInOneSlideAnnounceDoubleTripleMega) {
    struct Case {
        int kills;
        int anim;  // -1: nothing
        std::optional<Enums::SoundId> sound;
    };
    for (const Case& c :
         {Case{1, -1, std::nullopt}, Case{2, 0, Enums::SoundId::DOUBLE_KILL}, Case{3, 1, Enums::SoundId::TRIPLE_KILL},
          Case{4, 2, Enums::SoundId::MEGA_KILL}, Case{5, -1, std::nullopt}}) {
        HeroBoard board;
        board.Walls(5);
        ScenesInfo& level = board.Level();
        RunDlg& hud = board.Hud();
        level.killContinuity = 7;
        board.Drag({10, 0}, 6);
        ASSERT_TRUE(board.hero->moveBoolIng);
        EXPECT_EQ(level.killContinuity, 0) << "a slide starts a new count";
        level.killContinuity = c.kills;
        board.FinishSlide();
        const bool shown = hud.killAnim->gameObject().activeSelf();
        EXPECT_EQ(shown, c.anim >= 0) << c.kills;
        if (shown) {
            EXPECT_EQ(KillText(hud), hud.killSpriteList[static_cast<size_t>(c.anim)]) << c.kills;
        }
        const Enums::SoundId expected = c.sound ? *c.sound : Enums::SoundId::MoveLeft;
        EXPECT_EQ(board.hero->lastSound(), expected) << c.kills;
        EXPECT_EQ(level.killContinuity, 0);
    }
}

TEST(PlayerControlSlide, AttackBoxIsOnExactlyWhileSliding) {
    HeroBoard board;
    board.Walls(5);
    EXPECT_FALSE(board.hero->attackBox()->enabled());
    board.Drag({10, 0}, 3);
    board.Frames(1);
    EXPECT_TRUE(board.hero->attackBox()->enabled());
    board.FinishSlide();
    board.Frames(1);
    EXPECT_FALSE(board.hero->attackBox()->enabled());
}

TEST(PlayerControlReset, InitPutsTheHeroBackAndAsksForTheLevelAfterATenthOfASecond) {
    HeroBoard board;
    board.Walls(5);
    ScenesInfo& level = board.Level();
    board.Drag({10, 0}, 6);
    board.FinishSlide();
    // A build starts from nothing killed; this count shows when it has happened.
    level.killEnemyNum = 3;
    board.hero->Init(false);
    EXPECT_EQ(board.heroPosition(), glm::vec3(0.0f));
    EXPECT_FALSE(board.hero->gameStart);
    EXPECT_NEAR(NormalisedYaw(Yaw(*board.hero)), 0.0f, 0.01f);
    // The hero waits a tenth of a second, the level controller another 0.05 s.
    board.Frames(8);
    EXPECT_EQ(level.killEnemyNum, 3);
    board.Frames(2);
    EXPECT_EQ(level.killEnemyNum, 0);
}

}  // namespace
