// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <set>

#include "run/bot/RunBot.h"
#include "run/bot/SlidePlanner.h"

namespace {

using game::SlidePlanner;
using Risk = SlidePlanner::Risk;

// An empty board: slides run to the lines x = ±3, z = −3 and z = 9.
std::optional<glm::vec3> OpenBoard(const glm::vec3& from, int dir) {
    glm::vec3 end = from;
    switch (dir) {
        case 0: end.x = -3.0f; break;
        case 1: end.x = 3.0f; break;
        case 2: end.z = 9.0f; break;
        default: end.z = -3.0f; break;
    }
    if (glm::distance(end, from) < 1.0f) return std::nullopt;
    return end;
}

SlidePlanner::Watcher Guard(glm::vec3 at, glm::vec3 facing, int target) {
    SlidePlanner::Watcher w;
    w.position = at;
    w.facing = facing;
    w.range = 2.0f;
    w.halfAngle = 20.0f;
    w.target = target;
    return w;
}

// An enemy looking down the column the hero slides up is met face first: the slide costs
// a hit. From behind, the strike comes before its sight.
TEST(SlidePlanner, ASlideIntoAConeFromTheFrontHurtsAndFromBehindStrikesFirst) {
    struct Case {
        glm::vec3 facing;
        Risk risk;
    };
    for (const Case& c : {Case{{0, 0, -1}, Risk::hurt}, Case{{0, 0, 1}, Risk::none}}) {
        SlidePlanner plan;
        plan.targets = {{0, 0, 6}};
        plan.watchers = {Guard({0, 0, 6}, c.facing, 0)};
        const auto slide = plan.Simulate({0, 0, 0}, 2, OpenBoard);
        ASSERT_TRUE(slide);
        EXPECT_EQ(slide->risk, c.risk);
        EXPECT_EQ(slide->struck, std::vector<int>{0});
    }
}

// A walker heading for the slide's end sees the hero standing there before the next swipe;
// the same walker going the other way does not.
TEST(SlidePlanner, AnEnemyWalkingUpToTheEndOfASlideSeesTheHeroStandThere) {
    for (const float heading : {-1.0f, 1.0f}) {
        SlidePlanner plan;
        plan.targets = {{3, 0, 9}};
        SlidePlanner::Watcher w = Guard({-3, 0, 3}, {0, 0, heading}, -1);
        w.velocity = {0, 0, heading * 1.5f};
        w.walkFor = 2.0f;
        plan.watchers = {w};
        plan.standSeconds = 0.5f;
        // Along the near row to (-3, 0), the corner the walker comes down to.
        const auto slide = plan.Simulate({3, 0, 0}, 0, OpenBoard, 0.1f);
        ASSERT_TRUE(slide);
        EXPECT_EQ(slide->risk, heading < 0 ? Risk::seenAtEnd : Risk::none) << heading;
    }
}

TEST(SlidePlanner, ChoosesTheFirstSwipeOfAShortestSafePlan) {
    SlidePlanner plan;
    // Two targets on the far line: up, then left strikes both ... unless spikes sit in the way.
    plan.targets = {{0, 0, 9}, {-3, 0, 9}};
    auto choice = plan.Choose({0, 0, 0}, OpenBoard);
    EXPECT_TRUE(choice.complete);
    EXPECT_EQ(choice.move, 2);
    EXPECT_EQ(choice.risk, Risk::none);

    plan.dangers = {{{0, 0, 4.5f}, {0, 0, 4.5f}, 0.9f, true}};
    choice = plan.Choose({0, 0, 0}, OpenBoard);
    EXPECT_TRUE(choice.complete);
    EXPECT_NE(choice.move, 2) << "straight up runs over the spikes";
}

// Nothing can be struck safely (a bomb faces the only way to it): the swipe offered risks
// nothing and is marked idle, so the bot may wait instead.
TEST(SlidePlanner, WithoutASafePlanTheLeastRiskySwipeIsOffered) {
    SlidePlanner plan;
    plan.targets = {{0, 0, 6}};
    SlidePlanner::Watcher bomb = Guard({0, 0, 6}, {0, 0, -1}, 0);
    bomb.fatal = true;
    bomb.range = 4.0f;
    plan.watchers = {bomb};
    const auto up = plan.Simulate({0, 0, 0}, 2, OpenBoard);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->risk, Risk::fatal);
    const auto choice = plan.Choose({0, 0, 0}, OpenBoard);
    ASSERT_GE(choice.move, 0);
    EXPECT_NE(choice.move, 2);
    EXPECT_EQ(choice.risk, Risk::none);
    EXPECT_TRUE(choice.idle());
}

TEST(SlidePlanner, AShotLandingAtTheEndOfASlideMakesItNoPlaceToStop) {
    SlidePlanner plan;
    plan.targets = {{-3, 0, 6}};
    plan.shots = {{{3, 0, 0}, {3, 0, 0}, 0.8f, false}};
    EXPECT_TRUE(plan.UnderFire({3, 0, 0.3f}));
    const auto slide = plan.Simulate({0, 0, 0}, 1, OpenBoard, 0.1f);
    ASSERT_TRUE(slide);
    EXPECT_EQ(slide->risk, Risk::seenAtEnd);
}

TEST(RunBotSeeds, TheFirstAttemptKeepsTheSeedAndLaterOnesDrawFarApart) {
    EXPECT_EQ(RunBot::SeedOf(42, 1), 42u);
    std::set<std::uint64_t> seen;
    for (int n = 1; n <= 12; ++n) seen.insert(RunBot::SeedOf(42, n));
    EXPECT_EQ(seen.size(), 12u);
    EXPECT_EQ(RunBot::SeedOf(42, 5), RunBot::SeedOf(42, 5));
    EXPECT_NE(RunBot::SeedOf(42, 2), RunBot::SeedOf(43, 2));
}

}  // namespace
