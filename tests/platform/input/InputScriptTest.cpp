// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/log/Log.h"

namespace {

using engine::InputScript;
using engine::InputScriptEvent;
using engine::InputSystem;
using engine::KeyCode;
using engine::TouchPhase;

// Checks the text format for timed input, from parsing and error messages to playback in a running
// world. Each line holds a frame number, an event and its arguments; Parse turns the text into
// events in frame order and a list of errors. Play hands the script to InputSystem, which carries
// out its events as the world reaches their frames. The playback tests step to a given frame, then
// read the touches and keys, and collect logged errors through a listener.
TEST(InputScriptParse, ReadsEveryEventKindAndKeepsFrameOrder) {
    const InputScript script = InputScript::Parse(
        "# warm-up\n"
        "\n"
        "30 swipe left   # first move\n"
        "12 tap StartBtn\n"
        "40 touch 100 200.5\n"
        "41 move 120 210\n"
        "42 release\n"
        "50 key F3\n"
        "51 key esc\n");
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(script.errors.empty()) << script.errors.front();
    ASSERT_EQ(script.events.size(), 7u);
    // The tap of frame 12 comes first although the swipe of frame 30 is written above it.
    EXPECT_EQ(script.events[0].kind, InputScriptEvent::Kind::Tap);
    EXPECT_EQ(script.events[0].name, "StartBtn");
    // The line number is the one in the text, with the comment and the blank line counted, and
    // sorting does not change it.
    EXPECT_EQ(script.events[0].line, 4);
    EXPECT_EQ(script.events[1].kind, InputScriptEvent::Kind::Swipe);
    EXPECT_EQ(script.events[1].direction, engine::SwipeDirection::Left);
    EXPECT_EQ(script.events[2].position, glm::vec2(100, 200.5f));
    EXPECT_EQ(script.events[3].kind, InputScriptEvent::Kind::Move);
    EXPECT_EQ(script.events[4].kind, InputScriptEvent::Kind::Release);
    EXPECT_EQ(script.events[5].key, KeyCode::F3);
    // The short name "esc" stands for the same key as "Escape".
    EXPECT_EQ(script.events[6].key, KeyCode::Escape);
}

struct BadLine {
    const char* line;
    const char* message;
};

class InputScriptBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptBadLine, IsReportedWithItsLineNumberAndSkipped) {
    // The bad line is the third, between two good ones. The comment line makes its number differ
    // from a count of events.
    const std::string text = std::string("1 swipe up\n# note\n") + GetParam().line + "\n4 swipe down\n";
    const InputScript script = InputScript::Parse(text, "run.txt");
    ASSERT_EQ(script.errors.size(), 1u);
    // rfind with start 0 can match only at the beginning, so this tests for a prefix.
    EXPECT_EQ(script.errors[0].rfind("run.txt:3: ", 0), 0u) << script.errors[0];
    EXPECT_NE(script.errors[0].find(GetParam().message), std::string::npos) << script.errors[0];
    // Both good lines survive, so parsing goes on after the bad one.
    EXPECT_EQ(script.events.size(), 2u);
}

// Some arguments would pass a loose number parser: "12x" starts with digits and "nan" is a
// floating-point value, yet both must be refused.
INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptBadLine,
    ::testing::Values(BadLine{"swipe up", "bad frame number"}, BadLine{"-3 swipe up", "bad frame number"},
                      BadLine{"12x tap A", "bad frame number"}, BadLine{"5 swipe sideways", "unknown swipe direction"},
                      BadLine{"5 swipe", "needs one direction"}, BadLine{"5 tap", "needs one object name"},
                      BadLine{"5 touch 10", "needs X and Y"}, BadLine{"5 move 10 nan", "bad position"},
                      BadLine{"5 release now", "takes no arguments"}, BadLine{"5 key Hyper", "unknown key"},
                      BadLine{"5 jump", "unknown event"}, BadLine{"5", "expected"}));

TEST(InputScriptLoad, MissingFileIsOneErrorAndNoEvents) {
    const InputScript script = InputScript::Load("/nonexistent/input.txt");
    EXPECT_TRUE(script.events.empty());
    ASSERT_EQ(script.errors.size(), 1u);
}

class InputScriptPlayTest : public ::testing::Test {
protected:
    engine::World world;
    InputSystem& input = world.Service<InputSystem>();
    std::vector<std::string> errors;
    // Declared after errors, which it writes to, so the list exists before the first message can
    // arrive.
    int listener = engine::AddLogListener([this](engine::LogLevel level, const std::string& text) {
        if (level == engine::LogLevel::Error) errors.push_back(text);
    });
    // The listener captures this, so it has to be removed before the members are destroyed.
    ~InputScriptPlayTest() override { engine::RemoveLogListener(listener); }

    // Steps until the frame counter reaches the number, and does nothing when it is already there.
    // It cannot go back, so a test must ask for rising frames.
    void StepTo(long long frame) {
        while (world.clock().frameCount() < frame) world.Step();
    }
};

TEST_F(InputScriptPlayTest, TouchMoveReleaseAndKeysHappenInTheirFrames) {
    // The key line is written last but belongs to frame 4, between the touch and the move.
    input.Play(InputScript::Parse("3 touch 100 200\n5 move 130 190\n7 release\n4 key F3\n"));
    StepTo(2);
    EXPECT_EQ(input.touchCount(), 0);
    StepTo(3);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(100, 200));
    StepTo(4);
    // No touch line falls on frame 4, so the finger stays down without moving.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::F3));
    StepTo(5);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // (130, 190) less (100, 200) gives (30, -10); the script's y values are used without a flip.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(30, -10));
    // A key line is a short press: down in frame 4 and already released in frame 5, with no
    // release line.
    EXPECT_FALSE(input.GetKey(KeyCode::F3));
    StepTo(7);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    StepTo(8);
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_TRUE(input.idle());
}

// Lines of one frame run in their written order, also among many scheduled ones.
TEST_F(InputScriptPlayTest, LinesOfOneFrameRunInTheirOrder) {
    std::string text = "9 key F3\n";
    for (int x = 10; x <= 100; x += 10) text += "4 move " + std::to_string(x) + " 50\n";
    // Twelve lines share frame 4, and the line of frame 9 forces a sort. If equal frames could
    // change places, the release might come before the last move and leave the finger elsewhere.
    input.Play(InputScript::Parse("4 touch 0 50\n" + text + "4 release\n6 touch 7 7\n"));
    StepTo(4);
    ASSERT_EQ(input.touchCount(), 1);
    // The ten moves change the position within the starting frame but not its phase, and the
    // release waits until frame 5.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(100, 50)) << "the last move of the frame";
    StepTo(5);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(100, 50)) << "a release lifts the finger where it is";
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(0.0f));
    StepTo(6);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(7, 7));
}

// A bot waits for idle before it swipes: a script line far ahead must not hold it back,
// while a line due next frame and a swipe under way must.
TEST_F(InputScriptPlayTest, IdleIgnoresEventsScheduledFurtherAhead) {
    input.Play(InputScript::Parse("500 key F3\n"));
    StepTo(2);
    EXPECT_TRUE(input.idle());
    input.Swipe(engine::SwipeDirection::Up);
    EXPECT_FALSE(input.idle()) << "a swipe under way";
    // Far enough for the swipe to finish, while the script's line is still 480 frames away.
    StepTo(20);
    EXPECT_TRUE(input.idle());
    // Frames 498 and 499 bracket the rule: an event two frames ahead is ignored, one frame ahead
    // counts.
    StepTo(498);
    EXPECT_TRUE(input.idle());
    StepTo(499);
    EXPECT_FALSE(input.idle()) << "the script's line is due next frame";
}

TEST_F(InputScriptPlayTest, TapPressesAtTheResolvedButtonAndReportsUnknownNames) {
    // Turns an object name into a screen position; an empty result means that there is nothing to
    // tap.
    input.SetTapResolver([](std::string_view name) -> std::optional<glm::vec2> {
        if (name == "PlayBtn") return glm::vec2(360, 640);
        return std::nullopt;
    });
    input.Play(InputScript::Parse("2 tap PlayBtn\n4 tap Missing\n"));
    StepTo(2);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(360, 640));
    // The tap lifts its finger by itself one frame after the press.
    StepTo(3);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    StepTo(5);
    EXPECT_EQ(input.touchCount(), 0);
    ASSERT_EQ(errors.size(), 1u);
    // The number is the script line, not frame 4 in which the tap was due.
    EXPECT_NE(errors[0].find("line 2"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Missing"), std::string::npos) << errors[0];
}

TEST_F(InputScriptPlayTest, LoadScriptPlaysGoodLinesAndFailsOnBadOnes) {
    const auto file = std::filesystem::temp_directory_path() / "input_script_test.txt";
    std::ofstream(file) << "1 key Escape\nbogus\n";
    // The result is false because of the second line, but the first one is still scheduled, as the
    // end of the test shows.
    EXPECT_FALSE(input.LoadScript(file));
    std::filesystem::remove(file);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(":2: "), std::string::npos) << errors[0];
    // The first step reaches frame 1, where the good line is due.
    world.Step();
    EXPECT_TRUE(input.backPressed());
}

}  // namespace
