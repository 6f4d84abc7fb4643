// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/input/InputSystem.h"
#include "platform/prefs/Paths.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SandboxCanvas.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace {

// Drives the sandbox canvas from input to result in one world: a script taps the button and the
// toggle, then a hand-made drag moves the scroll view. The controls are looked up by path under
// the canvas root, and the test stops early if one is missing, since later steps dereference them.
// Each check reads widget state after the world has run, so input must be queued first. The last
// checks look at the canvas draw list and the default atlas.
TEST(SandboxCanvas, ButtonCountsScriptedTapsToggleFlipsAndViewScrolls) {
    engine::Paths::SetAssets(GAME_SOURCE_DIR "/assets");
    engine::World world;
    auto& input = world.Service<engine::InputSystem>();
    engine::Canvas& canvas = engine::BuildSandboxCanvas(world);
    engine::GameObject* root = engine::GameObject::Find("SandboxCanvas");
    ASSERT_NE(root, nullptr);
    engine::Transform* count = root->transform().Find("SafeArea/Controls/CountBtn");
    engine::Transform* toggleObject = root->transform().Find("SafeArea/Controls/SoundToggle");
    engine::Transform* view = root->transform().Find("SafeArea/Controls/ScrollView");
    auto* toggle = toggleObject ? toggleObject->GetComponent<engine::Toggle>() : nullptr;
    auto* scroll = view ? view->GetComponent<engine::ScrollRect>() : nullptr;
    ASSERT_TRUE(count && toggle && scroll);
    // The starting state is kept so the check holds whichever way the toggle begins.
    const bool wasOn = toggle->isOn();

    // The last entry is at 11, so a run of 14 goes past it.
    input.Play(engine::InputScript::Parse("2 tap CountBtn\n5 tap CountBtn\n8 tap CountBtn\n11 tap SoundToggle\n"));
    world.Run(14);
    EXPECT_EQ(count->Find("Text")->GetComponent<engine::Text>()->text(), "按下 3 次");
    EXPECT_NE(toggle->isOn(), wasOn);

    // Drag the cards to the left across the view.
    const auto box = scroll->GetComponent<engine::RectTransform>()->canvasRect();
    const glm::vec2 from = canvas.CanvasToScreen({box.x + box.w * 0.8f, box.y + box.h * 0.5f});
    input.PointerDown(0, from);
    // Offsets are taken from the press point, not added up: 40, 80, up to 200 to the left.
    // Stepping before each move lets a frame pass between positions.
    for (int i = 1; i <= 5; ++i) {
        world.Step();
        input.PointerMove(0, from - glm::vec2(40.0f * static_cast<float>(i), 0));
    }
    input.PointerUp(0);
    world.Run(2);
    EXPECT_GT(scroll->horizontalNormalizedPosition(), 0.05f);

    // Everything drew with sprites from the atlas, and texts drew glyphs.
    EXPECT_GT(canvas.drawList().quadCount(), 100u);
    EXPECT_NE(engine::SpriteAtlas::Default().Find("panel"), nullptr);
}

}  // namespace
