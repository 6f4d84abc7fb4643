// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Random.h"

using namespace engine;

namespace {

// Gives an emitter that makes nothing by itself: rate 0 leaves only bursts and Emit. Equal ends of
// the lifetime range take chance out of when particles die. The world owns the object, so the
// reference is good only while the world lives.
ParticleSystem& MakeEmitter(World& world) {
    GameObject& o = GameObject::Create(world, "Sparks");
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.rateOverTime = 0;
    ps.looping = false;
    ps.duration = 2.0f;
    ps.startLifetime = {0.5f, 0.5f};
    return ps;
}

TEST(ParticleSystem, BurstsFireOnTimeAndParticlesDieAfterTheirLifetime) {
    World world;
    ParticleSystem& ps = MakeEmitter(world);
    ps.bursts = {{0.5f, 7}, {0.0f, 3}};  // out of order on purpose
    ps.Play();
    // A single frame: the burst at time 0 has to fire at once although it stands second in the
    // list.
    world.Run(1);
    EXPECT_EQ(ps.particleCount(), 3);
    world.Run(30);  // t = 0.52: the first burst has died, the second has fired
    EXPECT_EQ(ps.particleCount(), 7);
    // Frame 71, about 1.18 s: the seven born near 0.5 s reached the end of their half second at
    // about 1.0 s.
    world.Run(40);
    EXPECT_EQ(ps.particleCount(), 0);
    world.Run(60);  // past the duration: a one-shot stops
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.IsAlive());
}

TEST(ParticleSystem, RateCapAndReplaysFromTheSameSeed) {
    auto run = [](std::uint64_t seed) {
        // Seeded before the world exists, so whatever the emitter draws at any stage comes from
        // the same sequence in each run.
        Random::InitState(seed);
        World world;
        ParticleSystem& ps = MakeEmitter(world);
        ps.rateOverTime = 30;
        // Five seconds outlast the one-second run, so no particle dies and the count equals what
        // was emitted.
        ps.startLifetime = {5, 5};
        ps.Play();
        world.Run(60);
        std::vector<glm::vec3> positions;
        for (const auto& p : ps.particles()) positions.push_back(p.position);
        return positions;
    };
    const auto a = run(11);
    EXPECT_NEAR(static_cast<int>(a.size()), 30, 1) << "30 per second for one second";
    EXPECT_EQ(a, run(11));
    // Guards the equality above: positions that ignored the seed would pass it too.
    EXPECT_NE(a, run(12));

    World world;
    ParticleSystem& capped = MakeEmitter(world);
    capped.maxParticles = 5;
    // Emit works without Play and stops at the cap: 45 of the 50 are dropped.
    capped.Emit(50);
    EXPECT_EQ(capped.particleCount(), 5);
}

TEST(ParticleSystem, GradientAndSizeShowInTheBillboards) {
    World world;
    world.Service<Renderer>().SetScreenSize(540, 960);
    GameObject& cam = GameObject::Create(world, "Camera");
    cam.transform().SetPosition({0, 0, -5});
    cam.AddComponent<Camera>();
    ParticleSystem& ps = MakeEmitter(world);
    ps.startSpeed = {0, 0};
    ps.startSize = {1, 1};
    ps.startLifetime = {1, 1};
    ps.sizeOverLifetime = {1.0f, 0.0f};
    // Halfway between opaque red and clear blue is (0.5, 0, 0.5, 0.5), so red, blue and alpha come
    // out near 128 of 255.
    ps.colorOverLifetime.keys = {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 0}}};
    ps.Emit(1);
    world.Run(30);  // half its life: purple, half size
    const RenderFrame& f = world.Service<Renderer>().BuildFrame();
    // One particle is one quad of four corners, and nothing else in this world draws.
    ASSERT_EQ(f.vertices.size(), 4u);
    const glm::u8vec4 c = f.vertices[0].color;
    EXPECT_NEAR(c.r, 128, 3);
    EXPECT_NEAR(c.b, 128, 3);
    EXPECT_NEAR(c.a, 128, 3);
    // Corners 0 and 1 share an edge, so their distance is the side of the square: start size 1
    // times 0.5 at half life.
    EXPECT_NEAR(glm::distance(f.vertices[0].position, f.vertices[1].position), 0.5f, 0.02f);
    // Billboards face the camera: their corners share the camera-space depth.
    EXPECT_NEAR(f.vertices[0].position.z, f.vertices[2].position.z, 1e-5f);
}

TEST(ColorGradient, EvaluatesBetweenAndBeyondKeys) {
    ColorGradient g;
    g.keys = {{0.2f, {0, 0, 0, 1}}, {0.6f, {1, 1, 1, 1}}};
    struct Case {
        float t;
        float expected;
    };
    // 0.4 lies halfway between the keys at 0.2 and 0.6, hence 0.5; times before the first key or
    // after the last hold that key's colour.
    for (const Case c : {Case{-1, 0}, Case{0.2f, 0}, Case{0.4f, 0.5f}, Case{0.6f, 1}, Case{2, 1}})
        EXPECT_NEAR(g.Evaluate(c.t).r, c.expected, 1e-5f) << c.t;
}

TEST(TrailRenderer, PointsAgeOutAndClearDropsThemAtOnce) {
    World world;
    GameObject& o = GameObject::Create(world, "Blade");
    auto& trail = o.AddComponent<TrailRenderer>();
    trail.time = 0.25f;
    trail.minVertexDistance = 0.1f;
    // Steps of 0.5 are well over minVertexDistance, so each frame's move is far enough to lay a
    // point.
    for (int i = 0; i < 10; ++i) {
        o.transform().SetPosition({static_cast<float>(i) * 0.5f, 0, 0});
        world.Step();
    }
    const int count = trail.positionCount();
    EXPECT_GE(count, 14 - 10);  // a quarter second at 60 frames a second, one point a frame
    EXPECT_LE(count, 16);
    // Points run from oldest to newest, so the last is where the object stood in the final frame:
    // 9 * 0.5.
    EXPECT_FLOAT_EQ(trail.GetPosition(count - 1).x, 4.5f);
    world.Step();  // standing still drops no point
    EXPECT_LE(trail.positionCount(), count);
    trail.Clear();
    EXPECT_EQ(trail.positionCount(), 0);
    // Back from a pool somewhere else: no streak from the old place.
    o.transform().SetPosition({100, 0, 0});
    world.Step();
    // Switching the object off and on, as a pool does, must empty the trail by itself, without a
    // call to Clear.
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_EQ(trail.positionCount(), 0);
    trail.emitting = false;
    world.Run(3);
    EXPECT_EQ(trail.positionCount(), 0);
}

}  // namespace

namespace {

TEST(TextLabel, CentredOnItsObjectAndOnTopWhenAsked) {
    World world;
    world.Service<Renderer>().SetScreenSize(540, 960);
    GameObject& cam = GameObject::Create(world, "Camera");
    cam.transform().SetPosition({0, 0, -5});
    cam.AddComponent<Camera>();
    GameObject& wall = GameObject::Create(world, "Wall");
    wall.AddComponent<MeshRenderer>(Mesh::Primitive(PrimitiveType::Box), Material::Transparent({1, 1, 1, 0.5f}));
    // The wall is 3 units from the camera and the label 5; both are see-through, so they are drawn
    // from far to near and the label comes first.
    wall.transform().SetPosition({0, 0, -2});  // nearer than the label: drawn after it unless the label is on top
    GameObject& o = GameObject::Create(world, "Label");
    o.transform().SetPosition({3, 1, 0});
    auto& label = o.AddComponent<TextLabel>();
    label.text = "Hi 你好";
    label.characterSize = 0.01f;

    const RenderFrame& f = world.Service<Renderer>().BuildFrame();
    ASSERT_EQ(f.batches.size(), 2u);
    const DrawBatch3D& text = f.batches[0];
    EXPECT_TRUE(text.depthTest);
    // Each glyph is a quad of two triangles, so six indices.
    ASSERT_EQ(text.indexCount, 4u * 6u);  // four glyphs, the space has none
    // Starts inside out, so the first vertex sets both corners of the box.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (std::uint32_t i = 0; i < text.indexCount; ++i) {
        const glm::vec3 p = f.vertices[f.indices[text.firstIndex + i]].position;
        lo = glm::min(lo, p), hi = glm::max(hi, p);
    }
    EXPECT_NEAR((lo.x + hi.x) / 2, 3.0f, 0.05f);
    EXPECT_NEAR((lo.y + hi.y) / 2, 1.0f, 0.1f);
    // Inked width: the advance width less the side bearings at both ends.
    EXPECT_NEAR(hi.x - lo.x, Font::Get(label.fontSize)->MeasureWidth(label.text) * 0.01f, 0.1f);
    EXPECT_EQ(text.texture, &Font::Get(label.fontSize)->atlas());

    // The label moves from the first batch to the last and drops the depth test, so the nearer
    // wall can neither cover nor hide it.
    label.alwaysOnTop = true;
    const RenderFrame& top = world.Service<Renderer>().BuildFrame();
    ASSERT_EQ(top.batches.size(), 2u);
    EXPECT_FALSE(top.batches[1].depthTest) << "drawn last, without the depth test";
    EXPECT_EQ(top.batches[1].texture, &Font::Get(label.fontSize)->atlas());
}

}  // namespace
