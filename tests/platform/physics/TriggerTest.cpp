// SPDX-License-Identifier: MIT
#include <functional>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// A trigger ball that slides along +x through a wall, 0.1 per frame.
class TriggerPassTest : public PhysicsTest {
protected:
    // Only the bullet is a trigger, and one of the two is enough for events. Both objects log into
    // the same list, so the tests also pin the order of delivery.
    void SetUp() override {
        wall = &Box("Wall", {0, 0, 0});
        wall->AddComponent<TriggerLog>(&events);
        bullet = &Ball("Bullet", {-2, 0, 0}, 0.25f, true);
        log = &bullet->AddComponent<TriggerLog>(&events);
    }
    // Moves first and then steps, so each frame tests the new position. Without a bullet the
    // frames still run.
    void Fly(int frames) {
        for (int i = 0; i < frames; ++i) {
            if (bullet) bullet->transform().Translate({0.1f, 0, 0}, true);
            world.Step();
        }
    }
    GameObject* wall = nullptr;
    GameObject* bullet = nullptr;
    TriggerLog* log = nullptr;
};

TEST_F(TriggerPassTest, EnterOnceStayWhileInsideExitOnce) {
    Fly(10);  // x = -1: still apart (touching starts past -0.75)
    EXPECT_TRUE(events.empty());
    Fly(30);  // through and out at x = 2
    EXPECT_EQ(events, (std::vector<std::string>{"Wall enter:Bullet", "Bullet enter:Wall", "Wall exit:Bullet",
                                                "Bullet exit:Wall"}));
    // The shapes overlap while x is within 0.75 of the wall's centre, about 15 frames at 0.1 each.
    // The first of them is the enter, which leaves about 14 stays, and the bounds allow for
    // rounding at the edges.
    EXPECT_GE(log->stays, 12);
    EXPECT_LE(log->stays, 16);
    EXPECT_EQ(physics().contactCount(), 0);
}

// One way for the bullet to leave a contact without moving away from the wall.
struct EndCase {
    const char* name;
    std::function<void(GameObject& bullet)> end;
    bool destroys = false;  // the bullet is gone after the next frame
};

class ContactEndTable : public TriggerPassTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ContactEndTable, ExitIsSentWhenAColliderLeavesDuringContact) {
    // After 20 frames the bullet is at x = 0, in the middle of the wall, and both sides have
    // logged their enter.
    Fly(20);
    ASSERT_EQ(events.size(), 2u);
    GetParam().end(*bullet);
    world.Step();
    // The object no longer exists after that step, so the pointer is cleared and Fly stops moving
    // it.
    if (GetParam().destroys) bullet = nullptr;
    EXPECT_EQ(std::count(events.begin(), events.end(), "Wall exit:Bullet"), 1);
    // The wall must hear exactly one exit. The bullet may be switched off or gone by then, so it
    // may hear one or none, but not two.
    EXPECT_LE(std::count(events.begin(), events.end(), "Bullet exit:Wall"), 1);
    // More frames at the same place must not bring the ended contact back as a second enter.
    Fly(5);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Wall enter:Bullet"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContactEndTable,
    ::testing::Values(EndCase{"Disabled", [](GameObject& b) { b.GetComponent<Collider>()->SetEnabled(false); }},
                      EndCase{"Deactivated", [](GameObject& b) { b.SetActive(false); }},
                      EndCase{"Destroyed", [](GameObject& b) { b.world().Destroy(&b); }, true}),
    [](const auto& param) { return std::string(param.param.name); });

// The boxes overlap by half their width, but neither one is a trigger.
TEST_F(PhysicsTest, TwoSolidCollidersSendNothing) {
    Box("A", {0, 0, 0}).AddComponent<TriggerLog>(&events);
    Box("B", {0.5f, 0, 0}).AddComponent<TriggerLog>(&events);
    world.Run(3);
    EXPECT_TRUE(events.empty());
}

// The trigger sits on a child of the object with the body. Both hear of the hero, first the
// collider's own object and then the body's, while the hero hears once and is given the child's
// collider. The spheres touch because 0.3 + 0.2 is more than 0.4.
TEST_F(PhysicsTest, ChildTriggerReportsToItsBodyObjectToo) {
    GameObject& grenade = GameObject::Create(world, "Grenade");
    grenade.AddComponent<Rigidbody>().SetIsKinematic(true);
    grenade.AddComponent<TriggerLog>(&events);
    GameObject& volume = GameObject::Create(world, "Volume", &grenade.transform());
    volume.AddComponent<SphereCollider>(0.3f).SetIsTrigger(true);
    volume.AddComponent<TriggerLog>(&events);
    GameObject& hero = Ball("Hero", {0.4f, 0, 0}, 0.2f, true);
    hero.AddComponent<TriggerLog>(&events);
    world.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"Volume enter:Hero", "Grenade enter:Hero", "Hero enter:Volume"}));
}

// The bullet deactivates itself while its enter is being delivered. The wall must get one exit to
// match its one enter, and the two frames that follow must add nothing.
TEST_F(PhysicsTest, HandlerThatSwitchesItselfOffGetsOneExit) {
    struct Pop final : Behaviour {
        void OnTriggerEnter(Collider&) override { gameObject().SetActive(false); }
    };
    Box("Wall", {0, 0, 0}).AddComponent<TriggerLog>(&events);
    GameObject& bullet = Ball("Bullet", {0, 0, 0}, 0.2f, true);
    bullet.AddComponent<Pop>();
    world.Run(3);
    EXPECT_EQ(events, (std::vector<std::string>{"Wall enter:Bullet", "Wall exit:Bullet"}));
}

// Colliders switched on reuse what switched-off ones leave behind: a reused collision
// object must take the new collider's size, or the broad phase never pairs it.
TEST_F(PhysicsTest, ACollidersSizeHoldsAfterAnotherWasSwitchedOff) {
    GameObject& small = Box("Small", {0, 0, 0}, glm::vec3(0.2f), true);
    world.Step();
    small.GetComponent<Collider>()->SetEnabled(false);
    GameObject& big = Ball("Big", {0, 0, 0}, 1.0f, true);
    big.AddComponent<TriggerLog>(&events);
    // The probe begins at 1.1 - 0.2 = 0.9, inside the big ball's radius of 1. Bounds left over
    // from the small box would reach only 0.1 and miss it.
    Ball("Probe", {1.1f, 0, 0}, 0.2f, true);
    world.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"Big enter:Probe"}));
    // Back at its own half size of 0.1, the small box meets the big ball but stays well short of
    // the probe at 0.9.
    small.GetComponent<Collider>()->SetEnabled(true);
    small.AddComponent<TriggerLog>(&events);
    world.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"Big enter:Probe", "Small enter:Big", "Big enter:Small"}))
        << "the small box is back at its own size: it meets the big ball, not the probe";
}

// A handler that ends another contact delivers those exits from inside its own delivery;
// the behaviours after it on the same object still hear their event.
TEST_F(PhysicsTest, ExitsDeliveredInsideAHandlerLeaveTheRestOfItsDelivery) {
    // Switches another object's collider off from inside an enter, which ends that object's
    // contacts while this delivery is still under way.
    struct SwitchOff final : Behaviour {
        GameObject* target = nullptr;
        void OnTriggerEnter(Collider&) override { target->GetComponent<Collider>()->SetEnabled(false); }
    };
    GameObject& pad = Ball("Pad", {5, 0, 0}, 0.3f, true);
    pad.AddComponent<TriggerLog>(&events);
    GameObject& crate = Box("Crate", {5, 0, 0});
    crate.AddComponent<TriggerLog>(&events);
    // A second log on the same object, so each exit sent to the crate is written down twice.
    crate.AddComponent<TriggerLog>(&events);
    world.Step();
    // Drops the enters of Pad and Crate, so that only what the bullet sets off is compared.
    events.clear();
    GameObject& bullet = Ball("Bullet", {0, 0, 0}, 0.2f, true);
    // SwitchOff is added before the bullet's log and hears the wall first. The exits of Pad and
    // Crate therefore come before "Bullet enter:Wall", which must still arrive.
    bullet.AddComponent<SwitchOff>().target = &crate;
    bullet.AddComponent<TriggerLog>(&events);
    Box("Wall", {0, 0, 0});
    world.Step();
    EXPECT_EQ(events,
              (std::vector<std::string>{"Pad exit:Crate", "Crate exit:Pad", "Crate exit:Pad", "Bullet enter:Wall"}));
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

enum class Shape { Box, Sphere, UprightCapsule, LyingCapsule };

struct Placed {
    Shape shape;
    glm::vec3 position;
    // Degrees about the vertical axis.
    float yaw = 0.0f;
};

struct TouchCase {
    const char* name;
    Placed a;
    Placed b;
    bool touching;
};

class TouchTable : public PhysicsTest, public ::testing::WithParamInterface<TouchCase> {
public:
    // Both shapes are triggers and log to the same list, so any entry at all shows that they
    // touched.
    void Place(const char* name, const Placed& p) {
        GameObject& go = GameObject::Create(world, name);
        go.transform().SetPosition(p.position);
        go.transform().SetEulerAngles({0, p.yaw, 0});
        Collider* c = nullptr;
        switch (p.shape) {
            case Shape::Box: c = &go.AddComponent<BoxCollider>(); break;            // 1 × 1 × 1
            case Shape::Sphere: c = &go.AddComponent<SphereCollider>(0.3f); break;  // radius 0.3
            case Shape::UprightCapsule: c = &go.AddComponent<CapsuleCollider>(0.2f, 2.0f); break;
            // The last argument picks the long axis, and 0 lays the capsule along x.
            case Shape::LyingCapsule: c = &go.AddComponent<CapsuleCollider>(0.2f, 2.0f, 0); break;
        }
        c->SetIsTrigger(true);
        go.AddComponent<TriggerLog>(&events);
    }
};

// Every pair of shapes, just touching and just apart.
TEST_P(TouchTable, TriggerContactFollowsTheShapes) {
    Place("A", GetParam().a);
    Place("B", GetParam().b);
    world.Step();
    EXPECT_EQ(!events.empty(), GetParam().touching) << (events.empty() ? "" : events.front());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TouchTable,
    ::testing::Values(
        TouchCase{"BoxBoxTouching", {Shape::Box, {0, 0, 0}}, {Shape::Box, {0.9f, 0, 0}}, true},
        TouchCase{"BoxBoxApart", {Shape::Box, {0, 0, 0}}, {Shape::Box, {1.1f, 0, 0}}, false},
        TouchCase{"TurnedBoxCornerReaches", {Shape::Box, {0, 0, 0}}, {Shape::Box, {1.15f, 0, 0}, 45}, true},
        TouchCase{"TurnedBoxCornerShort", {Shape::Box, {0, 0, 0}}, {Shape::Box, {1.25f, 0, 0}, 45}, false},
        TouchCase{"TurnedBoxesEdgeToEdgeApart", {Shape::Box, {0, 0, 0}, 45}, {Shape::Box, {1.45f, 0, 0}, 45}, false},
        TouchCase{"CapsulesCrossing", {Shape::UprightCapsule, {0, 0, 0}}, {Shape::LyingCapsule, {0, 0, 0.35f}}, true},
        TouchCase{
            "CapsulesCrossingApart", {Shape::UprightCapsule, {0, 0, 0}}, {Shape::LyingCapsule, {0, 0, 0.45f}}, false},
        TouchCase{"BoxCapsuleTouching", {Shape::Box, {0, 0, 0}}, {Shape::UprightCapsule, {0.68f, 0, 0}}, true},
        TouchCase{"BoxCapsuleApart", {Shape::Box, {0, 0, 0}}, {Shape::UprightCapsule, {0.8f, 0, 0}}, false},
        TouchCase{"SphereOnCapsuleCap", {Shape::UprightCapsule, {0, 0, 0}}, {Shape::Sphere, {0, 1.2f, 0}}, true},
        TouchCase{"SphereAboveCapsuleCap", {Shape::UprightCapsule, {0, 0, 0}}, {Shape::Sphere, {0, 1.35f, 0}}, false},
        TouchCase{"SphereByTurnedBox", {Shape::Box, {0, 0, 0}, 45}, {Shape::Sphere, {0.95f, 0, 0}}, true},
        TouchCase{"SphereBesideTurnedBox", {Shape::Box, {0, 0, 0}, 45}, {Shape::Sphere, {1.05f, 0, 0}}, false}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace physics_test
