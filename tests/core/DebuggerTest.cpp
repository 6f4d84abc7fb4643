// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Debugger.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"

namespace {

// Listens on the engine's log to check that each Debugger call arrives once, in call order and at
// its own level, with LogAtFrame putting the frame number in brackets before the text.
TEST(Debugger, StampsTheFrameAndForwardsEachLevel) {
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    const int id = engine::AddLogListener([&](engine::LogLevel l, const std::string& s) { lines.push_back({l, s}); });
    engine::World world;
    // Three frames run first, which is why the stamp reads [3].
    world.Run(3);
    Debugger::LogAtFrame("hit");
    Debugger::Log("a");
    Debugger::LogWarning("b");
    Debugger::LogError("c");
    engine::RemoveLogListener(id);
    using L = engine::LogLevel;
    EXPECT_EQ(lines, (std::vector<std::pair<L, std::string>>{
                         {L::Info, "[3]hit"}, {L::Info, "a"}, {L::Warning, "b"}, {L::Error, "c"}}));
}

}  // namespace
