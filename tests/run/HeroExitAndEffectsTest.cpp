// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <set>

#include "core/AppData.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Transform.h"
#include "platform/time/Random.h"
#include "run/ChangeColor.h"
#include "run/GhostEffect.h"
#include "run/HeroTestBoard.h"
#include "run/PathAgent.h"
#include "run/PlayerControl.h"
#include "run/ScenesInfo.h"
#include "run/WaypointGraph.h"

namespace {

using herotest::HeroBoard;

// The level controller of `board` with its gate at `exit`, after the reset's request for a
// level has passed (there is none). A finished walk out ends the run as won (gameResult).
ScenesInfo& LevelWithExit(HeroBoard& board, const glm::vec3& exit) {
    ScenesInfo& level = board.Level();
    board.Frames(10);
    AppData::instance().teachingBool = true;
    level.endPoint = &engine::GameObject::Create(board.world, "EndPoint");
    level.endPoint->transform().SetPosition(exit);
    return level;
}

TEST(WaypointGraph, AStarTakesTheShortestChainAndFailsWhenCut) {
    // 0 - 1 - 3 is longer than 0 - 2 - 3; 4 stands alone.
    const std::vector<glm::vec3> nodes{{0, 0, 0}, {0, 0, 5}, {2, 0, 1}, {4, 0, 0}, {9, 0, 9}};
    // Entry i lists the neighbours of node i, and each link is written at both of its ends. By
    // distance, 0-1-3 costs 5 + 6.4 = 11.4 and 0-2-3 costs 2.24 + 2.24 = 4.48, though both have
    // two links.
    const std::vector<std::vector<int>> edges{{1, 2}, {0, 3}, {0, 3}, {1, 2}, {}};
    EXPECT_EQ(game::WaypointGraph::AStar(nodes, edges, 0, 3), (std::vector<int>{0, 2, 3}));
    // A start that is also the goal gives a path of that one node, which keeps it apart from the
    // empty path that means no route.
    EXPECT_EQ(game::WaypointGraph::AStar(nodes, edges, 0, 0), (std::vector<int>{0}));
    EXPECT_TRUE(game::WaypointGraph::AStar(nodes, edges, 0, 4).empty());
    // There are five nodes, so index 7 is out of range and must give an empty path like an
    // unreachable node.
    EXPECT_TRUE(game::WaypointGraph::AStar(nodes, edges, 0, 7).empty());
}

// A wall between the hero and the exit with a gap on its right: the exit walk goes round
// it through the waypoints, and arriving hides the hero and finishes the win.
TEST(HeroExit, WinWalksOutAlongTheGraphToTheExit) {
    HeroBoard board;
    board.Piece("Obstacle", {-1, 0.5f, 2}, {6, 1, 0.5f});  // x -4..2 at z = 2
    engine::GameObject& points = engine::GameObject::Create(board.world, "Waypoints");
    // The points at x = 3 lead past the wall's right end at x = 2, first level with the hero and
    // then behind the wall.
    for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(3, 0, 0), glm::vec3(3, 0, 4), glm::vec3(0, 0, 5)})
        engine::GameObject::Create(board.world, "P", &points.transform()).transform().SetPosition(p);
    auto& graph = board.world.Service<game::WaypointGraph>();
    // The mask selects layer 8, where Piece puts its boxes, so the wall blocks links between
    // waypoints. The wall and the points have to exist before this call.
    graph.Scan(&points.transform(), 1 << 8);
    EXPECT_FALSE(graph.Clear({0, 0, 0}, {0, 0, 5}));
    EXPECT_TRUE(graph.Clear({3, 0, 0}, {3, 0, 4}));

    ScenesInfo& level = LevelWithExit(board, {0, 0, 5});
    // With one enemy to kill and none killed, the first TestGameOver must not count as a win.
    // Raising killEnemyNum to 1 is what lets the second one through.
    level.allKillEnemyNum = 1;
    board.hero->TestGameOver();
    EXPECT_FALSE(board.hero->winSeen());
    level.killEnemyNum = 1;
    board.hero->TestGameOver();
    EXPECT_TRUE(board.hero->winSeen());
    // 85 frames at 60 a second are about 1.42 s, just short of the pause.
    board.Frames(85);
    EXPECT_FALSE(board.hero->aiPath->canMove) << "the walk starts 1.5 s after the win";
    float farthestX = 0.0f;
    // The limit of 600 frames, ten seconds, ends the test with a failure if the hero gets stuck on
    // the way.
    for (int i = 0; i < 600 && !board.hero->gameResult; ++i) {
        board.world.Step();
        farthestX = std::max(farthestX, board.heroPosition().x);
    }
    EXPECT_TRUE(board.hero->gameResult);
    // Hero and exit both stand at x = 0, so a straight walk would stay near 0. Only the way round
    // the wall passes 2.5.
    EXPECT_GT(farthestX, 2.5f) << "went round the wall";
    EXPECT_FALSE(board.hero->moveObj->activeSelf());
    EXPECT_FALSE(board.hero->aiPath->canMove);
    EXPECT_FALSE(board.hero->aiPath->canSearch) << "planning stops after ten frames";
}

TEST(HeroExit, DeathDuringTheWinPauseStopsTheWalk) {
    HeroBoard board;
    LevelWithExit(board, {0, 0, 5});  // nothing to kill: won at once
    board.hero->TestGameOver();
    ASSERT_TRUE(board.hero->winSeen());
    board.Frames(30);
    board.hero->Die(false);
    // Death came 30 frames into the 90-frame pause. These 120 frames run well past its end, so a
    // walk that was still pending would show.
    board.Frames(120);
    EXPECT_FALSE(board.hero->aiPath->canMove);
    EXPECT_EQ(board.heroPosition(), glm::vec3(0.0f));
}

// A strike's slow motion leaves no after-images: they would pile up on one spot.
TEST(GhostEffect, NoAfterImagesPileUpInAStrikesSlowMotion) {
    HeroBoard board;
    // Walls this far off keep the hero sliding for the whole test, so an empty list cannot come
    // from a slide that ended early.
    board.Walls(40);
    GhostEffect& ghosts = *board.hero->afterImages();
    board.hero->moveDirection = 1;
    // Starts the slide in the direction set just before, so moveDirection has to be written first.
    board.hero->RaycastHit();
    engine::Time::SetTimeScale(0.08f);
    board.Frames(40);
    // The time scale is global and would otherwise carry over into code that runs after this test.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(ghosts.m_GhostShadowList.empty());
}

TEST(GhostEffect, ASlideLeavesAnAfterImageEveryOtherFrameThatFadesOut) {
    HeroBoard board;
    board.Walls(40);
    GhostEffect& ghosts = *board.hero->afterImages();
    board.Frames(10);
    EXPECT_TRUE(ghosts.m_GhostShadowList.empty()) << "none while standing";
    board.hero->moveDirection = 1;
    board.hero->RaycastHit();
    board.Frames(1);  // the slide's first frame, seen by the emitter in the next Update
    board.Frames(10);
    // Each after-image lives 0.2 s (12 frames), so all five are still there.
    ASSERT_EQ(ghosts.m_GhostShadowList.size(), 5u);
    // The front is the oldest after-image. It has used most of its 12 frames, hence an alpha under
    // one half but still above zero.
    const GhostEffect::GhostObject& first = ghosts.m_GhostShadowList.front();
    ASSERT_FALSE(first.meshInfoList.empty());
    const size_t bakedVertices = first.meshInfoList.front().mesh->vertices.size();
    EXPECT_GT(bakedVertices, 0u);
    EXPECT_LT(first.drawn.alpha, 0.5f);
    EXPECT_GT(first.drawn.alpha, 0.0f);
    EXPECT_GT(first.drawn.fresnelColorStrength, 0.0f);

    // Ends the slide by hand, so no new after-images are added while the old ones fade.
    board.hero->moveBoolIng = false;
    float lastAlpha = 1.0f;
    size_t count = ghosts.m_GhostShadowList.size();
    // 13 frames are one more than an after-image lives, enough for the newest to go as well.
    for (int i = 0; i < 13 && !ghosts.m_GhostShadowList.empty(); ++i) {
        // Read before the step, so after the loop it holds the alpha of the last after-image just
        // before it was removed. A small value shows that it faded out and did not vanish while
        // still visible.
        lastAlpha = ghosts.m_GhostShadowList.back().drawn.alpha;
        board.Frames(1);
        EXPECT_LE(ghosts.m_GhostShadowList.size(), count);
        count = ghosts.m_GhostShadowList.size();
    }
    EXPECT_TRUE(ghosts.m_GhostShadowList.empty());
    EXPECT_LT(lastAlpha, 0.1f);

    // The next slide's after-images are built in the faded ones' storage: one pose each.
    board.hero->moveDirection = 3;
    board.hero->RaycastHit();
    board.Frames(5);
    ASSERT_FALSE(ghosts.m_GhostShadowList.empty());
    // If reused storage were not emptied first, a second pose would be appended to the old one and
    // the vertex count would double.
    for (const GhostEffect::GhostObject& g : ghosts.m_GhostShadowList) {
        ASSERT_FALSE(g.meshInfoList.empty());
        EXPECT_EQ(g.meshInfoList.front().mesh->vertices.size(), bakedVertices);
        EXPECT_EQ(g.meshInfoList.front().mesh->normals.size(), bakedVertices);
    }
}

TEST(GhostEffect, WithoutItsMaterialItSaysSoAndSwitchesOff) {
    engine::World world;
    world.MakeCurrent();
    std::vector<std::string> errors;
    const int listener = engine::AddLogListener([&errors](engine::LogLevel level, const std::string& text) {
        if (level == engine::LogLevel::Error) errors.push_back(text);
    });
    engine::GameObject& go = engine::GameObject::Create(world, "Hero");
    // The object is inactive while the component is added, so OnEnable waits until the shader name
    // has been cleared. Activating it then runs the failing path once, with the listener in place.
    go.SetActive(false);
    auto& effect = go.AddComponent<GhostEffect>();
    effect.ghostShaderName.clear();
    go.SetActive(true);
    // The listener holds a reference to the local errors list, so it must be gone before that list
    // is destroyed.
    engine::RemoveLogListener(listener);
    EXPECT_EQ(errors, std::vector<std::string>{"[GhostEffect](OnEnable) ghostMaterial is null:[Hero]"});
    EXPECT_FALSE(effect.enabled());
}

TEST(ChangeColor, ShowsEachMaterialForItsFramesAndHoldsWhilePaused) {
    HeroBoard board;
    engine::GameObject& go = engine::GameObject::Create(board.world, "Blink");
    auto& r = go.AddComponent<engine::MeshRenderer>(engine::Mesh::Primitive(engine::PrimitiveType::Box),
                                                    engine::Material::Lit(glm::vec4(1)));
    auto& blink = go.AddComponent<ChangeColor>();
    blink.mesh = &r;
    blink.changeTime = 3;
    // The three materials have the same colour. They are told apart by identity, which is what the
    // comparison below relies on.
    for (int i = 0; i < 3; ++i) blink.MaterialList.push_back(engine::Material::Lit(glm::vec4(1)));
    std::vector<int> shown;
    for (int f = 0; f < 10; ++f) {
        board.Frames(1);
        for (int i = 0; i < 3; ++i)
            if (r.material == blink.MaterialList[static_cast<size_t>(i)]) shown.push_back(i);
    }
    // The change falls within the third frame itself, so the first material shows for two frames
    // at the start. After that each has three, and the list wraps round to 0.
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 0, 0}));
    board.hero->stopBool = true;
    const int index = blink.index, goTime = blink.goTime;
    // Seven frames would move both the index and the counter. Nine, a full round of three
    // materials, would bring both back and hide a pause that does not hold.
    board.Frames(7);
    EXPECT_EQ(blink.index, index);
    EXPECT_EQ(blink.goTime, goTime);
}

}  // namespace

namespace {

TEST(HeroExit, WithoutAnyRouteTheWalkGoesStraight) {
    HeroBoard board;
    board.Piece("Obstacle", {0, 0.5f, 1.5f}, {2, 1, 0.5f});
    // An empty graph leaves the planner without any route, although the box stands right between
    // hero and exit.
    board.world.Service<game::WaypointGraph>().Build({}, 1 << 8);
    LevelWithExit(board, {0, 0, 3});
    // Starts the walk directly, without a win and its pause. The 90 frames that follow therefore
    // all count as walking time.
    board.hero->aiPath->canMove = true;
    board.Frames(90);
    EXPECT_TRUE(board.hero->gameResult);
    EXPECT_NEAR(board.heroPosition().z, 3.0f, 0.2f);
}

}  // namespace
