// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScreenTable.h"
#include "core/AppData.h"
#include "platform/log/Log.h"
#include "platform/prefs/Paths.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "run/RunDlg.h"
#include "run/Teaching.h"
#include "screens/AddMoneyDlg.h"
#include "screens/ExitDlg.h"
#include "screens/GameLayer.h"
#include "screens/MainLayer.h"
#include "screens/NoticeDlg.h"
#include "screens/OffLineDlg.h"
#include "screens/RankDlg.h"
#include "screens/ReadyDlg.h"
#include "screens/ResultDlg.h"
#include "screens/ReviveDlg.h"
#include "screens/RewardDlg.h"
#include "screens/SignInDlg.h"
#include "screens/SkinDlg.h"
#include "screens/StopDlg.h"
#include "screens/TipDlg.h"
#include "screens/TopLevelsDlg.h"
#include "screens/UpLvDlg.h"
#include "ui/CircleWipe.h"
#include "ui/ScreenCatalog.h"
#include "ui/UIManager.h"

namespace {

// The screens shown, without what the report says about buttons and videos.
std::string Screens(const UIManager& ui) {
    // The report is held by value, so erasing keys leaves the manager alone.
    auto report = ui.Report();
    report.erase("video");
    report.erase("buttons");
    return report.dump();
}

// An empty tag that carries screen classes as a type; passing an object of it lets ShowEach deduce
// the pack.
template <class... Screens>
struct ScreenList {};

using Dialogs = ScreenList<ExitDlg, RankDlg, NoticeDlg, ResultDlg, RunDlg, SignInDlg, RewardDlg, SkinDlg, TopLevelsDlg,
                           UpLvDlg, StopDlg, TipDlg, OffLineDlg, AddMoneyDlg, ReviveDlg, ReadyDlg>;
using Layers = ScreenList<MainLayer, GameLayer>;

// Gives each test an empty world and a fresh AppData, and collects the error lines logged
// meanwhile. Tests build the screens themselves, because some need to set the tutorial stage or
// look at the scene before its first frame.
class InterfaceTest : public testing::Test {
protected:
    static void SetUpTestSuite() { engine::Paths::SetAssets(GAME_SOURCE_DIR "/assets"); }
    void SetUp() override {
        // From stage 4 on the hand-off goes to the home layer; the hand-off test overwrites this
        // for each case.
        AppData::instance().teaching = 4;
        // The listener captures the fixture, so it must be removed before the fixture goes.
        logHandle = engine::AddLogListener([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Error) errors.push_back(line);
        });
    }
    // Members are destroyed in reverse order, errors before world. A listener still registered
    // then could write to a vector already gone if the world logs while it is torn down.
    void TearDown() override {
        engine::RemoveLogListener(logHandle);
        AppData::ResetInstance();
    }

    // Shows every screen of the list by its class and checks it is that class, under its root.
    template <class... Dlgs>
    void ShowEach(UIManager& ui, ScreenList<Dlgs...>, engine::Transform* root) {
        // ASSERT returns from this lambda only, so a null screen ends its own checks and the rest
        // of the list is still visited.
        auto one = [&]<class Screen>(Screen* screen, const std::string& name) {
            ASSERT_NE(screen, nullptr) << name;
            EXPECT_EQ(screen->ClassName(), name);
            EXPECT_EQ(screen->gameObject().name(), name);
            EXPECT_EQ(screen->transform().parent(), root) << name;
            EXPECT_TRUE(screen->gameObject().activeSelf()) << name;
        };
        // The first class decides for the whole list, so a list must not be empty or mix dialogs
        // with layers. The branch not taken is discarded at compile time, and the fold shows the
        // screens in list order.
        if constexpr (std::is_base_of_v<BaseDlg, std::tuple_element_t<0, std::tuple<Dlgs...>>>) {
            (one(ui.ShowDlg<Dlgs>(), game::ShortTypeName<Dlgs>()), ...);
        } else {
            (one(ui.ShowLayer<Dlgs>(), game::ShortTypeName<Dlgs>()), ...);
        }
    }

    engine::World world;
    std::vector<std::string> errors;
    int logHandle = -1;
};

// Checks the catalog entries by enum name first, then builds the scene and shows each class
// through the manager.
TEST_F(InterfaceTest, EveryScreenIdHasItsOwnClass) {
    // The screen list replaces the stand-in of every id with its class.
    game::RegisterScreens();
    // The value passed only selects the enum type whose entries are walked.
    for (const auto& e : EnumEntries(Enums::DlgId{})) {
        if (e.value == Enums::DlgId::NoneDlg) continue;
        EXPECT_NE(game::ScreenCatalog::Find(e.name), nullptr) << e.name;
        EXPECT_FALSE(game::ScreenCatalog::IsPlaceholder(e.name)) << e.name;
    }
    for (const auto& e : EnumEntries(Enums::LayerId{})) {
        // The splash belongs to the start scene (SplashBuild), not to the manager's catalog.
        if (e.value == Enums::LayerId::NoneLayer || e.value == Enums::LayerId::SplashLayer) continue;
        EXPECT_FALSE(game::ScreenCatalog::IsPlaceholder(e.name)) << e.name;
    }
    UIManager& ui = game::BuildScreens(world);
    // Three frames register the screens and the fourth gets past the hand-off, so nothing is shown
    // by class before the manager knows it.
    world.Run(4);
    // Dialogs go first: showing the home layer afterwards hides one of the 16, which gives the 15
    // counted below.
    ShowEach(ui, Dialogs{}, ui.dlgRoot);
    ShowEach(ui, Layers{}, ui.layerRoot);
    // Every dialog but the level banner, which the home layer hides when it shows.
    EXPECT_EQ(ui.showDlgs.size(), 15u);
    // The class alone finds the dialog: NoneDlg as the id must lead to the same object as its own
    // id.
    EXPECT_EQ(ui.GetDlg<ResultDlg>(Enums::DlgId::ResultDlg, true), ui.GetDlg<ResultDlg>(Enums::DlgId::NoneDlg, false));
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The checks down to the money display run before any frame, so all they look at has to come from
// BuildScreens itself.
TEST_F(InterfaceTest, BuildsTheSceneTheManagerExpects) {
    UIManager& ui = game::BuildScreens(world);
    auto* canvasObject = engine::GameObject::Find("Canvas");
    ASSERT_NE(canvasObject, nullptr);
    auto* canvas = canvasObject->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->referenceResolution, glm::vec2(720.0f, 1280.0f));
    EXPECT_EQ(canvas->camera, ui.uiCamera);
    ASSERT_NE(ui.uiCamera, nullptr);
    EXPECT_EQ(ui.gameObject().name(), "UIManager");
    EXPECT_EQ(ui.transform().parent(), &canvasObject->transform());
    ASSERT_NE(ui.layerRoot, nullptr);
    EXPECT_EQ(ui.layerRoot->parent(), &ui.transform());
    EXPECT_EQ(ui.dlgRoot->gameObject().name(), "DlgRoot");
    // The screens are already children of their roots here; the manager's layers and dlgs maps are
    // checked after registration, with the same counts.
    EXPECT_EQ(ui.layerRoot->childCount(), 2);
    EXPECT_EQ(ui.dlgRoot->childCount(), 16);
    // The wipe is drawn last, over every screen, and starts fully open.
    ASSERT_NE(ui.fadeInOut, nullptr);
    EXPECT_EQ(&ui.fadeInOut->transform(),
              canvasObject->transform().GetChild(canvasObject->transform().childCount() - 1));
    EXPECT_GE(ui.fadeInOut->radius(), 1.2f);
    ASSERT_NE(ui.moveTips, nullptr);
    EXPECT_FALSE(ui.moveTips->activeSelf());
    ASSERT_NE(ui.topMoney, nullptr);

    // Registration takes three frames and hides every authored screen.
    world.Run(3);
    EXPECT_EQ(ui.layers.size(), 2u);
    EXPECT_EQ(ui.dlgs.size(), 16u);
    for (const auto& [name, dlg] : ui.dlgs) EXPECT_FALSE(dlg->gameObject().activeSelf()) << name;
    // Even with stage 4 set, no layer shows yet after the third frame.
    EXPECT_EQ(ui.showLayer, nullptr);
}

// Each case runs in its own world: after three frames nothing is shown, and one more step brings
// the first screen for that tutorial stage.
TEST_F(InterfaceTest, HandOffAfterThreeFramesByTutorialStage) {
    struct Case {
        int teaching;
        // Compared as dumped text, so the order of the keys counts as well as their values.
        const char* report;
    };
    const Case cases[] = {
        {0, R"({"layer":null,"dialogs":[{"name":"RunDlg","active":true}],"moveTips":false})"},
        {1, R"({"layer":null,"dialogs":[{"name":"RunDlg","active":true}],"moveTips":false})"},
        {3, R"({"layer":null,"dialogs":[{"name":"RunDlg","active":true}],"moveTips":false})"},
        {4, R"({"layer":"MainLayer","dialogs":[],"moveTips":false})"},
        {9, R"({"layer":"MainLayer","dialogs":[],"moveTips":false})"},
    };
    for (const Case& c : cases) {
        engine::World own;
        // The stage is set before the build and the binding, so the whole start sees it.
        AppData::instance().teaching = c.teaching;
        UIManager& ui = game::BuildScreens(own);
        game::BindTeaching(ui);
        own.Run(3);
        EXPECT_EQ(Screens(ui), R"({"layer":null,"dialogs":[],"moveTips":false})") << c.teaching;
        own.Step();
        EXPECT_EQ(Screens(ui), c.report) << c.teaching;
        // Stages 0, 1 and 3 leave the flag false; 4 and 9 set it.
        EXPECT_EQ(ui.firstBool, c.teaching >= 4) << c.teaching;
    }
    EXPECT_TRUE(errors.empty());
}

// The tutorial is not bound here, so the tip is the only dialog this test opens and hiding it must
// leave none shown.
TEST_F(InterfaceTest, TipDialogKeepsItsText) {
    UIManager& ui = game::BuildScreens(world);
    world.Run(4);
    TipDlg* tip = ui.ShowDlg<TipDlg>({{"_text", "金钱不足!"}});
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->_param.value("_text", ""), "金钱不足!");
    ui.HideDlg<TipDlg>();
    EXPECT_FALSE(ui.IsShowDlg());
}

}  // namespace
