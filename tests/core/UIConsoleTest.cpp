// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "core/UIConsole.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace {

TEST(UIConsole, WidgetMirrorsTheBufferAndIsOnlyWrittenWhenItDiffers) {
    // The buffer is static, so it is emptied before and after to keep this text apart from that of
    // other tests.
    UIConsole::M_allInfor.clear();
    engine::World world;
    UIConsole& console = engine::GameObject::Create("Console").AddComponent<UIConsole>();
    world.Step();  // no widget yet: nothing happens
    std::string text = "old";
    int writes = 0;
    console.SetTextWidget([&] { return text; },
                          [&](const std::string& t) {
                              text = t;
                              ++writes;
                          });
    UIConsole::Log("first");
    UIConsole::Log("second");
    world.Run(3);
    EXPECT_EQ(text, "first\nsecond\n");
    // Two logs and three frames, but one write: after it the getter returns the buffer's own text,
    // so nothing differs any more.
    EXPECT_EQ(writes, 1);
    UIConsole::M_allInfor.clear();
}

}  // namespace
