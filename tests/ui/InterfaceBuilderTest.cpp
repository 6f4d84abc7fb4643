// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AppData.h"
#include "platform/log/Log.h"
#include "platform/prefs/Paths.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"
#include "ui/BaseDlg.h"
#include "ui/InterfaceBuilder.h"
#include "ui/ScreenCatalog.h"
#include "ui/UIManager.h"

namespace {

// This binary links no screen class, so every screen comes from the catalog's stand-in;
// nor the tutorial, so a tutorial stage opens nothing.
TEST(InterfaceBuilder, UnlinkedScreensGetTheirPanelAndNoTutorialOpensNothing) {
    engine::Paths::SetAssets(GAME_SOURCE_DIR "/assets");
    AppData::instance().teaching = 1;
    engine::World world;
    UIManager& ui = game::BuildInterface(world);
    ASSERT_EQ(ui.dlgRoot->childCount(), 16);
    ASSERT_EQ(ui.layerRoot->childCount(), 2);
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
    EXPECT_EQ(ui.Report().dump(), R"({"layer":null,"dialogs":[],"moveTips":false,"video":false,"buttons":[]})");
    AppData::ResetInstance();
    game::ScreenCatalog::Clear();
}

// After a thousand idle frames of a run the hint shows and its hand sweeps like a swipe.
TEST(InterfaceBuilder, MoveTipsShowTheSweepingHand) {
    engine::Paths::SetAssets(GAME_SOURCE_DIR "/assets");
    AppData::instance().teaching = 4;
    engine::World world;
    UIManager& ui = game::BuildInterface(world);
    ui.HideMoveTips();
    for (int i = 0; i < 1000; ++i) ui.MoveTips();
    ASSERT_TRUE(ui.moveTips->activeSelf());
    engine::Transform* hand = ui.moveTips->transform().Find("Hand");
    ASSERT_NE(hand, nullptr);
    const float start = hand->localPosition().x;
    world.Run(24);
    EXPECT_GT(hand->localPosition().x, start + 50.0f);
    ui.HideMoveTips();
    EXPECT_FALSE(ui.moveTips->activeSelf());
    AppData::ResetInstance();
    game::ScreenCatalog::Clear();
}

class NoticeDlg : public BaseDlg {};

// A screen missing from the scene is made from the catalog's template under its class
// name; a template without the screen on it is reported as missing.
TEST(InterfaceBuilder, ScreensAreMadeFromTheCatalogTemplates) {
    engine::World world;
    engine::Prefab notice;
    notice.name = "NoticeDlg";
    notice.active = false;
    notice.build = [](engine::GameObject& object) { object.AddComponent<NoticeDlg>().id = Enums::DlgId::NoticeDlg; };
    game::ScreenCatalog::Register("NoticeDlg", notice);
    engine::Prefab broken;  // no dialog on it: reported as missing
    broken.name = "RankDlg";
    game::ScreenCatalog::Register("RankDlg", broken);

    auto& object = engine::GameObject::Create(world, "UIManager");
    auto& ui = object.AddComponent<UIManager>();
    std::vector<std::string> errors;
    const int handle = engine::AddLogListener([&](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Error) errors.push_back(line);
    });
    BaseDlg* dlg = ui.ShowDlg("NoticeDlg");
    ASSERT_NE(dlg, nullptr);
    EXPECT_NE(dynamic_cast<NoticeDlg*>(dlg), nullptr);
    EXPECT_EQ(dlg->gameObject().name(), "NoticeDlg(Clone)");
    EXPECT_TRUE(dlg->gameObject().activeSelf());
    EXPECT_EQ(ui.ShowDlg("RankDlg"), nullptr);
    EXPECT_EQ(errors, std::vector<std::string>{"Not Find dlg:RankDlg"});
    engine::RemoveLogListener(handle);
    game::ScreenCatalog::Clear();
}

}  // namespace
