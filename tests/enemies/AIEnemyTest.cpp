// SPDX-License-Identifier: MIT
#include <algorithm>
#include <set>
#include <utility>

#include "AIEnemyFixture.h"
#include "core/EnumNames.h"
#include "enemies/EnemyLabel.h"
#include "platform/anim/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/TextLabel.h"

namespace enemies_test {
namespace {

// Directions in these tests are 0 for -x, 1 for +x, 2 for +z and 3 for -z; indexList holds the
// ones open to the enemy.
bool Has(const AIEnemy& e, int d) { return std::count(e.indexList.begin(), e.indexList.end(), d) > 0; }

// Rays reach an obstacle 1 unit away (not a candidate) and 1.01 units away (a candidate).
TEST_F(EnemyTest, PatrolCandidatesNeedMoreThanOneUnit) {
    // Holds the enemies in place, so the distances set up below still apply when the choice is
    // checked.
    enemies->aiMoveBool = false;
    Block({-1.5f, 0.5f, 0}, {1, 1, 1});    // face at x = -1
    Block({1.51f, 0.5f, 0}, {1, 1, 1});    // face at x = 1.01
    Block({0, 0.5f, 1.4f}, {1, 1, 0.4f});  // face at z = 1.2
    AIEnemy& enemy = Spawn(Enums::AiEnemyId::aiEnemy13, {0, 0.5f, 0});
    Step(5);
    // The face is exactly 1 unit away, and the limit itself doesn't count as open; 1.01 on the
    // other side does.
    EXPECT_FALSE(Has(enemy, 0));
    EXPECT_TRUE(Has(enemy, 1));
    EXPECT_TRUE(Has(enemy, 2));
    EXPECT_FALSE(Has(enemy, 3)) << "nothing to strike behind";
}

TEST_F(EnemyTest, PlacedFacingChoosesTheFirstLegAndStopsBeforeTheObstacle) {
    enemies->aiMoveBool = false;
    Block({3.5f, 0.5f, 0});   // +x face at 3
    Block({-3.5f, 0.5f, 0});  // -x face at -3
    Block({0, 0.5f, 3.5f});
    Block({0, 0.5f, -3.5f});
    const struct {
        // Yaw 0 looks along +z and 90 along +x, so the four rows cover the four directions in the
        // order 1, 0, 2, 3.
        float yaw;
        int direction;
        glm::vec3 stop;
    } facings[] = {{90, 1, {2, 0.5f, 0}}, {270, 0, {-2, 0.5f, 0}}, {0, 2, {0, 0.5f, 2}}, {180, 3, {0, 0.5f, -2}}};
    // All four ways are open, so a random draw would hardly give the same answer for four seeds;
    // the facing has to decide.
    for (const auto& f : facings)
        for (int seed = 0; seed < 4; ++seed) {
            engine::Random::InitState(static_cast<std::uint64_t>(seed));
            AIEnemy& enemy = Spawn(Enums::AiEnemyId::aiEnemy13, {0, 0.5f, 0}, f.yaw);
            Step(5);
            EXPECT_EQ(enemy.moveDirection, f.direction) << f.yaw;
            EXPECT_NEAR(glm::distance(enemy.endPoint, f.stop), 0.0f, 1e-4f) << "face at 3 less the stand-off of 1";
            // Returned to its pool before the next round, so that one enemy at a time stands on
            // the spot.
            enemy.restore();
        }
    // A facing off the board's four directions keeps the random draw among the candidates.
    std::set<int> seen;
    // Fixed seeds make the draws repeatable. The set must reach all four directions, which shows
    // that no candidate is left out.
    for (int seed = 0; seed < 24; ++seed) {
        engine::Random::InitState(static_cast<std::uint64_t>(seed));
        AIEnemy& enemy = Spawn(Enums::AiEnemyId::aiEnemy13, {0, 0.5f, 0}, 45);
        Step(5);
        seen.insert(enemy.moveDirection);
        enemy.restore();
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(EnemyTest, TwoRaysOnOneObstacleResolveToTheLowerDirection) {
    enemies->aiMoveBool = false;
    engine::GameObject& wide = Block({-2.5f, 0.5f, 0});
    // The offset puts this second box at (0, 0.5, 2.5) while it belongs to the same object as the
    // first, at x = -2.5. The rays toward -x and +z thus strike one object, both 2 units away.
    wide.AddComponent<engine::BoxCollider>(glm::vec3(1.0f), glm::vec3(2.5f, 0, 2.5f));  // also at +z
    for (int seed = 0; seed < 12; ++seed) {
        engine::Random::InitState(static_cast<std::uint64_t>(seed));
        AIEnemy& enemy = Spawn(Enums::AiEnemyId::aiEnemy13, {0, 0.5f, 0});
        Step(5);
        // Confirms that both directions are open, so that the 0 expected next is a choice between
        // them and not the only one left.
        ASSERT_TRUE(Has(enemy, 0) && Has(enemy, 2));
        EXPECT_EQ(enemy.moveDirection, 0);
        enemy.restore();
    }
}

TEST_F(EnemyTest, NeverReversesWithTwoCandidatesButMayInADeadEnd) {
    enemies->aiMoveBool = false;
    Block({-3.5f, 0.5f, 0});
    Block({3.5f, 0.5f, 0});
    AIEnemy& enemy = Spawn(Enums::AiEnemyId::aiEnemy13, {0, 0.5f, 0});
    Step(5);
    // Nothing stands toward +z or -z, and a ray that strikes nothing opens no way, so just the two
    // x directions remain.
    ASSERT_EQ(enemy.indexList, (std::vector<int>{0, 1}));
    for (int i = 0; i < 40; ++i) {
        // Set again in each round, since the check is about an enemy that arrived along +x
        // whatever the previous draw was.
        enemy.oldMoveDirection = 1;
        enemy.Test(false, false);
        EXPECT_EQ(enemy.moveDirection, 1) << "came along +x, may not turn back to -x";
    }
    // Gives the +z side something to strike. Whatever the draw then picks, turning straight back
    // toward -x must stay excluded.
    Block({0, 0.5f, 3.5f});
    for (int i = 0; i < 40; ++i) {
        enemy.oldMoveDirection = 1;
        enemy.Test(false, false);
        EXPECT_NE(enemy.moveDirection, 0);
    }
    // A dead end far off: walls close on three sides, open only toward -z.
    AIEnemy& cornered = Spawn(Enums::AiEnemyId::aiEnemy13, {20, 0.5f, 20});
    // This block and the next two have faces 0.5 away, too near to be open. The one at z = 15 has
    // its face 4.5 away and leaves -z as the single way.
    Block({19, 0.5f, 20});
    Block({21, 0.5f, 20});
    Block({20, 0.5f, 21});
    Block({20, 0.5f, 15});
    Step(5);
    // Arriving along +z makes direction 3 a reversal, which is allowed here because no other
    // candidate exists.
    cornered.oldMoveDirection = 2;
    cornered.Test(false, false);
    EXPECT_EQ(cornered.indexList, (std::vector<int>{3}));
    EXPECT_EQ(cornered.moveDirection, 3) << "the only way is back";
}

// Hero in front of an enemy that watches +z from a walled cell.
class AttackTest : public EnemyTest {
protected:
    AIEnemy& Watcher(Enums::AiEnemyId id, int atk = 20) {
        enemies->aiMoveBool = false;
        // The walls at the sides and behind have their faces exactly 1 unit away, so they don't
        // count as open. The far wall's face is at z = 5.8, which leaves +z as the only direction,
        // despite the yaw of 45.
        Block({-1.2f, 0.5f, 0}, {0.4f, 1, 4});
        Block({1.2f, 0.5f, 0}, {0.4f, 1, 4});
        Block({0, 0.5f, -1.2f}, {4, 1, 0.4f});
        Block({0, 0.5f, 6}, {4, 1, 0.4f});
        AIEnemy& enemy = Spawn(id, {0, 0.5f, 0}, 45, 100, atk);
        // Time for the enemy to choose its way and turn; the expectation below makes sure it looks
        // along +z before a hero is placed there.
        Step(30);
        EXPECT_EQ(enemy.moveDirection, 2);
        return enemy;
    }
};

TEST_F(AttackTest, FirstSightHitsAtOnceThenEveryAttackBeat) {
    AIEnemy& enemy = Watcher(Enums::AiEnemyId::aiEnemy13);
    PlaceHero({0, 0, 1.2f});
    Step(2);
    // The first sighting costs the full attack once: 1000 - 20 = 980, although two frames have
    // passed.
    EXPECT_FLOAT_EQ(hero->bloodVolume, 980);
    // Staying in the cone costs nothing more until the beat's hit lands (state AiAttack,
    // event PlayerHit 0.3 s in).
    Step(55);
    EXPECT_FLOAT_EQ(hero->bloodVolume, 980);
    // 55 + 5 frames complete the beat of 60 set by the fixture's attackSpeed. The other 20 leave
    // room for the hit event, which comes some way into the attack animation.
    Step(5 + 20);
    EXPECT_FLOAT_EQ(hero->bloodVolume, 960);
    EXPECT_TRUE(enemy.atTestBool);

    // Leaving: the next beat ends the cycle; after walking resumes a new sighting hits again.
    PlaceHero({50, 0, 50});
    // Longer than one beat of 60, since the attack only ends when the next beat finds the hero
    // gone.
    Step(70);
    EXPECT_FALSE(enemy.attackBool);
    // Walking has to resume for startTimeAttackBool to clear; otherwise the next sighting would
    // not count as a first one. Two frames are enough and keep the enemy near its place.
    enemies->aiMoveBool = true;
    Step(2);
    enemies->aiMoveBool = false;
    EXPECT_FALSE(enemy.startTimeAttackBool);
    PlaceHero({0, 0, 1.2f});
    Step(2);
    // 960 - 20: the new sighting hits at once again instead of waiting for a beat.
    EXPECT_FLOAT_EQ(hero->bloodVolume, 940);
}

TEST_F(AttackTest, GunnersShootBothBulletKinds) {
    Watcher(Enums::AiEnemyId::aiEnemy0, 20);
    PlaceHero({0, 0, 1.6f});
    std::vector<int> kinds;
    for (int i = 0; i < 100; ++i) {
        // Advances one frame at a time so that a short-lived bullet is still seen.
        Step();
        // Slots may be empty. An index is noted only when it differs from the last one, so a
        // bullet seen over many frames counts once: 0, 0, 1, 1 becomes 0, 1.
        for (auto& b : bullets->itemList)
            if (b && (kinds.empty() || kinds.back() != b->index)) kinds.push_back(b->index);
    }
    // A harmless blank first, then the live round.
    EXPECT_EQ(kinds, (std::vector<int>{0, 1}));
}

TEST_F(AttackTest, BombBlowsItselfUpOnSight) {
    AIEnemy& bomb = Watcher(Enums::AiEnemyId::aiEnemy16);
    // The bomb acts on sight, so its vision must be on before the hero is put in front of it.
    EXPECT_TRUE(bomb.myEnemyVision->gameObject().activeSelf());
    PlaceHero({0, 0, 1.2f});
    Step(2);
    // Its own explosion counts as a kill for the level, though the hero never struck.
    EXPECT_EQ(kills, 1);
    EXPECT_TRUE(bomb.dieBool);
    EXPECT_FALSE(enemies->Holds(&bomb)) << "back in its pool";
}

struct StrikeCase {
    const char* name;
    bool hike;
    // Zero turns an effect off. skill5 is a share of the hero's attack, so 0.5 of 10 is 5 per
    // poison tick; skill7 is turned into a number of frames by AIEnemy::Frames.
    float skill5, skill7;
};

class StrikeTest : public EnemyTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(StrikeTest, KnockBackThenDeathOrJumpPoisonAndFreeze) {
    const StrikeCase c = GetParam();
    enemies->aiMoveBool = false;
    hero->attackNum = 10;
    hero->ATK_HIKE = c.hike;
    hero->skill_5 = c.skill5;
    hero->skill_7 = c.skill7;
    // The hero's direction and end point have to be set before the blow, as they give the
    // knock-back its target.
    hero->moveDirection = 1;
    hero->endPoint = {2, 0, 0};
    AIEnemy& enemy = Spawn(Enums::AiEnemyId::aiEnemy14, {0, 0.5f, 0}, 45, 100);
    Step(5);
    enemy.ReduceBloodVolume(10, true);
    EXPECT_TRUE(enemy.hitAndFlyBool);
    // x and z come from the hero's end point (2, 0, 0), while the height 0.5 is the enemy's own.
    EXPECT_EQ(enemy.hitAndFlyEnd, glm::vec3(2, 0.5f, 0));
    if (c.hike) {
        EXPECT_FLOAT_EQ(enemy.enemyPropItem.hp, 0) << "a one-hit kill takes it to exactly 0";
        EXPECT_FALSE(enemy.dieBool) << "death waits for the knock-back's end";
        Step(15);
        EXPECT_TRUE(enemy.dieBool);
        EXPECT_EQ(kills, 1);
        // The enemy is dead and may be back in its pool, so the jump and the effects below don't
        // apply to this case.
        return;
    }
    EXPECT_FLOAT_EQ(enemy.enemyPropItem.hp, 90);
    // Limits both waiting loops. If the jump never starts or never ends, an assertion fails
    // instead of the test hanging.
    int frames = 0;
    while (!enemy.jumpIng && frames < 60) Step(), ++frames;
    ASSERT_TRUE(enemy.jumpIng);
    EXPECT_NEAR(enemy.transform().position().x, 2.0f, 1e-3f);
    // The body is drawn on the floor under a root half a unit up, and its jump as an arc over it.
    EXPECT_FLOAT_EQ(enemy.body->position().y, 0.0f);
    float highest = 0.0f;
    while (enemy.jumpIng && frames < 200) {
        Step(), ++frames;
        highest = std::max(highest, enemy.body->position().y);
        ASSERT_GE(enemy.body->position().y, 0.0f) << "never below the floor";
    }
    ASSERT_FALSE(enemy.jumpIng);
    EXPECT_GT(highest, 1.0f);
    EXPECT_FLOAT_EQ(enemy.body->position().y, 0.0f) << "landed on the floor";
    EXPECT_FLOAT_EQ(enemy.looks->position().y, 0.0f) << "its plate with it";
    EXPECT_TRUE(enemy.beHitBool);
    EXPECT_EQ(enemy.stopTime, AIEnemy::Frames(c.skill7));
    EXPECT_NEAR(enemy.transform().position().x, 0.0f, 1e-3f) << "landed on its marker";
    EXPECT_FLOAT_EQ(enemy.transform().position().y, 0.5f);
    // The body shows the state: icy while frozen, sick green while poisoned, else its own.
    engine::MeshRenderer* body = nullptr;
    // Takes the first opaque renderer as the body. The material is checked for null before it is
    // asked whether it is transparent.
    for (engine::MeshRenderer* r : enemy.gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
        if (r->material && !r->material->transparent()) {
            body = r;
            break;
        }
    ASSERT_NE(body, nullptr);
    // The material keeps the enemy's own colour, while the renderer's color() shows the current
    // state, so the two can be compared.
    const glm::vec4 own = body->material->color;
    if (c.skill7 > 0) {
        EXPECT_FLOAT_EQ(enemy.aiAnim->speed(), 0.0f);
        EXPECT_GT(body->color().b, own.b + 0.05f) << "frozen look";
        // stopTime is read as it stands now. Stopping 2 frames early and then going 3 further
        // brackets the thaw between the two checks.
        Step(enemy.stopTime - 2);
        EXPECT_TRUE(enemy.jumpEndStop) << "still frozen";
        Step(3);
        EXPECT_FALSE(enemy.jumpEndStop);
        EXPECT_EQ(body->color(), own) << "the ice broke";
    }
    if (c.skill5 > 0) {
        EXPECT_GT(body->color().g, body->color().b) << "poisoned look";
        EXPECT_NE(body->color(), own);
    }
    if (c.skill5 == 0 && c.skill7 == 0) {
        EXPECT_EQ(body->color(), own);
    }
    if (c.skill5 > 0) {
        // 0.5 x 10 every 60 frames, as whole numbers on the bar.
        const float before = enemy.enemyPropItem.hp;
        // Part of the current 60-frame period has already passed. With a value of 20, the
        // remaining 40 frames lead exactly to the next tick.
        const int time = enemy.skill_5Time;
        Step(60 - time);
        EXPECT_FLOAT_EQ(enemy.enemyPropItem.hp, before - 5);
        Step(60);
        EXPECT_FLOAT_EQ(enemy.enemyPropItem.hp, before - 10);
        EXPECT_TRUE(enemy.poisonBool);
    }
}

// The last argument turns the case's name into the suffix of the test's name, so names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Strikes, StrikeTest,
                         ::testing::Values(StrikeCase{"Jump", false, 0, 0}, StrikeCase{"Burst", true, 0, 0},
                                           StrikeCase{"Poison", false, 0.5f, 0}, StrikeCase{"Freeze", false, 0, 2}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(EnemyTest, PoisonNeverKillsByItself) {
    enemies->aiMoveBool = false;
    hero->attackNum = 10;
    hero->skill_5 = 1;
    // Poison at a share of 1 takes 10 per 60 frames, so 130 frames bring two ticks: 20 in all
    // against a health of 15.
    AIEnemy& enemy = Spawn(Enums::AiEnemyId::aiEnemy14, {0, 0.5f, 0}, 45, 15);
    Step(5);
    // Switched on directly, without a blow, so the poison is the only thing that lowers the
    // health.
    enemy.skill_5Bool = true;
    Step(130);
    EXPECT_LE(enemy.enemyPropItem.hp, 0.0f);
    EXPECT_FALSE(enemy.dieBool);
    EXPECT_EQ(kills, 0);
}

TEST_F(EnemyTest, HealthLabelsSwitchToIconsAtThreeOrLess) {
    AIEnemy& enemy = Spawn(Enums::AiEnemyId::aiEnemy13, {0, 0.5f, 0}, 45, 2, 7);
    EXPECT_EQ(enemy.aiAtkHPInfo.atkText->text, "x7");
    // 0 means the icon display, used at health 2, and 1 the text display, used at 12.7. With
    // health 2, index 1 of the icon list is lit and index 2 is not.
    EXPECT_EQ(enemy.showAtkHpFour, 0);
    EXPECT_TRUE(enemy.aiAtkHPInfo.hpIconList[1]->activeSelf());
    EXPECT_FALSE(enemy.aiAtkHPInfo.hpIconList[2]->activeSelf());
    enemy.enemyPropItem.hp = 12.7f;
    // Writing hp directly doesn't update the labels; they follow only after this call. The text
    // cuts the fraction off, so 12.7 reads "x12".
    enemy.RefreshAtkHp();
    EXPECT_EQ(enemy.showAtkHpFour, 1);
    EXPECT_EQ(enemy.aiAtkHPInfo.hpText->text, "x12");
    EXPECT_TRUE(enemy.aiAtkHPInfo.showHpType[1]->activeSelf());
}

// The plate over the head: its bar follows the health, an enemy without a blow of its own
// shows no attack, and a plate that would stick out of the screen slides back in.
TEST_F(EnemyTest, PlateBarFollowsHealthAndKeepsInsideTheScreen) {
    enemies->aiMoveBool = false;
    AIEnemy& enemy = Spawn(Enums::AiEnemyId::aiEnemy13, {0, 0.5f, 0}, 45, 40, 7);
    ASSERT_NE(enemy.enemyLabel, nullptr);
    EXPECT_FLOAT_EQ(enemy.enemyLabel->fill(), 1.0f);
    enemy.ReduceBloodVolume(10, false);
    // 30 of 40 left gives 0.75; the full health of 40 was stored as allHp at spawn.
    EXPECT_FLOAT_EQ(enemy.enemyLabel->fill(), 0.75f);
    engine::GameObject* attackRow = engine::GameObject::Find("AtkRow");
    ASSERT_NE(attackRow, nullptr);
    EXPECT_TRUE(attackRow->activeSelf());
    enemy.enemyPropItem.atk = 0;
    enemy.RefreshAtkHp();
    EXPECT_FALSE(attackRow->activeSelf()) << "no \"x0\" over a bomb";

    // A camera looking down the board: the enemy at its right edge keeps its plate whole.
    engine::GameObject& eye = engine::GameObject::Create(world, "Main Camera");
    eye.SetTag("MainCamera");
    auto& camera = eye.AddComponent<engine::Camera>();
    eye.transform().SetPosition({0, 6, -4});
    eye.transform().SetLocalEulerAngles({50, 0, 0});
    // Lets the plate adjust to the new camera before it is measured.
    Step();
    const float width = enemy.enemyLabel->width();
    // Projects both ends of the plate, half its width to either side along the camera's right
    // axis, and returns their screen x positions.
    auto edges = [&] {
        const glm::vec3 at = enemy.enemyLabel->transform().position();
        const glm::vec3 right = eye.transform().rotation() * glm::vec3(1, 0, 0) * (width / 2);
        return std::pair(camera.WorldToScreenPoint(at - right).x, camera.WorldToScreenPoint(at + right).x);
    };
    EXPECT_FLOAT_EQ(enemy.enemyLabel->shift(), 0.0f) << "in the middle nothing moves";
    // Find the place where the unshifted plate would cross the right edge.
    float x = 0.0f;
    while (camera.WorldToScreenPoint({x + width / 2, 2.5f, 0.0f}).x < camera.pixelWidth() + 20.0f) x += 0.1f;
    // The search stopped at the first step of 0.1 where the plate's right end would lie at least
    // 20 pixels outside the screen, so here it has to shift.
    enemy.transform().SetPosition({x, 0.5f, 0});
    Step();
    // A negative shift moves the plate to the left, back into view.
    EXPECT_LT(enemy.enemyLabel->shift(), 0.0f);
    const auto [left, rightEdge] = edges();
    EXPECT_LE(rightEdge, camera.pixelWidth()) << left;
    EXPECT_GT(left, 0.0f);
}

TEST_F(EnemyTest, EveryKindBuildsWithItsStates) {
    // Counting up from 0 assumes that the enum's values run without gaps.
    for (int k = 0; k < static_cast<int>(game::EnumCount<Enums::AiEnemyId>()); ++k) {
        const auto id = static_cast<Enums::AiEnemyId>(k);
        if (id == Enums::AiEnemyId::banzi || id == Enums::AiEnemyId::XiangZi || id == Enums::AiEnemyId::Tong) continue;
        AIEnemy& enemy = Spawn(id, {0, 0.5f, 0});
        ASSERT_NE(enemy.aiAnim, nullptr) << game::EnumName(id);
        // Idle, walk and attack states are named by the enemy itself and may differ by kind, while
        // AIHit is expected of all kinds tested here.
        for (auto state : {enemy.idleAnimName, enemy.walkAnimName, enemy.atkAnimName, Enums::AnimName::AIHit})
            EXPECT_TRUE(enemy.aiAnim->HasState(game::EnumName(state), 0))
                << game::EnumName(id) << " " << game::EnumName(state);
        EXPECT_NE(enemy.myEnemyVision, nullptr);
        enemy.restore();
    }
}

}  // namespace
}  // namespace enemies_test
