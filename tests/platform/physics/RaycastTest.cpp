// SPDX-License-Identifier: MIT
#include <cmath>
#include <functional>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// Casts rays and sphere queries into small scenes and checks which colliders answer, at what
// distance and in what order. A table row holds a function that builds its scene, one ray and the
// expected hit, and a single parameterised test runs every row. Further tests cover what a row
// cannot: changes between two casts, lists of hits, rays cast among candidates gathered
// beforehand, bounds, and layer masks. The Physics queries take no world argument, and the scenes
// are built in the fixture's world without stepping it.
struct RayCase {
    const char* name;
    std::function<void(PhysicsTest&)> build;  // objects to cast against
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
    // Bit n admits layer n, so 1 << 9 sees layer 9 alone and ~(1 << 9) sees everything else.
    int mask;
    const char* expectObject;  // nullptr: no hit
    // Not compared when no hit is expected, which is why those rows hold 0.
    float expectDistance;
};

class RaycastTable : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {};

// Builds the row's scene in a fresh world and casts straight away. A row without an expected
// object ends after checking for a miss, since the hit then has nothing to compare.
TEST_P(RaycastTable, FindsTheNearestHit) {
    const RayCase& c = GetParam();
    c.build(*this);
    RaycastHit hit;
    const bool found = Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask, hit);
    if (!c.expectObject) {
        EXPECT_FALSE(found) << "hit " << (hit.collider ? hit.gameObject()->name() : "");
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.gameObject()->name(), c.expectObject);
    EXPECT_NEAR(hit.distance, c.expectDistance, 1e-4f);
    // The reported point has to agree with the distance: walking that far from the origin along
    // the normalised direction must end on it.
    EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.direction) * hit.distance)), 0.0f, 1e-4f);
}

const glm::vec3 kO(0.0f);
const glm::vec3 kZ(0, 0, 1);
const glm::vec3 kX(1, 0, 0);
constexpr int kAll = Physics::kAllLayers;

// Expected distances come from the near face. A unit box centred at 5.5 begins at 5.0, so a limit
// of 5.0 still hits it and 4.99 does not. The box turned by 45 degrees shows an edge half a
// diagonal from its centre, which is 5 - 0.707 = 4.293. A NaN direction, a zero direction or a
// negative length must give no hit at all. The last argument makes the row's name part of the
// test's name, so names must be unique and hold only characters that GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastTable,
    ::testing::Values(
        RayCase{"ExactlyAtLimit", [](PhysicsTest& fx) { fx.Box("Wall", {0, 0, 5.5f}); }, kO, kZ, 5.0f, kAll, "Wall", 5.0f},
        RayCase{"JustShortOfLimit", [](PhysicsTest& fx) { fx.Box("Wall", {0, 0, 5.5f}); }, kO, kZ, 4.99f, kAll, nullptr, 0},
        RayCase{"MaskExcludesLayer",
                [](PhysicsTest& fx) { fx.Box("Wall", {0, 0, 3}).SetLayer(9); }, kO, kZ, 100, ~(1 << 9), nullptr, 0},
        RayCase{"MaskKeepsLayer",
                [](PhysicsTest& fx) { fx.Box("Wall", {0, 0, 3}).SetLayer(9); }, kO, kZ, 100, 1 << 9, "Wall", 2.5f},
        RayCase{"ExcludedLayerDoesNotHideTheNext",
                [](PhysicsTest& fx) {
                    // Glass starts at 1.5, in front of the wall at 5.5, but its layer is masked
                    // out, so the ray has to go on to the wall instead of stopping with no result.
                    fx.Box("Glass", {0, 0, 2}).SetLayer(10);
                    fx.Box("Wall", {0, 0, 6});
                },
                kO, kZ, 100, ~(1 << 10), "Wall", 5.5f},
        RayCase{"NearestOfSeveral",
                [](PhysicsTest& fx) {
                    // The nearest box is neither the first nor the last one created, so picking by
                    // creation order would fail. The faces lie at 8.5, 2.5 and 5.5.
                    fx.Box("Far", {0, 0, 9});
                    fx.Box("Near", {0, 0, 3});
                    fx.Box("Middle", {0, 0, 6});
                },
                kO, kZ, 100, kAll, "Near", 2.5f},
        RayCase{"TriggerVolumeIsHit", [](PhysicsTest& fx) { fx.Ball("Hero", {0, 0, 4}, 1.0f, true); }, kO, kZ, 100,
                kAll, "Hero", 3.0f},
        RayCase{"InactiveObjectMissed",
                [](PhysicsTest& fx) {
                    // Were it active, this box would be met at 1.5, before the wall's face at 5.5.
                    fx.Box("Hidden", {0, 0, 2}).SetActive(false);
                    fx.Box("Wall", {0, 0, 6});
                },
                kO, kZ, 100, kAll, "Wall", 5.5f},
        RayCase{"InactiveParentMissed",
                [](PhysicsTest& fx) {
                    // The child is never switched off itself. It must vanish from queries because
                    // its parent is inactive.
                    GameObject& parent = GameObject::Create(fx.world, "Parent");
                    GameObject& child = fx.Box("Child", {0, 0, 2});
                    child.transform().SetParent(&parent.transform());
                    parent.SetActive(false);
                },
                kO, kZ, 100, kAll, nullptr, 0},
        RayCase{"DisabledColliderMissed",
                [](PhysicsTest& fx) { fx.Box("Off", {0, 0, 2}).GetComponent<Collider>()->SetEnabled(false); }, kO, kZ,
                100, kAll, nullptr, 0},
        RayCase{"RotatedLongBoxLiesAcross",
                [](PhysicsTest& fx) {
                    // Turned by 90 degrees about y, the side of length 4 lies along x and reaches
                    // 2 from the centre, so the ray meets it at 5 - 2 = 3.
                    fx.Box("Beam", {5, 0, 0}, {1, 1, 4}).transform().SetEulerAngles({0, 90, 0});
                },
                kO, kX, 100, kAll, "Beam", 3.0f},
        RayCase{"BoxTurnedByHalfARightAngleMeetsItsEdge",
                [](PhysicsTest& fx) { fx.Box("Diamond", {5, 0, 0}).transform().SetEulerAngles({0, 45, 0}); }, kO, kX,
                100, kAll, "Diamond", 5.0f - std::sqrt(0.5f)},
        RayCase{"StartInsideIgnoresThatCollider",
                [](PhysicsTest& fx) {
                    // The ray starts at the centre of this box and must report neither its inside
                    // nor its far face, only the wall at 4 - 0.5 = 3.5.
                    fx.Box("Self", {0, 0, 0});
                    fx.Box("Wall", {0, 0, 4});
                },
                kO, kZ, 100, kAll, "Wall", 3.5f},
        RayCase{"UprightCapsuleFromTheSide",
                [](PhysicsTest& fx) {
                    // From the side only the radius counts: 5 - 0.5 = 4.5.
                    GameObject& go = GameObject::Create(fx.world, "Pillar");
                    go.transform().SetPosition({0, 0, 5});
                    go.AddComponent<CapsuleCollider>(0.5f, 2.0f);
                },
                kO, kZ, 100, kAll, "Pillar", 4.5f},
        RayCase{"UprightCapsuleFromBelowHitsTheCap",
                [](PhysicsTest& fx) {
                    // The height of 2 includes both round caps, so the lowest point is 1 below the
                    // centre: 5 - 1 = 4. If the caps came on top of the height, the hit would be
                    // at 3.5.
                    GameObject& go = GameObject::Create(fx.world, "Pillar");
                    go.transform().SetPosition({0, 5, 0});
                    go.AddComponent<CapsuleCollider>(0.5f, 2.0f);
                },
                kO, glm::vec3(0, 1, 0), 100, kAll, "Pillar", 4.0f},
        RayCase{"ScaledParentScalesTheBox",
                [](PhysicsTest& fx) {
                    // The parent's scale works on both offset and size. The child's local z of 2.5
                    // becomes 10 and its unit box becomes 4 wide, so the near face is at 10 - 2 =
                    // 8.
                    GameObject& parent = GameObject::Create(fx.world, "Parent");
                    parent.transform().SetLocalScale(glm::vec3(4.0f));
                    GameObject& child = GameObject::Create(fx.world, "Crate", &parent.transform());
                    child.transform().SetLocalPosition({0, 0, 2.5f});
                    child.AddComponent<BoxCollider>();
                },
                kO, kZ, 100, kAll, "Crate", 8.0f},
        RayCase{"NotANumberDirectionHitsNothing", [](PhysicsTest& fx) { fx.Box("Wall", {0, 0, 3}); }, kO,
                glm::vec3(std::nanf(""), 0, 1), 100, kAll, nullptr, 0},
        RayCase{"NegativeLengthHitsNothing", [](PhysicsTest& fx) { fx.Box("Wall", {0, 0, 3}); }, kO, kZ, -1, kAll,
                nullptr, 0},
        RayCase{"ZeroDirectionHitsNothing", [](PhysicsTest& fx) { fx.Box("Wall", {0, 0, 3}); }, kO, glm::vec3(0.0f), 100,
                kAll, nullptr, 0}),
    [](const ::testing::TestParamInfo<RayCase>& param) { return std::string(param.param.name); });

// No frame is stepped between the changes and the casts, so a query has to pick up a new position
// or size by itself. The box moved to z = 50 is met at 49.5, and with a depth of 20 at 50 - 10 =
// 40.
TEST_F(PhysicsTest, RaySeesObjectsMovedInTheSameFrame) {
    GameObject& wall = Box("Wall", {0, 0, 3});
    ASSERT_TRUE(Physics::Raycast(kO, kZ, 100, kAll));
    wall.transform().SetPosition({0, 0, 50});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kO, kZ, 100, kAll, hit));
    EXPECT_NEAR(hit.distance, 49.5f, 1e-4f);
    wall.GetComponent<BoxCollider>()->SetSize({1, 1, 20});
    ASSERT_TRUE(Physics::Raycast(kO, kZ, 100, kAll, hit));
    EXPECT_NEAR(hit.distance, 40.0f, 1e-4f);
    // The normal points out of the face that was hit, back towards the ray's origin.
    EXPECT_EQ(hit.normal, glm::vec3(0, 0, -1));
}

TEST_F(PhysicsTest, RaycastAllListsEveryHitNearestFirst) {
    Box("C", {0, 0, 9});
    Box("A", {0, 0, 3});
    Ball("B", {0, 0, 6}, 0.5f, true);
    Box("Beside", {3, 0, 6});
    const auto hits = Physics::RaycastAll(kO, kZ, 8.6f, kAll);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject()->name(), "A");
    EXPECT_EQ(hits[1].gameObject()->name(), "B");
    EXPECT_EQ(hits[2].gameObject()->name(), "C");
}

TEST_F(PhysicsTest, OverlapSphereFindsTouchingShapesOnly) {
    Box("Touching", {2.4f, 0, 0});  // face at 1.9
    // Its nearest face is at 2.6 - 0.05 = 2.55, outside the radius of 2.
    Box("Apart", {2.6f, 0, 0.0f}, glm::vec3(0.1f));
    Ball("Trigger", {0, 1.5f, 0}, 0.6f, true);
    // This box does reach into the sphere, up to y = -0.5, so only the mask can keep it out of the
    // result.
    Box("OtherLayer", {0, -1, 0}).SetLayer(12);
    std::vector<std::string> names;
    for (Collider* c : Physics::OverlapSphere(glm::vec3(0.0f), 2.0f, ~(1 << 12)))
        names.push_back(c->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Touching", "Trigger"}));
}

// A fan of rays cast among gathered candidates answers exactly as rays cast into the whole
// world: the same collider at the same distance, ties to the older collider, shapes past the
// ball left alone; and still does after a move, a removal or a new collider since the gather.
TEST_F(PhysicsTest, RaysAmongGatheredCandidatesAnswerAsTheWholeWorld) {
    const glm::vec3 origin(0.2f, 0.5f, -0.1f);
    constexpr float kRange = 4.0f;
    constexpr int kObstacles = 1 << 9;
    Box("Wall", {0, 0.5f, 3}, {6, 1, 1}).SetLayer(9);
    Box("Twin", {0, 0.5f, 3}, {6, 1, 1}).SetLayer(9);  // the same faces: the older one is met
    GameObject& turned = Box("Turned", {-2.5f, 0.5f, 1}, {1, 1, 2});
    turned.SetLayer(9);
    turned.transform().SetEulerAngles({0, 35, 0});
    Ball("Post", {2, 0.5f, 1.5f}, 0.4f).SetLayer(9);
    GameObject& pillar = GameObject::Create(world, "Pillar");
    pillar.transform().SetPosition({1.5f, 0.5f, -2});
    pillar.AddComponent<CapsuleCollider>();
    pillar.SetLayer(9);
    // It stands between the origin and the wall on another layer, so a ray that ignored the mask
    // would stop here first.
    Box("Other layer", {0, 0.5f, 1.5f}).SetLayer(10);
    Box("Far", {0, 0.5f, -20}, {40, 1, 1}).SetLayer(9);

    RayCandidates candidates;
    // The gathered ball has a radius of 4 * 1.01 + 0.05 = 4.09, slightly more than the ray length,
    // so every ray of the fan ends inside it. The mask is applied here, since RaycastAmong takes
    // none.
    Physics::GatherRayCandidates(origin, kRange * 1.01f + 0.05f, kObstacles, candidates);
    // Casts 120 level rays, one every 3 degrees, both ways and compares the answers. The ASSERT
    // leaves only this lambda, so the later comparisons still run after a failure.
    const auto compare = [&](const char* when) {
        int hits = 0;
        for (int a = 0; a < 360; a += 3) {
            const float yaw = glm::radians(static_cast<float>(a));
            const glm::vec3 dir(std::sin(yaw), 0.0f, std::cos(yaw));
            RaycastHit among, world;
            const bool foundAmong = Physics::RaycastAmong(candidates, origin, dir, kRange, among);
            const bool foundWorld = Physics::Raycast(origin, dir, kRange, kObstacles, world);
            ASSERT_EQ(foundAmong, foundWorld) << when << ", ray at " << a;
            if (!foundWorld) continue;
            ++hits;
            EXPECT_EQ(among.collider, world.collider) << when << ", ray at " << a;
            // The distances must be equal to the last bit and not merely close, so both ways have
            // to come to the same arithmetic result.
            EXPECT_EQ(among.distance, world.distance) << when << ", ray at " << a;
            EXPECT_EQ(among.normal, world.normal) << when << ", ray at " << a;
        }
        // Two queries that both found nothing would agree as well, so a minimum number of real
        // hits is required.
        EXPECT_GT(hits, 20) << when;
    };
    compare("as gathered");
    RaycastHit hit;
    // Wall and Twin share the same faces, so this ray meets both at one distance and the collider
    // created first has to win.
    ASSERT_TRUE(Physics::RaycastAmong(candidates, origin, {0, 0, 1}, kRange, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Wall");

    // The candidates are not gathered again until the end of the test, so this move, the removal
    // and the new box all have to show through the old set.
    turned.transform().SetPosition({-1.5f, 0.5f, 0.5f});
    compare("after a move");
    world.DestroyImmediate(pillar);
    compare("after a removal");
    // This box did not exist when the candidates were gathered, yet rays towards -z must now find
    // it.
    Box("New", {0, 0.5f, -1.5f}).SetLayer(9);
    compare("after a new collider");
    Physics::GatherRayCandidates(origin, kRange * 1.01f + 0.05f, kObstacles, candidates);
    compare("gathered again");
}

// A quarter turn about y swaps the box's x and z, so half sizes of (1, 2, 3) become world extents
// of (3, 2, 1). The far point at x = 10 is then clamped to 1 + 3 = 4.
TEST_F(PhysicsTest, BoundsAndClosestPointFollowTheTransform) {
    GameObject& crate = Box("Crate", {1, 2, 3}, {2, 4, 6});
    crate.transform().SetEulerAngles({0, 90, 0});
    const Bounds b = crate.GetComponent<Collider>()->bounds();
    EXPECT_NEAR(glm::length(b.center - glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(b.extents - glm::vec3(3, 2, 1)), 0.0f, 1e-5f);
    const glm::vec3 p = crate.GetComponent<Collider>()->ClosestPointOnBounds({10, 2, 3});
    EXPECT_NEAR(glm::length(p - glm::vec3(4, 2, 3)), 0.0f, 1e-5f);
    // A point that is already inside the bounds comes back unchanged.
    EXPECT_EQ(crate.GetComponent<Collider>()->ClosestPointOnBounds({1, 2, 3}), glm::vec3(1, 2, 3));
}

// Layers run from 0 to 31, so naming layer 32 is refused. An unknown name gives -1 from
// NameToLayer and adds no bit to GetMask.
TEST(LayerMaskTest, NamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    ASSERT_TRUE(LayerMask::SetLayerName(9, "Enemy"));
    ASSERT_TRUE(LayerMask::SetLayerName(31, "Top"));
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Beyond"));
    EXPECT_EQ(LayerMask::LayerToName(9), "Enemy");
    EXPECT_EQ(LayerMask::GetMask("Default", "Enemy", "Nowhere"), (1 << 0) | (1 << 9));
    // Layer 31 is the sign bit of the int mask, so the comparison is made unsigned.
    EXPECT_EQ(static_cast<unsigned>(LayerMask::GetMask("Top")), 1u << 31);
    EXPECT_TRUE(LayerMask(LayerMask::GetMask("Top")).Contains(31));
    // The low half 0xF9FF has bits 9 and 10 clear and bit 8 set, which is why layer 9 is out and
    // layer 8 is in.
    EXPECT_FALSE(LayerMask(static_cast<int>(0xFFC3F9FF)).Contains(9));
    EXPECT_TRUE(LayerMask(static_cast<int>(0xFFC3F9FF)).Contains(8));
}

}  // namespace
}  // namespace physics_test
