// SPDX-License-Identifier: MIT
// Cost of one physics frame of a busy board: 300 colliders (200 still obstacles and
// volumes, 100 moving trigger balls), 100 ray casts and the trigger events they cause.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace {
using namespace engine;

// Shared by the counters on all balls. The benchmark function can be called several times in one
// process, so the count has to be cleared for each measurement.
int g_events = 0;

class Counter final : public Behaviour {
public:
    void OnTriggerEnter(Collider&) override { ++g_events; }
    void OnTriggerStay(Collider&) override { ++g_events; }
    void OnTriggerExit(Collider&) override { ++g_events; }
};

// Moves the balls along their circles and casts the frame's rays, as the rules would in Update.
class Driver final : public Behaviour {
public:
    // Borrowed pointers, filled by BuildBoard; the objects belong to the world. While the list is
    // empty, Update only casts its rays.
    std::vector<Transform*> balls;
    int hits = 0;
    void Update() override {
        const float t = static_cast<float>(world().clock().time());
        for (size_t i = 0; i < balls.size(); ++i) {
            // Neighbouring balls are 0.7 radians apart and their radii run from 1.0 to 6.4. Ball 8
            // at time 0 has angle 5.6 and radius 1.9.
            const float a = t * 1.5f + static_cast<float>(i) * 0.7f;
            const float r = 1.0f + static_cast<float>(i % 7) * 0.9f;
            balls[i]->SetPosition({std::cos(a) * r, 0.5f, std::sin(a) * r});
        }
        static const glm::vec3 dirs[4] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
        RaycastHit hit;
        for (int i = 0; i < 100; ++i) {
            // Ray origins form a 10 by 10 grid from -4.5 to 4.5 at the height of the obstacles'
            // centres. Ray 37 starts at x 2.5, z -1.5 and, as 37 % 4 is 1, points along -x.
            const glm::vec3 from(static_cast<float>(i % 10) - 4.5f, 0.5f, static_cast<float>(i / 10) - 4.5f);
            if (Physics::Raycast(from, dirs[i % 4], 100.0f, static_cast<int>(0xFFC3F9FF), hit)) ++hits;
        }
    }
};

void BuildBoard(World& world, Driver& driver) {
    // 200 still colliders: a ring of walls, a grid of obstacles, some trigger pads.
    int made = 0;
    // Twenty columns of ten make exactly 200, so both loops end just as the limit is reached.
    for (int x = -10; x < 10 && made < 200; ++x) {
        for (int z = -5; z < 5 && made < 200; ++z, ++made) {
            GameObject& go = GameObject::Create(world, "Obstacle");
            go.SetTag(made % 5 == 0 ? "Boundary" : "Obstacle");
            go.transform().SetPosition({x * 1.5f + 0.3f, 0.5f, z * 1.5f + 0.3f});
            // Varied turns keep the boxes from all lining up with the axes: box 3 gets 111 % 90,
            // or 21 degrees.
            go.transform().SetEulerAngles({0, static_cast<float>((made * 37) % 90), 0});
            auto& box = go.AddComponent<BoxCollider>(glm::vec3(0.6f, 1.0f, 0.6f));
            // Every fourth box is a trigger, which gives 50 triggers and 150 solid boxes.
            box.SetIsTrigger(made % 4 == 0);
        }
    }
    for (int i = 0; i < 100; ++i) {
        GameObject& ball = GameObject::Create(world, "Bullet");
        // The balls start at height 3, above the boxes and the rays. The first Update of an
        // enabled Driver brings them down to 0.5, among the obstacles; with the Driver disabled
        // they stay up here.
        ball.transform().SetPosition(
            {static_cast<float>(i % 10) * 2.0f - 9.0f, 3.0f, static_cast<float>(i / 10) - 4.5f});
        // The balls get no Rigidbody: their movement comes from Driver setting positions.
        ball.AddComponent<SphereCollider>(0.2f).SetIsTrigger(true);
        ball.AddComponent<Counter>();
        driver.balls.push_back(&ball.transform());
    }
}

void BM_PhysicsFrame(benchmark::State& state) {
    World world;
    GameObject& root = GameObject::Create(world, "Driver");
    Driver& driver = root.AddComponent<Driver>();
    BuildBoard(world, driver);
    world.Run(10);
    // Cleared after the ten warm-up frames, so the events of the balls' first arrival on the board
    // stay out of the average.
    g_events = 0;
    for (auto _ : state) world.Step();
    state.counters["colliders"] = world.Service<PhysicsWorld>().colliderCount();
    // kAvgIterations divides the total by the timed iterations: 5,000 events over 1,000 frames are
    // reported as 5.
    state.counters["events/frame"] = benchmark::Counter(g_events, benchmark::Counter::kAvgIterations);
    state.counters["hits/frame"] = benchmark::Counter(driver.hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsFrame)->Unit(benchmark::kMicrosecond);

// The rays alone against the still board.
void BM_Raycasts100(benchmark::State& state) {
    World world;
    Driver& driver = GameObject::Create(world, "Driver").AddComponent<Driver>();
    BuildBoard(world, driver);
    // Disabled before the first frame, so the Driver neither moves the balls nor adds its own
    // rays.
    driver.SetEnabled(false);
    world.Run(60);
    RaycastHit hit;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            const glm::vec3 from(static_cast<float>(i % 10) - 4.5f, 0.5f, static_cast<float>(i / 10) - 4.5f);
            // One iteration is the whole batch of 100 rays, so the reported time is per batch.
            // Unlike the Driver's rays, these all point along +x and use every layer.
            benchmark::DoNotOptimize(Physics::Raycast(from, {1, 0, 0}, 100.0f, Physics::kAllLayers, hit));
        }
    }
}
BENCHMARK(BM_Raycasts100)->Unit(benchmark::kMicrosecond);

// Grenades falling on the floor and coming to rest among the obstacles.
void BM_FallingBodies(benchmark::State& state) {
    World world;
    Driver& driver = GameObject::Create(world, "Driver").AddComponent<Driver>();
    driver.SetEnabled(false);
    BuildBoard(world, driver);
    GameObject& floor = GameObject::Create(world, "Floor");
    // Centred at -0.5 with a height of 1, the floor has its top at 0, where the obstacles stand.
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>(glm::vec3(40, 1, 40));
    for (int i = 0; i < 10; ++i) {
        GameObject& g = GameObject::Create(world, "Grenade");
        // Starting points are 0.9 apart against a radius of 0.1, so no two grenades overlap at the
        // start.
        g.transform().SetPosition({i * 0.9f - 4.0f, 2.0f + i * 0.1f, 0.2f});
        g.AddComponent<SphereCollider>(0.1f).SetBounciness(0.3f);
        g.AddComponent<Rigidbody>().AddForce({1, 2, 0}, ForceMode::Impulse);
    }
    // There is no warm-up, so the fall itself is timed; the more iterations a run has, the more
    // the later frames weigh in the mean.
    for (auto _ : state) world.Step();
}
BENCHMARK(BM_FallingBodies)->Unit(benchmark::kMicrosecond);

}  // namespace
