// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/epsilon.hpp>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Tween;
using engine::TweenManager;
using engine::World;

struct TweenTest : ::testing::Test {
    World world;
    GameObject& object = GameObject::Create("mover");
    engine::Transform& t = object.transform();
    std::vector<std::string> events;

    // Runs frames until `frames` have passed (60 make one second of game time).
    void Frames(int frames) { world.Run(frames); }
    std::function<void()> Record(std::string name) {
        return [this, name] { events.push_back(name + "@" + std::to_string(engine::Time::frameCount())); };
    }
};

TEST(Ease, EveryCurveStartsAndEndsExactly) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutBack); ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(engine::EvaluateEase(ease, 0.0f), 0.0f) << i;
        EXPECT_EQ(engine::EvaluateEase(ease, 1.0f), 1.0f) << i;
        EXPECT_EQ(engine::EvaluateEase(ease, -0.5f), 0.0f) << i;
        EXPECT_EQ(engine::EvaluateEase(ease, 1.5f), 1.0f) << i;
    }
    struct Mid {
        Ease ease;
        float t, expected;
    };
    const Mid mids[] = {{Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},   {Ease::OutQuad, 0.5f, 0.75f},
                        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f}, {Ease::OutCubic, 0.5f, 0.875f},
                        {Ease::InSine, 0.5f, 0.29289f}};
    for (const auto& m : mids) EXPECT_NEAR(engine::EvaluateEase(m.ease, m.t), m.expected, 1e-4f) << int(m.ease);
    EXPECT_LT(engine::EvaluateEase(Ease::InBack, 0.2f), 0.0f);  // overshoots below the start
}

TEST_F(TweenTest, MoveEndsExactlyOnItsLastFrameWithCallbacksOnce) {
    t.SetPosition({1, 2, 3});
    int updates = 0;
    Tween move = engine::MoveTo(t, {0.1f, 0.7f, -5.3f}, 1.0f)
                     .SetEase(Ease::Linear)
                     .OnStart(Record("start"))
                     .OnUpdate([&] { ++updates; })
                     .OnComplete(Record("complete"));
    EXPECT_EQ(t.position(), glm::vec3(1, 2, 3));  // nothing moves before the first step
    Frames(30);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(t.position(), glm::vec3(0.55f, 1.35f, -1.15f), 1e-4f)));
    EXPECT_TRUE(move.IsPlaying());
    Frames(29);
    EXPECT_NE(t.position(), glm::vec3(0.1f, 0.7f, -5.3f));
    Frames(1);
    EXPECT_EQ(t.position(), glm::vec3(0.1f, 0.7f, -5.3f));
    Frames(30);
    EXPECT_EQ(events, (std::vector<std::string>{"start@1", "complete@60"}));
    EXPECT_EQ(updates, 60);
    EXPECT_FALSE(move.IsActive());  // auto kill dropped it
    EXPECT_EQ(TweenManager::Of(world).activeCount(), 0);
}

TEST_F(TweenTest, EaseOfAValueTweenAppliesToNonZeroStarts) {
    // A bounce-in curve evaluated naively from 10 would start near 0.
    std::vector<float> values;
    engine::FloatTo(10.0f, 20.0f, 1.0f, [&](float v) { values.push_back(v); }).SetEase(Ease::InBounce);
    Frames(60);
    ASSERT_EQ(values.size(), 60u);
    EXPECT_NEAR(values.front(), 10.0f, 0.1f);
    EXPECT_EQ(values.back(), 20.0f);
}

TEST_F(TweenTest, KillStopsWithoutCompletingAndKillCompleteJumpsToTheEnd) {
    Tween plain = engine::LocalMoveTo(t, {10, 0, 0}, 1.0f).OnComplete(Record("plain")).OnKill(Record("plain-kill"));
    Frames(10);
    const glm::vec3 stopped = t.localPosition();
    plain.Kill();
    plain.Kill();
    Frames(60);
    EXPECT_EQ(t.localPosition(), stopped);
    EXPECT_FALSE(plain.IsActive());
    plain.Restart();  // a dead handle does nothing
    plain.Complete();
    Frames(5);
    EXPECT_EQ(t.localPosition(), stopped);

    GameObject& other = GameObject::Create("other");
    Tween jump = engine::ScaleTo(other.transform(), 3.0f, 1.0f).OnComplete(Record("jump"));
    Frames(1);
    jump.Kill(true);
    EXPECT_EQ(other.transform().localScale(), glm::vec3(3.0f));
    Frames(60);
    EXPECT_EQ(events, (std::vector<std::string>{"plain-kill@10", "jump@76"}));
}

struct LoopCase {
    LoopType type;
    int loops;
    float endX;            // where the tween ends
    float secondLoopMidX;  // halfway through the second loop
};

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    const LoopCase cases[] = {
        {LoopType::Restart, 3, 2.0f, 1.0f},
        {LoopType::Yoyo, 2, 0.0f, 1.0f},
        {LoopType::Yoyo, 3, 2.0f, 1.0f},
        {LoopType::Incremental, 2, 4.0f, 3.0f},
    };
    for (const auto& c : cases) {
        GameObject& go = GameObject::Create("loop");
        int steps = 0, completes = 0;
        engine::LocalMoveTo(go.transform(), {2, 0, 0}, 1.0f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        Frames(90);
        EXPECT_NEAR(go.transform().localPosition().x, c.secondLoopMidX, 1e-4f) << int(c.type) << "/" << c.loops;
        Frames(60 * c.loops);
        EXPECT_EQ(go.transform().localPosition().x, c.endX) << int(c.type) << "/" << c.loops;
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteUntilAskedTo) {
    int completes = 0;
    Tween spin = engine::LocalRotateTo(t, {0, 90, 0}, 0.25f, engine::RotateMode::FastBeyond360)
                     .SetRelative()
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Incremental)
                     .OnComplete([&] { ++completes; });
    Frames(60);  // four turns of 90 degrees
    EXPECT_TRUE(spin.IsPlaying());
    EXPECT_EQ(spin.CompletedLoops(), 4);
    EXPECT_NEAR(glm::dot(t.forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-4f);
    Frames(8);
    spin.Complete();
    EXPECT_EQ(completes, 1);
    EXPECT_NEAR(glm::dot(t.forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-4f);
    EXPECT_FALSE(spin.IsPlaying());
}

TEST_F(TweenTest, ScaledTweensStretchUnderTimeScaleAndRealTimeOnesDoNot) {
    GameObject& real = GameObject::Create("real");
    Tween scaled = engine::LocalMoveTo(t, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.6f);
    Tween unscaled = engine::LocalMoveTo(real.transform(), {1, 0, 0}, 1.0f).SetEase(Ease::Linear).SetRealTime();
    world.clock().SetTimeScale(0.5f);
    Frames(60);
    EXPECT_EQ(t.localPosition().x, 0.0f);  // half a second of game time: still in its delay
    EXPECT_EQ(real.transform().localPosition().x, 1.0f);
    EXPECT_TRUE(unscaled.IsComplete());
    Frames(60);
    EXPECT_NEAR(t.localPosition().x, 0.4f, 1e-4f);
    world.clock().SetTimeScale(0.0f);
    Frames(100);
    EXPECT_NEAR(t.localPosition().x, 0.4f, 1e-4f);
    EXPECT_TRUE(scaled.IsPlaying());
}

TEST_F(TweenTest, TweenDiesWithItsTargetObjectAndNoCallbackRuns) {
    int calls = 0;
    Tween move = engine::MoveTo(t, {5, 0, 0}, 1.0f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    GameObject& owner = GameObject::Create("owner");
    float value = 0.0f;
    Tween counter = engine::FloatTo(0, 1, 1.0f, [&](float v) {
                        value = v;
                        ++calls;
                    }).SetTarget(owner);
    Frames(10);
    const int before = calls;
    world.Destroy(&object);
    world.Destroy(&owner);
    Frames(1);  // destruction happens at the end of that frame
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(counter.IsActive());
    const int atDestroy = calls;
    Frames(120);
    EXPECT_EQ(calls, atDestroy);
    EXPECT_GT(atDestroy, before);
    EXPECT_EQ(TweenManager::Of(world).activeCount(), 0);
    move.Kill(true);  // safe on a dead target
}

TEST_F(TweenTest, KeptTweenCanRestartAfterCompleting) {
    int completes = 0;
    Tween pulse =
        engine::ScaleTo(t, 2.0f, 0.5f).SetAutoKill(false).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    Frames(40);
    EXPECT_TRUE(pulse.IsActive());
    EXPECT_TRUE(pulse.IsComplete());
    EXPECT_FALSE(pulse.IsPlaying());
    pulse.Restart();
    EXPECT_EQ(t.localScale(), glm::vec3(1.0f));  // back at the captured start
    Frames(15);
    EXPECT_NEAR(t.localScale().x, 1.5f, 1e-4f);
    Frames(15);
    EXPECT_EQ(t.localScale(), glm::vec3(2.0f));
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, PausedTweenHoldsAndKillByTargetStopsOnlyThatObject) {
    GameObject& other = GameObject::Create("other");
    Tween a = engine::LocalMoveTo(t, {1, 0, 0}, 1.0f);
    Tween b = engine::LocalMoveTo(other.transform(), {1, 0, 0}, 1.0f);
    Frames(6);
    a.Pause();
    const glm::vec3 held = t.localPosition();
    Frames(6);
    EXPECT_EQ(t.localPosition(), held);
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_TRUE(a.IsActive());
    a.Play();
    EXPECT_TRUE(TweenManager::Of(world).IsTweening(object));
    EXPECT_EQ(TweenManager::Of(world).Kill(other), 1);
    EXPECT_FALSE(b.IsActive());
    EXPECT_TRUE(a.IsPlaying());
}

TEST_F(TweenTest, TweensMadeInsideCallbacksStartOnTheNextStep) {
    Tween second;
    engine::LocalMoveTo(t, {1, 0, 0}, 0.5f).OnComplete([&] {
        second = engine::LocalMoveTo(t, {1, 1, 0}, 0.5f).SetEase(Ease::Linear).OnComplete(Record("second"));
    });
    Frames(30);
    EXPECT_EQ(t.localPosition(), glm::vec3(1, 0, 0));
    Frames(30);
    EXPECT_EQ(events, (std::vector<std::string>{"second@60"}));
    EXPECT_EQ(t.localPosition(), glm::vec3(1, 1, 0));
}

TEST_F(TweenTest, SequenceLaysOutAppendJoinInsertIntervalAndCallbacks) {
    GameObject& other = GameObject::Create("other");
    engine::Sequence s = engine::Sequence::Create();
    s.Append(engine::LocalMoveTo(t, {1, 0, 0}, 0.5f).OnComplete(Record("a")))
        .Join(engine::ScaleTo(other.transform(), 2.0f, 0.25f).OnComplete(Record("joined")))
        .AppendInterval(0.25f)
        .AppendCallback(Record("callback"))
        .Append(engine::LocalMoveTo(t, {1, 2, 0}, 0.5f).SetEase(Ease::Linear).OnStart(Record("b-start")))
        .Insert(0.0f, engine::FloatTo(0, 1, 0.1f, nullptr).OnComplete(Record("inserted")))
        .InsertCallback(0.1f, Record("at-0.1"))
        .OnComplete(Record("sequence"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
    Frames(60);
    EXPECT_NEAR(t.localPosition().y, 1.0f, 1e-4f);  // halfway through the second move
    Frames(30);
    EXPECT_EQ(t.localPosition(), glm::vec3(1, 2, 0));
    EXPECT_EQ(other.transform().localScale(), glm::vec3(2.0f));
    EXPECT_EQ(events, (std::vector<std::string>{"inserted@6", "at-0.1@6", "joined@15", "a@30", "callback@45",
                                                "b-start@45", "sequence@75"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceLoopsRestartTheirTweensAndKillTakesThemAlong) {
    int callbacks = 0;
    engine::Sequence s = engine::Sequence::Create();
    s.Append(engine::LocalMoveTo(t, {1, 0, 0}, 0.5f))
        .AppendCallback([&] { ++callbacks; })
        .SetLoops(3, LoopType::Restart);
    Frames(45);
    EXPECT_NEAR(t.localPosition().x, 0.75f, 1e-4f);  // OutQuad at half of the second loop
    Frames(45);
    EXPECT_EQ(t.localPosition().x, 1.0f);
    EXPECT_EQ(callbacks, 3);

    engine::Sequence yoyo = engine::Sequence::Create();
    Tween inner = engine::ScaleTo(t, 3.0f, 0.5f);
    int crossings = 0;
    yoyo.Append(inner).InsertCallback(0.25f, [&] { ++crossings; }).SetLoops(2, LoopType::Yoyo);
    Frames(60);
    EXPECT_EQ(t.localScale(), glm::vec3(1.0f));
    EXPECT_EQ(crossings, 2);  // once on the way out, once on the way back
    EXPECT_FALSE(yoyo.IsActive());

    engine::Sequence killed = engine::Sequence::Create();
    Tween child = engine::LocalMoveTo(t, {0, 0, 0}, 1.0f);
    killed.Append(child);
    Frames(6);
    killed.Kill();
    EXPECT_FALSE(child.IsActive());
    const glm::vec3 stopped = t.localPosition();
    Frames(30);
    EXPECT_EQ(t.localPosition(), stopped);
}

TEST_F(TweenTest, LookAtTurnsForwardTowardsThePoint) {
    t.SetPosition({1, 0, 1});
    engine::LookAtTween(t, {1, 5, 6}, 0.3f);
    GameObject& flat = GameObject::Create("flat");
    engine::LookAtTween(flat.transform(), {-3, 4, 0}, 0.3f, engine::AxisConstraint::Y);
    Frames(18);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(t.forward(), glm::normalize(glm::vec3(0, 5, 5)), 1e-4f)));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(flat.transform().forward(), glm::vec3(-1, 0, 0), 1e-4f)));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(flat.transform().up(), glm::vec3(0, 1, 0), 1e-4f)));
}

TEST_F(TweenTest, QuaternionRotationTakesTheShortWay) {
    const glm::quat end = engine::Transform::EulerToQuat({0, -90, 0});
    engine::LocalRotateQuaternionTo(t, end, 0.5f).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(glm::dot(t.forward(), glm::normalize(glm::vec3(-1, 0, 1))), 1.0f, 1e-4f);  // via -45, not +135
    Frames(15);
    EXPECT_NEAR(glm::dot(t.localRotation(), end), 1.0f, 1e-6f);
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndReturnsHome) {
    auto path = [&](std::uint64_t seed) {
        engine::Random::InitState(seed);
        GameObject& go = GameObject::Create("cam");
        go.transform().SetLocalPosition({0, 1, -10});
        engine::ShakePosition(go.transform(), 0.5f, {0.2f, 0.2f, 0.0f}, 10);
        std::vector<glm::vec3> points;
        for (int i = 0; i < 30; ++i) {
            Frames(1);
            points.push_back(go.transform().localPosition());
        }
        return points;
    };
    const auto first = path(7);
    bool moved = false;
    for (const auto& p : first) {
        EXPECT_LE(std::abs(p.x), 0.2f + 1e-5f);
        EXPECT_LE(std::abs(p.y - 1.0f), 0.2f + 1e-5f);
        EXPECT_EQ(p.z, -10.0f);
        moved = moved || p != glm::vec3(0, 1, -10);
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(first.back(), glm::vec3(0, 1, -10));
    EXPECT_EQ(path(7), first);  // the game's seeded generator decides the moves
}

// A widget as the interface layer will make them: a component offering its colour and fill.
struct FakeImage : engine::Behaviour, engine::ColorTarget, engine::FillTarget {
    glm::vec4 color{1, 1, 1, 1};
    float fill = 0.0f;
    glm::vec4 GetTweenColor() const override { return color; }
    void SetTweenColor(const glm::vec4& c) override { color = c; }
    float GetTweenFill() const override { return fill; }
    void SetTweenFill(float f) override { fill = f; }
};

struct FakeGroup : engine::AlphaTarget {
    float alpha = 1.0f;
    float GetTweenAlpha() const override { return alpha; }
    void SetTweenAlpha(float a) override { alpha = a; }
};

TEST_F(TweenTest, WidgetFadeColourAndFillTweensDieWithTheWidget) {
    FakeImage& image = GameObject::Create("image").AddComponent<FakeImage>();
    FakeGroup group;
    engine::FadeTo(static_cast<engine::ColorTarget&>(image), 0.0f, 0.5f);
    engine::FillTo(image, 1.0f, 0.5f);
    engine::FadeTo(group, 0.25f, 0.5f);
    Frames(30);
    EXPECT_EQ(image.color, glm::vec4(1, 1, 1, 0));
    EXPECT_EQ(image.fill, 1.0f);
    EXPECT_EQ(group.alpha, 0.25f);

    Tween colour = engine::ColorTo(image, {1, 0, 0, 1}, 1.0f);
    Tween fill = engine::FillTo(image, 0.0f, 1.0f);
    Frames(6);
    world.Destroy(&image.gameObject());
    Frames(1);
    EXPECT_FALSE(colour.IsActive());
    EXPECT_FALSE(fill.IsActive());
}

TEST_F(TweenTest, GenericValueTweensWorkThroughGettersAndSetters) {
    glm::vec2 v2{0, 0};
    glm::vec4 v4{1, 1, 1, 1};
    engine::ValueTo<glm::vec2>([&] { return v2; }, [&](const glm::vec2& v) { v2 = v; }, {4, -4}, 0.5f)
        .SetEase(Ease::Linear);
    engine::ValueTo<glm::vec4>([&] { return v4; }, [&](const glm::vec4& v) { v4 = v; }, {-1, 0, 0, 0}, 0.5f)
        .SetRelative();
    Frames(15);
    EXPECT_EQ(v2, glm::vec2(2, -2));
    Frames(15);
    EXPECT_EQ(v2, glm::vec2(4, -4));
    EXPECT_EQ(v4, glm::vec4(0, 1, 1, 1));
}

}  // namespace
