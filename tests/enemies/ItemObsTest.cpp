// SPDX-License-Identifier: MIT
#include "HazardFixture.h"
#include "enemies/HazardLayers.h"
#include "enemies/ItemObs.h"
#include "enemies/ItemObsPool.h"
#include "enemies/Obstacles.h"
#include "enemies/ObstaclesBox.h"
#include "enemies/ObstaclesPool.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Behaviour.h"

namespace hazards_test {
namespace {

using Enums::ItemObsType;

// The hero's hit volume as the hero has it: a trigger tagged "Player" that hands every
// contact to the item-obstacle rules.
class HeroVolume final : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override { ItemObs::HeroTouched(other.gameObject()); }
};

// Base for the obstacle tests: pieces come from the real pools, are set up through Make and then
// watched while the world steps.
class ItemObsTest : public HazardTest {
protected:
    void SetUp() override {
        HazardTest::SetUp();
        BuildPools();
        // The pool owners are created by BuildPools, so their instances are read after it.
        pool = ItemObsPool::instance();
        obstaclesPool = ObstaclesPool::instance();
    }
    // Takes a piece from the pool and sets it up as the given type. The settings must be written
    // before Init, which turns them into running values, such as a topStopTime of 1 second into 60
    // frames. All three blocks are written whatever the type, so a reused piece keeps none of its
    // old ones.
    ItemObs& Make(ItemObsType type, engine::Transform& marker, const ItemObs0& s0 = {}, const ItemObs1& s1 = {},
                  const ItemObs2& s2 = {}) {
        ItemObs* item = pool->CreateItem(static_cast<int>(type), &marker, nullptr)->GetComponent<ItemObs>();
        item->itemObsType = type;
        item->itemObs0 = s0;
        item->itemObs1 = s1;
        item->itemObs2 = s2;
        item->Init();
        return *item;
    }
    void AddHeroVolume(const glm::vec3& at) {
        hero.transform().SetPosition(at);
        hero.SetTag("Player");
        // With radius 0.3 and its centre 0.3 up, the sphere just reaches down to the hero's
        // origin.
        hero.AddComponent<engine::SphereCollider>(0.3f, glm::vec3(0, 0.3f, 0)).SetIsTrigger(true);
        hero.AddComponent<HeroVolume>();
    }
    // The tag also serves as the object's name. The box is centred on the given point, so its near
    // face lies half its thickness closer.
    engine::GameObject& Wall(const char* tag, const glm::vec3& at, const glm::vec3& size) {
        engine::GameObject& go = engine::GameObject::Create(world, tag);
        go.SetTag(tag);
        go.transform().SetPosition(at);
        go.AddComponent<engine::BoxCollider>(size);
        return go;
    }
    ItemObsPool* pool = nullptr;
    ObstaclesPool* obstaclesPool = nullptr;
};

TEST_F(ItemObsTest, SpikesHoldUpThenDownAndAreHarmlessOnlyWhileSunk) {
    ItemObs1 s;
    s.upDownBool = true;
    s.topStopTime = 1;
    s.downStopTime = 2;
    ItemObs& spikes = Make(ItemObsType::ItemObs1, Marker({0, 0, 3}), {}, s);
    EXPECT_FLOAT_EQ(spikes.topStopTime, 60);
    EXPECT_FLOAT_EQ(spikes.downStopTime, 120);
    // Copied before any frame is stepped, as the reference for both the hold and the first sinking
    // step.
    const glm::vec3 up = spikes.moveObj->localPosition();
    Step(59);
    EXPECT_EQ(spikes.moveObj->localPosition(), up);  // 59 frames held up
    Step();
    EXPECT_LT(spikes.moveObj->localPosition().y, up.y);  // the 60th starts the sink
    // Counting goes on from the 60 frames already stepped. The collider switching off marks the
    // bottom, and the limits of 400 and 600 end the loops if it does not switch.
    int frame = 60;
    while (spikes.mCollider->enabled() && frame < 400) Step(), ++frame;
    EXPECT_NEAR(spikes.moveObj->localPosition().y, spikes.diciDown.y, 0.01f);
    const int sunkAt = frame;
    while (!spikes.mCollider->enabled() && frame < 600) Step(), ++frame;
    // Off from the bottom until rising starts, 120 held frames counting the arrival.
    EXPECT_EQ(frame - sunkAt, 119);
    EXPECT_NEAR(spikes.moveObj->localPosition().y, spikes.diciDown.y, 0.02f);  // one step up
}

TEST_F(ItemObsTest, SpikesWithoutCycleStayUpAndArmed) {
    ItemObs& spikes = Make(ItemObsType::ItemObs1, Marker({0, 0, 3}));
    // Five seconds at 60 frames each, time enough for a cycle to show if the default settings
    // started one.
    Step(300);
    EXPECT_EQ(spikes.moveObj->localPosition(), spikes.diciUp);
    EXPECT_TRUE(spikes.mCollider->enabled());
}

TEST_F(ItemObsTest, RaisedSpikesAndBladesCostAllHealthOncePerContact) {
    struct Case {
        ItemObsType type;
        bool invincible;
    };
    for (Case c : {Case{ItemObsType::ItemObs1, false}, Case{ItemObsType::ItemObs0, false}}) {
        SCOPED_TRACE(std::string(game::EnumName(c.type)));
        ItemObs0 still;
        // A blade that stands still meets the hero only when the test moves him onto it.
        still.moveBool = false;
        ItemObs& item = Make(c.type, Marker({0, 0, 3}), still);
        // Sets the health and the baseline of Lost together, so the loss of this case is measured
        // from 300.
        SetBlood(300);
        // The hero outlives the loop, so the volume is added once; a second would report each
        // contact twice.
        if (!hero.GetComponent<HeroVolume>()) AddHeroVolume({0, 0, 0});
        hero.transform().SetPosition({0, 0, 0});
        Step(2);
        EXPECT_EQ(Lost(), 0);
        hero.transform().SetPosition({0, 0, 3});  // onto the piece, and stays there
        // The hero stays in contact for 30 frames, and Lost gives the whole loss over them.
        Step(30);
        EXPECT_FLOAT_EQ(Lost(), 300);
        EXPECT_TRUE(player.dieBool);
        player.dieBool = player.gameOver = false;  // the next case meets a living hero
        // Moved off the piece before it is given back, so the next case starts without contact.
        hero.transform().SetPosition({0, 0, 0});
        Step(2);
        item.restore();
    }
}

TEST_F(ItemObsTest, ABladeThatDoesNotShuttleOnlySpinsAndAShuttlingOneGoesBackAndForth) {
    engine::Transform& marker = Marker({-3, 0, 3});
    engine::GameObject& end = engine::GameObject::Create(world, "End", &marker);
    // A child of the marker, so the local offset of 3 puts the end at world (0, 0, 3).
    end.transform().SetLocalPosition({3, 0, 0});
    ItemObs0 still;
    still.moveBool = false;
    still.endObj = &end.transform();
    ItemObs& spinner = Make(ItemObsType::ItemObs0, marker, still);
    const glm::quat rest = spinner.rotateObj->localRotation();
    Step(30);
    EXPECT_EQ(spinner.moveObj->position(), glm::vec3(-3, 0, 3));
    EXPECT_NE(spinner.rotateObj->localRotation(), rest);
    // 100 degrees per second about +y: half a second turns it 50 degrees.
    EXPECT_NEAR(spinner.rotateObj->localEulerAngles().y, 50.0f, 0.5f);

    ItemObs0 moving;
    moving.endObj = &end.transform();  // 3 units at 1.5 units per second
    ItemObs& blade = Make(ItemObsType::ItemObs0, Marker({-3, 0, 6}), moving);
    // The shared end object lies at z = 3 and this blade at z = 6, so its end is overwritten to
    // make the path run along x alone. Both copies of the end are changed, and after Make, since
    // Init has run by then.
    blade.item0End = glm::vec3(0, 0, 6);
    blade._item0End = blade.item0End;
    // 3 units at 1.5 per second take 2 seconds, 120 frames; one more frame covers the arrival and
    // the switch of pointIndex.
    Step(121);
    EXPECT_EQ(blade.pointIndex, 1);
    EXPECT_NEAR(blade.moveObj->position().x, 0.0f, 0.03f);
    // One second of the way back covers 1.5 units, from x = 0 to -1.5.
    Step(60);
    EXPECT_NEAR(blade.moveObj->position().x, -1.5f, 0.05f);
    // With the 60 frames before, 122 in all for the way back, so the blade has arrived and
    // pointIndex is 0 again.
    Step(62);
    EXPECT_EQ(blade.pointIndex, 0);
}

// One aim of a plate: its yaw and what stands in the way, then the expected direction, stop and
// heading. The direction is opposite to the plate's own facing, so turnYaw is yaw plus half a
// turn: 0 gives 180, and 90 gives 270, written as -90.
struct AimCase {
    const char* name;
    float yaw;
    int direction;
    bool boundary;  // else an obstacle 4.5 away along the direction
    glm::vec3 endPoint;
    float turnYaw;
};

class PlateAim : public ItemObsTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(PlateAim, TheProbeRaySetsTheStopAndHeading) {
    const AimCase c = GetParam();
    // The order is the meaning of moveDirection: 0 is -x, 1 is +x, 2 is +z and 3 is -z.
    const glm::vec3 dirs[4] = {{-1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    const glm::vec3 d = dirs[c.direction];
    // The obstacle is given the address of this local, so it must live as long as the obstacle is
    // used.
    ObstaclesInfo info{Enums::ObstaclesId::Obstacles2, 0.9f};
    Obstacles* target = nullptr;
    if (c.boundary) {
        // The wall is 1.5 thick along the ray and 11.5 wide across it. Swapping x and z of the
        // direction picks the wide axis, and the near face is 3.75 - 0.75 = 3 from the plate.
        Wall("Boundary", glm::vec3(0, 0, 3) + d * 3.75f,
             glm::vec3(1.5f, 2, 1.5f) + glm::abs(glm::vec3(d.z, 0, d.x)) * 10.0f);
    } else {
        target = obstaclesPool->CreateItem(2, &Marker(glm::vec3(0, 0, 3) + d * 4.5f, 0, 1.2f), nullptr)
                     ->GetComponent<Obstacles>();
        target->obstaclesInfo = &info;
    }
    ItemObs& plate = Make(ItemObsType::ItemObs2, Marker({0, 0, 3}, c.yaw));
    Step(30);  // the aim comes 0.4 s after set-up
    EXPECT_EQ(plate.moveDirection, c.direction);
    EXPECT_NEAR(glm::distance(plate.endPoint, c.endPoint), 0.0f, 1e-3f) << plate.endPoint.x << "," << plate.endPoint.z;
    // Compares the rotations by the angle between them, since the same heading can be written as
    // -90 or 270 degrees.
    EXPECT_NEAR(
        glm::degrees(glm::angle(plate.turnQu * glm::inverse(engine::Transform::EulerToQuat({0, c.turnYaw, 0})))), 0.0f,
        0.1f);

    // The hero touching it is put on the plate and sent on.
    plate.Turn();
    EXPECT_EQ(hero.transform().position(), plate.transform().position());
    EXPECT_EQ(player.endPoint, plate.endPoint);
    EXPECT_NEAR(glm::degrees(glm::angle(hero.transform().localRotation() * glm::inverse(plate.turnQu))), 0.0f, 0.1f);
    // A plain wall leaves the hero without an obstacle, while a real one is handed over as its box
    // object.
    EXPECT_EQ(player.obstacles, target ? &target->box()->gameObject() : nullptr);
}

// The obstacle stops take 0.6, half of the scale of 1.2, and the stand-off of 0.9 from the
// distance of 4.5. That leaves a slide of 3: from z = 3 to 0 in the first case. The last argument
// names the tests, so case names must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Aims, PlateAim,
    ::testing::Values(AimCase{"Yaw0ObstacleBehind", 0, 3, false, {0, 0, 3 - 4.5f + 0.6f + 0.9f}, 180},
                      AimCase{"Yaw90ObstacleLeft", 90, 0, false, {-4.5f + 0.6f + 0.9f, 0, 3}, -90},
                      AimCase{"Yaw270BoundaryRight", 270, 1, true, {3, 0, 3}, 90},
                      AimCase{"Yaw180BoundaryAhead", 180, 2, true, {0, 0, 3 + 3.75f - 0.75f - 0.75f}, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ItemObsTest, ACyclingPlateTurnsAQuarterOnEachSinkAndThenAimsAnew) {
    // One wall for each of the two aims: the second is met at yaw 270, this one after the quarter
    // turn.
    Wall("Boundary", {0, 0, -3.75f}, {20, 2, 1.5f});
    Wall("Boundary", {3.75f, 0, 0}, {1.5f, 2, 20});
    ItemObs2 s;
    s.direction = true;
    s.topStopTime = 0.5f;
    s.downStopTime = 0.5f;
    ItemObs& plate = Make(ItemObsType::ItemObs2, Marker({0, 0, 3}, 270), {}, {}, s);
    Step(30);
    EXPECT_EQ(plate.moveDirection, 1);
    int frames = 0;
    while (plate.diriDownStopBool == false && frames < 300) Step(), ++frames;
    // 270 + 90 = 360, which reads as 0.
    EXPECT_NEAR(plate.transform().localEulerAngles().y, 0.0f, 0.01f);
    EXPECT_FALSE(plate.mCollider->enabled());
    Step(25);
    EXPECT_EQ(plate.moveDirection, 3);             // yaw 0 sends the hero −z
    // The wall's near face is at -3.75 + 0.75 = -3, and 0.75 before it is -2.25.
    EXPECT_NEAR(plate.endPoint.z, -2.25f, 1e-3f);  // 0.75 short of the wall
}

TEST_F(ItemObsTest, AProbeThatStrikesNothingOrTooCloseKeepsTheLastAim) {
    Wall("Boundary", {0, 0, 2.6f}, {20, 2, 0.5f});  // 0.15 from the plate's centre along −z
    ItemObs& plate = Make(ItemObsType::ItemObs2, Marker({0, 0, 3}, 0));
    // A value that no aim here could give, set after Init and before the probe runs. If it is
    // still there after 30 frames, the probe has not written a stop.
    plate.endPoint = {7, 0, 7};
    Step(30);
    EXPECT_EQ(plate.endPoint, glm::vec3(7, 0, 7));
}

}  // namespace
}  // namespace hazards_test

namespace hazards_test {
namespace {

// A slide into a bouncy obstacle stops at the stand-off its box keeps and pushes it on
// arrival; the next run's reset gives every obstacle and prop back to its pool.
TEST_F(ItemObsTest, TheHeroStopsShortOfABouncyObstaclePushesItAndAResetClearsTheBoard) {
    ObstaclesInfo info{Enums::ObstaclesId::Obstacles8, 0.9f};
    auto* bouncy = obstaclesPool->CreateItem(8, &Marker({0, 0, 6}, 180), nullptr)->GetComponent<Obstacles>();
    bouncy->obstaclesInfo = &info;
    // Gives the new obstacle its first frames before the hero's ray is cast at it.
    Step(2);
    engine::GameObject& box = bouncy->box()->gameObject();
    aim.transform().SetLocalPosition({0, 0.5f, 0});  // the hero's ray runs at waist height
    player.moveDirection = 2;
    // Called directly in place of a swipe. It picks the obstacle, takes the stand-off from its
    // info and starts the slide.
    player.RaycastHit();
    ASSERT_TRUE(player.moveBoolIng);
    EXPECT_EQ(player.obstacles, &box);
    EXPECT_FLOAT_EQ(player.desObst, 0.9f);
    player.gameStart = true;
    // Ends as soon as the hero stops; after 120 frames the check below tells a slide that did not
    // finish.
    for (int i = 0; i < 120 && player.moveBoolIng; ++i) Step();
    EXPECT_FALSE(player.moveBoolIng);
    EXPECT_EQ(bouncy->shuAnimName, Enums::ShuAnimName::Down);

    // Two pieces are added so that the item pool, like the obstacle pool with its bouncy one, has
    // something to give back.
    ItemObs0 still;
    still.moveBool = false;
    Make(ItemObsType::ItemObs0, Marker({-3, 0, 3}), still);
    Make(ItemObsType::ItemObs2, Marker({3, 0, 3}));
    // This one call on the hero's controller must empty both pools.
    player.Init(false);
    EXPECT_TRUE(pool->itemList.empty());
    EXPECT_TRUE(obstaclesPool->itemList.empty());
}

}  // namespace
}  // namespace hazards_test
