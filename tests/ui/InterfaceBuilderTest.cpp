// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "platform/prefs/Paths.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"
#include "ui/InterfaceBuilder.h"
#include "ui/ScreenCatalog.h"
#include "ui/UIManager.h"

namespace {

// This binary links no screen class, so every screen comes from the catalogue's stand-in.
TEST(InterfaceBuilder, UnlinkedScreensGetTheirPanelAndTheHandOffStillOpensTheRunDialog) {
    engine::Paths::SetAssets(GAME_SOURCE_DIR "/assets");
    UIManager::SetTeachingStage([] { return 1; });
    engine::World world;
    UIManager& ui = game::BuildInterface(world);
    ASSERT_EQ(ui.dlgRoot->childCount(), 16);
    ASSERT_EQ(ui.layerRoot->childCount(), 3);
    for (engine::Transform* root : {ui.dlgRoot, ui.layerRoot}) {
        for (int i = 0; i < root->childCount(); ++i) {
            engine::GameObject& screen = root->GetChild(i)->gameObject();
            EXPECT_TRUE(game::ScreenCatalog::IsPlaceholder(screen.name())) << screen.name();
            const auto* title = screen.GetComponentInChildren<engine::Text>(true);
            ASSERT_NE(title, nullptr) << screen.name();
            EXPECT_EQ(title->text(), screen.name());
        }
    }
    world.Run(4);
    EXPECT_EQ(ui.Report().dump(), R"({"layer":null,"dialogs":[{"name":"RunDlg","active":true}]})");
    UIManager::SetTeachingStage(nullptr);
    UIManager::SetTeaching(nullptr);
    game::ScreenCatalog::Clear();
}

}  // namespace
