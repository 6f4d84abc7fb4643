// SPDX-License-Identifier: MIT
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "AnimFixture.h"
#include "platform/anim/AnimatedProperties.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"

namespace anim_test {
namespace {

// Checks animation data from the single curve up to the shipped files. Curves are evaluated
// directly, then JSON text goes through the AnimationLibrary, whose loaders return a list of
// problems instead of throwing. Loaded clips and controllers are looked up by name, by the tests
// or by the Animation and Animator components that play them. Load fills the shared library, whose
// entries outlast a test, while the tests that read files use a library of their own.
struct CurveCase {
    CurveInterpolation interpolation;
    float time;
    float expect;
};

class CurveTable : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveTable, Evaluates) {
    AnimationCurve curve;
    curve.interpolation = GetParam().interpolation;
    // The keys are unevenly spaced, 1 s and then 2 s apart, so a result depends on the length of
    // its own segment. The three components are equal, which is why checking x is enough.
    curve.keys = {{1.0f, glm::vec3(10.0f)}, {2.0f, glm::vec3(20.0f)}, {4.0f, glm::vec3(0.0f)}};
    EXPECT_NEAR(curve.Evaluate(GetParam().time).x, GetParam().expect, 1e-4f);
}

// Times before the first key give its value (10) and times after the last give that one's (0). At
// 3.0, halfway from 20 to 0, linear gives 10. Constant holds 10 until the next key's exact time.
// For smooth at 1.25 the middle slope is (0 - 10) / (4 - 1) = -3.333; the cubic gives 11.5625 from
// the two values plus 0.15625 from that slope, together 11.71875.
INSTANTIATE_TEST_SUITE_P(Cases, CurveTable,
                         ::testing::Values(CurveCase{CurveInterpolation::Linear, 0.0f, 10.0f},
                                           CurveCase{CurveInterpolation::Linear, 1.5f, 15.0f},
                                           CurveCase{CurveInterpolation::Linear, 3.0f, 10.0f},
                                           CurveCase{CurveInterpolation::Linear, 9.0f, 0.0f},
                                           CurveCase{CurveInterpolation::Constant, 1.99f, 10.0f},
                                           CurveCase{CurveInterpolation::Constant, 2.0f, 20.0f},
                                           // Flat at the first key, along its neighbours through the middle one.
                                           CurveCase{CurveInterpolation::Smooth, 1.25f, 11.71875f},
                                           CurveCase{CurveInterpolation::Smooth, 2.0f, 20.0f}));

// Loads JSON text into the library under a test name and returns the problems.
std::vector<std::string> Load(const char* text) {
    // No file is read: "test.json" is just the label that opens the messages. Text that is not
    // valid JSON would throw in parse, before the loader sees it.
    return AnimationLibrary::instance().LoadJson(nlohmann::json::parse(text), "test.json");
}

TEST(ClipDataTest, ReadsClipsAndControllersAndDrivesPartsAndProperties) {
    const auto errors = Load(R"({
      "clips": [{
        "name": "TestFade", "length": 1.0,
        "curves": [
          {"path": "Hand", "property": "localPosition.y", "keys": [[0, 0], [1, 4]]},
          {"property": "localEulerAngles", "interpolation": "linear", "keys": [[0, 0, 0, 0], [1, 0, 90, 0]]},
          {"property": "alpha", "keys": [[0, 0], [1, 1]]},
          {"path": "Flash", "property": "active", "interpolation": "constant", "keys": [[0, 0], [0.5, 1]]}
        ],
        "events": [{"time": 0.5, "function": "Half", "float": 2.5, "string": "mid"}]
      }],
      "controllers": [{
        "name": "TestEnemy",
        "parameters": [{"name": "Idle", "type": "bool", "default": true}],
        "layers": [{"name": "Base", "default": "AiIdle", "states": [
          {"name": "AiIdle", "clip": {"length": 2, "loop": true}},
          {"name": "AiAttack", "clip": "TestFade"}
        ]}]
      }]
    })");
    // The message is evaluated only if the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();

    World world;
    GameObject& panel = GameObject::Create(world, "Panel");
    GameObject& arm = GameObject::Create(world, "Arm", &panel.transform());
    // "Hand" sits two levels below the panel, yet the curve names it without its parent: the path
    // is matched deeper than the direct children.
    GameObject& hand = GameObject::Create(world, "Hand", &arm.transform());
    // The curve drives y alone, so this x must still be 3 after playback.
    hand.transform().SetLocalPosition({3, 0, 0});
    GameObject& flash = GameObject::Create(world, "Flash", &panel.transform());
    // Starts outside the curve's range of 0 to 1, so a setter that was not called would show.
    float alpha = -1.0f;
    AnimatedProperties::On(panel).Register("alpha", [&](float v) { alpha = v; });
    Animation& anim = panel.AddComponent<Animation>(std::initializer_list<std::string>{"TestFade"});
    AnimationEvent half;
    anim.AddEventHandler("Half", [&](const AnimationEvent& e) { half = e; });
    ASSERT_TRUE(anim.Play());
    // 45 frames are 0.75 s of the 1 s clip: y is 4 * 0.75 = 3, the angle 90 * 0.75 = 67.5 and
    // alpha 0.75. "Flash" has been on since 0.5 s, and the event at 0.5 s has passed.
    world.Run(45);
    EXPECT_NEAR(hand.transform().localPosition().y, 3.0f, 1e-3f);
    EXPECT_FLOAT_EQ(hand.transform().localPosition().x, 3.0f);
    EXPECT_NEAR(panel.transform().localEulerAngles().y, 67.5f, 1e-2f);
    EXPECT_NEAR(alpha, 0.75f, 1e-3f);
    EXPECT_TRUE(flash.activeSelf());
    EXPECT_EQ(half.stringParameter, "mid");
    EXPECT_FLOAT_EQ(half.floatParameter, 2.5f);

    // The inline clip takes its state's name; a named one comes from the library.
    Animator& enemy = GameObject::Create(world, "Enemy").AddComponent<Animator>("TestEnemy");
    // The default state is current at once, before a frame has run.
    EXPECT_EQ(enemy.GetCurrentClipName(), "AiIdle");
    enemy.Play("AiAttack");
    EXPECT_EQ(enemy.GetCurrentClipName(), "TestFade");
    EXPECT_FLOAT_EQ(enemy.GetCurrentClipLength(), 1.0f);
}

TEST(ClipDataTest, BrokenEntriesAreReportedWithTheFileAndSkipped) {
    const auto errors = Load(R"({
      "clips": [
        {"name": "TestGood", "length": 1},
        {"name": "TestBadKey", "keys": []},
        {"name": "TestBadCurve", "curves": [{"property": "localScale", "keys": [[0, 1]]}]},
        {"name": "TestBadEvent", "length": 1, "events": [{"time": 3, "function": "Late"}]}
      ],
      "controllers": [{"name": "TestBadCtrl", "layers": [{"states": [{"name": "A"}],
                       "transitions": [{"from": "A", "to": "Nowhere"}]}]}]
    })");
    // One problem for each broken entry, clips before controllers and in file order. The check is
    // fatal because the lines below index the list.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0], "test.json clip 'TestBadKey': unknown key 'keys'");
    EXPECT_EQ(errors[1], "test.json clip 'TestBadCurve': curve 'localScale': a key must be [time, x, y, z]");
    EXPECT_EQ(errors[2], "test.json clip 'TestBadEvent': event 'Late' lies outside the clip");
    EXPECT_EQ(errors[3], "test.json controller 'TestBadCtrl': transition to unknown state 'Nowhere'");
    auto& lib = AnimationLibrary::instance();
    EXPECT_NE(lib.FindClip("TestGood"), nullptr);
    EXPECT_EQ(lib.FindClip("TestBadKey"), nullptr);
    // One bad transition drops the whole controller, though its state "A" is fine; "TestGood" is
    // kept despite its broken neighbours.
    EXPECT_EQ(lib.FindController("TestBadCtrl"), nullptr);
}

// Entries of the wrong kind anywhere in a file are reported, never thrown out of the loader.
TEST(ClipDataTest, EntriesOfTheWrongKindAreReportedNotThrown) {
    // Each row has one fault at a different level of the file. 1e39 is a valid double but exceeds
    // the float range of about 3.4e38, so it passes the JSON parser and has to be caught by the
    // loader.
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"clips": [7]})", "test.json: a clip must be an object"},
        {R"({"clips": {"name": "x"}})", "test.json: 'clips' must be a list"},
        {R"([1, 2])", "test.json: an animation file must be an object"},
        {R"({"clips": [{"name": "TestE", "events": [[1]]}]})", "test.json clip 'TestE': an event must be an object"},
        {R"({"clips": [{"name": "TestL", "length": 1e39}]})", "test.json clip 'TestL': 'length' is out of range"},
        {R"({"controllers": [{"name": "C", "parameters": [3], "layers": [{"states": [{"name": "A"}]}]}]})",
         "test.json controller 'C': a parameter must be an object"},
        {R"({"controllers": [{"name": "C", "layers": [{"states": "A"}]}]})",
         "test.json controller 'C': 'states' must be a list"},
        {R"({"controllers": [{"name": "C", "layers": [{"states": [{"name": "A"}], "transitions": [["A"]]}]}]})",
         "test.json controller 'C': a transition must be an object"},
        {R"({"controllers": [{"name": "C", "layers": [5]}]})", "test.json controller 'C': a layer must be an object"},
    };
    for (const auto& c : cases) {
        // Declared outside the macro because the assignment happens inside it and the result is
        // needed afterwards.
        std::vector<std::string> errors;
        ASSERT_NO_THROW(errors = Load(c.json)) << c.json;
        ASSERT_FALSE(errors.empty()) << c.json;
        EXPECT_EQ(errors.front(), c.error) << c.json;
    }
}

TEST(ClipDataTest, AnOverDeepFileFailsWithItsNameInsteadOfOverflowing) {
    const auto file = std::filesystem::path(::testing::TempDir()) / "deep_anim.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before LoadFile opens it. With 300000 nested lists, code that recurses once per level could
    // exhaust the stack.
    std::ofstream(file) << R"({"clips": )" << std::string(300000, '[') << std::string(300000, ']') << "}";
    AnimationLibrary lib;
    const auto errors = lib.LoadFile(file);
    ASSERT_EQ(errors.size(), 1u);
    // Only the start of the message is compared, so the depth limit can change without breaking
    // the test.
    EXPECT_NE(errors[0].find("deep_anim.json: nested deeper than"), std::string::npos) << errors[0];
}

TEST(ClipDataTest, ShippedClipsLoadCleanly) {
    // A fresh library, so entries left in the shared one by other tests cannot satisfy the
    // lookups.
    AnimationLibrary lib;
    const auto errors = lib.LoadFolder(std::string(GAME_SOURCE_DIR) + "/assets/anim");
    EXPECT_TRUE(errors.empty()) << errors.front();
    for (const char* name : {"CenterIn", "CenterOut", "DoorIdle", "DoorOpen", "LockAnim"})
        EXPECT_NE(lib.FindClip(name), nullptr) << name;
    ASSERT_NE(lib.FindController("Hero"), nullptr);
    // FindState returns an index, and 0 is a valid one, hence the comparison with >= 0.
    EXPECT_GE(lib.FindController("Hero")->layers[0].FindState("Walk_end"), 0);
    EXPECT_FALSE(lib.LoadFile(std::string(GAME_SOURCE_DIR) + "/assets/anim/missing.json").empty());
}

}  // namespace
}  // namespace anim_test
