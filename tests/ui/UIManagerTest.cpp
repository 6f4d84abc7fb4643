// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AppData.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "ui/CircleWipe.h"
#include "ui/ScreenCatalog.h"
#include "ui/UIManager.h"

namespace {

// Screens with a class of their own, recording what the manager asks of them.
class MainLayer : public BaseLayer {
public:
    // Stays null on the spare layer that Build adds, so only the first MainLayer records its
    // calls.
    std::vector<std::string>* calls = nullptr;
    void OnShow(const nlohmann::json& obj) override {
        // The call is noted before the base class acts, so the list shows the order in which the
        // manager asked.
        if (calls) calls->push_back("show");
        BaseLayer::OnShow(obj);
    }
    void OnHide(const std::function<void()>& callback) override {
        if (calls) calls->push_back("hide");
        BaseLayer::OnHide(callback);
    }
};

// Adds nothing to BaseDlg; it exists because the manager's typed calls tell screens apart by
// class.
class TipDlg : public BaseDlg {};

// Gives each test a world, an empty screen catalog, a save past the tutorial and a list of logged
// errors. A test calls Build and then steps the world, because the manager registers its screens
// over several frames.
class UIManagerTest : public testing::Test {
protected:
    void SetUp() override {
        // The catalog is static state shared with other tests, so it is cleared both before and
        // after each one.
        game::ScreenCatalog::Clear();
        // At stage 4 the manager opens the home layer by itself; at stage 1 it calls BeginTutorial
        // instead.
        AppData::instance().teaching = 4;
        // The listener captures this, so TearDown has to remove it before the fixture is
        // destroyed.
        logHandle = engine::AddLogListener([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Error) errors.push_back(line);
        });
    }
    void TearDown() override {
        engine::RemoveLogListener(logHandle);
        AppData::ResetInstance();
        game::ScreenCatalog::Clear();
    }

    // The manager object with its roots and, when asked, screens authored in the scene.
    UIManager& Build(bool withScreens = true) {
        auto& object = engine::GameObject::Create(world, "UIManager");
        // The object stays inactive while it is put together, so the manager wakes only once its
        // tutorial, roots and screens are in place.
        object.SetActive(false);
        auto& manager = object.AddComponent<UIManager>();
        manager.tutorial = &tutorial;
        if (withScreens) {
            auto& layerRoot = engine::GameObject::Create(world, "LayerRoot", &object.transform());
            auto& dlgRoot = engine::GameObject::Create(world, "DlgRoot", &object.transform());
            auto& main = engine::GameObject::Create(world, "MainLayer", &layerRoot.transform());
            mainLayer = &main.AddComponent<MainLayer>();
            mainLayer->id = Enums::LayerId::MainLayer;
            mainLayer->calls = &calls;
            // A second layer of the same class is left alone.
            auto& spare = engine::GameObject::Create(world, "MainLayer2", &layerRoot.transform());
            spare.AddComponent<MainLayer>().id = Enums::LayerId::MainLayer;
            auto& tip = engine::GameObject::Create(world, "TipDlg", &dlgRoot.transform());
            tipDlg = &tip.AddComponent<TipDlg>();
            tipDlg->id = Enums::DlgId::TipDlg;
        }
        object.SetActive(true);
        return manager;
    }

    engine::World world;
    // Counts the hand-offs to the tutorial.
    struct Tutorial : TutorialStart {
        void BeginTutorial(UIManager&) override { ++starts; }
        int starts = 0;
    } tutorial;
    std::vector<std::string> calls;
    std::vector<std::string> errors;
    MainLayer* mainLayer = nullptr;
    TipDlg* tipDlg = nullptr;
    int logHandle = -1;
};

// Each step is one stage of the start: the first only waits, the second registers layers, the
// third dialogs, and the fourth shows the home layer. Elsewhere world.Run(3) therefore means
// registered but nothing shown, and world.Run(4) a finished start.
TEST_F(UIManagerTest, RegistersOverThreeFramesThenShowsTheHomeLayer) {
    UIManager& ui = Build();
    ASSERT_NE(ui.layerRoot, nullptr);
    EXPECT_EQ(ui.layerRoot->gameObject().name(), "LayerRoot");
    world.Step();  // Start: the routine waits one frame
    EXPECT_TRUE(ui.layers.empty());
    world.Step();
    // The scene holds two MainLayer objects, but a class is registered once and the first one
    // wins.
    ASSERT_EQ(ui.layers.size(), 1u);
    EXPECT_EQ(ui.GetLayer<MainLayer>(), mainLayer);
    EXPECT_FALSE(mainLayer->gameObject().activeSelf());
    EXPECT_TRUE(ui.dlgs.empty());
    world.Step();
    EXPECT_EQ(ui.GetDlg<TipDlg>(Enums::DlgId::TipDlg, false), tipDlg);
    EXPECT_EQ(ui.showLayer, nullptr);
    world.Step();
    EXPECT_EQ(ui.showLayer, mainLayer);
    EXPECT_TRUE(mainLayer->gameObject().activeSelf());
    EXPECT_EQ(tutorial.starts, 0);
    auto report = ui.Report();
    EXPECT_TRUE(report.at("buttons").empty());
    report.erase("buttons");
    EXPECT_EQ(report.dump(), R"({"layer":"MainLayer","dialogs":[],"moveTips":false,"video":false})");
}

TEST_F(UIManagerTest, TutorialStageHandsOverInsteadOfTheHomeLayer) {
    // This has to be set before the frames run, as the choice between tutorial and home layer is
    // made during the start.
    AppData::instance().teaching = 1;
    UIManager& ui = Build();
    world.Run(4);
    EXPECT_EQ(tutorial.starts, 1);
    EXPECT_EQ(ui.showLayer, nullptr);
    EXPECT_FALSE(ui.firstBool);
}

TEST_F(UIManagerTest, DialogShownTwiceAndHiddenOnceKeepsOneEntry) {
    UIManager& ui = Build();
    world.Run(3);
    ui.ShowDlg<TipDlg>({{"_text", "金钱不足!"}});
    ui.ShowDlg<TipDlg>();
    // Showing a dialog does not look for an earlier entry, so one object is listed twice.
    EXPECT_EQ(ui.showDlgs.size(), 2u);
    EXPECT_TRUE(ui.IsShowDlg());
    ui.HideDlg<TipDlg>();
    // Hiding removes a single entry but deactivates the object both entries share, which is why
    // IsShowDlg turns false with one entry left.
    EXPECT_EQ(ui.showDlgs.size(), 1u);
    EXPECT_FALSE(ui.IsShowDlg());  // the remaining entry's object is inactive
    EXPECT_EQ(ui.GetDlg<TipDlg>(Enums::DlgId::TipDlg, true), tipDlg);
    ui.ShowDlg<TipDlg>({{"_text", "again"}});
    // The leftover entry plus the new one make two, and both report active because they point to
    // the same object.
    EXPECT_EQ(ui.showDlgs.size(), 2u);
    EXPECT_EQ(tipDlg->_param["_text"], "again");
    EXPECT_EQ(ui.Report()["dialogs"].dump(), R"([{"name":"TipDlg","active":true},{"name":"TipDlg","active":true}])");
    ui.HideDlg<BaseDlg>();  // no entry is exactly of that class
    EXPECT_EQ(ui.showDlgs.size(), 2u);
}

TEST_F(UIManagerTest, LayerShownAgainIsHiddenThenShown) {
    UIManager& ui = Build();
    world.Run(4);
    // Drops what the start recorded, so that only the calls of the second show are compared.
    calls.clear();
    ui.ShowLayer<MainLayer>({{"from", "result"}});
    // The manager hides the current layer first even when the same layer is about to be shown.
    EXPECT_EQ(calls, (std::vector<std::string>{"hide", "show"}));
    EXPECT_TRUE(mainLayer->gameObject().activeSelf());
    ui.HideLayer<MainLayer>();
    EXPECT_EQ(ui.showLayer, nullptr);
    EXPECT_FALSE(mainLayer->gameObject().activeSelf());
}

TEST_F(UIManagerTest, MissingScreensAreLoggedAndPlaceholdersFillIn) {
    UIManager& ui = Build();
    world.Run(4);
    EXPECT_EQ(ui.ShowDlg("NoSuchDlg"), nullptr);
    EXPECT_EQ(ui.ShowLayer("NoSuchLayer"), nullptr);
    // Comparing the whole list also proves that the start logged no error of its own.
    EXPECT_EQ(errors, (std::vector<std::string>{"Not Find dlg:NoSuchDlg", "Not Find Layer:NoSuchLayer"}));
    // ShowLayer hid the previous layer before failing.
    EXPECT_EQ(ui.showLayer, nullptr);
    EXPECT_FALSE(mainLayer->gameObject().activeSelf());

    // Every dialog id has a screen: one not in the scene comes from its placeholder template.
    BaseDlg* run = ui.ShowDlg("RunDlg");
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->id, Enums::DlgId::RunDlg);
    EXPECT_EQ(run->gameObject().name(), "RunDlg(Clone)");
    EXPECT_EQ(&run->transform().parent()->gameObject(), &ui.dlgRoot->gameObject());
    // The second call finds the instance made by the first; the template is not instantiated
    // again.
    EXPECT_EQ(ui.ShowDlg("RunDlg"), run);  // instantiated once
    EXPECT_EQ(ui.GetDlg("RunDlg", Enums::DlgId::RunDlg, true), run);
    EXPECT_EQ(ui.GetDlg<TipDlg>(Enums::DlgId::RunDlg, true), nullptr);  // another class
    EXPECT_TRUE(game::ScreenCatalog::IsPlaceholder("ReadyDlg"));
    EXPECT_NE(ui.ShowLayer("GameLayer"), nullptr);
}

TEST_F(UIManagerTest, EveryScreenIdCanBeShown) {
    // Without authored screens, each dialog and layer below has to come from the catalog's
    // templates.
    UIManager& ui = Build(false);
    world.Run(3);
    for (const auto& e : EnumEntries(Enums::DlgId{})) {
        if (e.value == Enums::DlgId::NoneDlg) continue;
        BaseDlg* dlg = ui.ShowDlg(std::string(e.name));
        ASSERT_NE(dlg, nullptr) << e.name;
        EXPECT_EQ(dlg->id, e.value);
        EXPECT_EQ(dlg->ClassName(), e.name);
    }
    for (const auto& e : EnumEntries(Enums::LayerId{})) {
        // The splash is the start scene's, never the manager's.
        if (e.value == Enums::LayerId::NoneLayer || e.value == Enums::LayerId::SplashLayer) continue;
        BaseLayer* layer = ui.ShowLayer(std::string(e.name));
        ASSERT_NE(layer, nullptr) << e.name;
        EXPECT_EQ(ui.showLayer, layer);
    }
    // A screen that could not be found would have left a "Not Find" line here.
    EXPECT_TRUE(errors.empty());
}

// A class name written as a literal hides that dialog, not the top one (a literal would
// otherwise pass for the destroy flag of the classless hide).
TEST_F(UIManagerTest, HideByALiteralNameHidesThatDialog) {
    UIManager& ui = Build();
    world.Run(4);
    BaseDlg* run = ui.ShowDlg("RunDlg");
    // TipDlg is shown last and so lies on top; a hide that ignored the name would close it instead
    // of RunDlg.
    ui.ShowDlg<TipDlg>();
    ui.HideDlg("RunDlg");
    EXPECT_FALSE(run->gameObject().activeSelf());
    EXPECT_TRUE(tipDlg->gameObject().activeSelf());
    EXPECT_EQ(ui.GetDlg("RunDlg", Enums::DlgId::RunDlg, false), run) << "hidden, not destroyed";
}

TEST_F(UIManagerTest, HideWithoutClassClosesTheTopMostOpenDialog) {
    UIManager& ui = Build();
    world.Run(4);
    BaseDlg* run = ui.ShowDlg("RunDlg");
    ui.ShowDlg<TipDlg>();
    BaseDlg* stop = ui.ShowDlg("StopDlg");
    stop->gameObject().SetActive(false);  // closed by itself, still listed
    // The list is run, tip, stop. The search goes from the top and passes over the inactive stop,
    // so tip is closed and run and stop remain.
    ui.HideDlg();
    EXPECT_FALSE(tipDlg->gameObject().activeSelf());
    ASSERT_EQ(ui.showDlgs.size(), 2u);
    EXPECT_EQ(ui.showDlgs[0], run);
    EXPECT_EQ(ui.showDlgs[1], stop);
    // Again stop is skipped, so run is the one destroyed, and stop is the single entry left.
    ui.HideDlg(true);  // destroys the run screen and forgets its class
    EXPECT_EQ(ui.GetDlg("RunDlg", Enums::DlgId::RunDlg, false), nullptr);
    EXPECT_EQ(ui.showDlgs.size(), 1u);
    world.Step();
    EXPECT_NE(ui.ShowDlg("RunDlg"), nullptr);  // made again from the template
}

// Amounts are cut, not rounded, to one decimal: 1999.99 gives 1.9K and 999999999 gives 999.9M. A
// zero decimal is dropped up to the B band (2000 gives 2K) but kept from P on (1e15 gives 1.0P).
// Above 1e30 the text is empty, and the row just over that limit is the value 1e30f takes as a
// double.
TEST(UIManagerNumbers, SetNumGUIBandsAndTruncation) {
    engine::World world;
    auto& ui = engine::GameObject::Create(world, "UIManager").AddComponent<UIManager>();
    struct Case {
        // A double is needed to tell 1e30 from the row just above it; as floats the two would be
        // equal.
        double num;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {999.99, "999"},
        {1000, "1K"},
        {1500, "1.5K"},
        {2000, "2K"},
        {1999.99, "1.9K"},
        {1234567, "1.2M"},
        {999999999, "999.9M"},
        {1e9, "1B"},
        {2.5e12, "2.5T"},
        {1e15, "1.0P"},
        {1e30, "1000.0S"},
        {1.0000000150474662e30, ""},
        {1e31, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ui.SetNumGUI(c.num), c.text) << c.num;
    // Round quotients stay positional: "10K", "100M", never "1e+01K".
    for (const Case& c : {Case{10000, "10K"}, Case{100000, "100K"}, Case{1e8, "100M"}})
        EXPECT_EQ(ui.SetNumGUI(c.num), c.text) << c.num;
    ui.SetNumGUI(12.75);
    // The manager keeps the last amount as it was passed in, with its fraction, not the cut value.
    EXPECT_FLOAT_EQ(ui._num2, 12.75f);
}

// Stands in for an animation: the listener only needs a pointer to something with IsPlaying(name),
// and the test changes playing by hand.
struct FakeClip {
    std::string playing;
    bool IsPlaying(const std::string& name) const { return playing == name; }
};

// An empty behaviour, needed only because coroutines are started on one.
class Host : public engine::Behaviour {};

TEST(UIManagerAnim, AnimListenerWaitsForTheClipToStop) {
    engine::World world;
    auto& host = engine::GameObject::Create(world, "Dlg").AddComponent<Host>();
    FakeClip clip;
    int done = 0;
    host.StartCoroutine(UIManager::AnimListener(&clip, "CenterOut", [&] { ++done; }));
    EXPECT_EQ(done, 1);  // not playing: called at once, without a frame

    clip.playing = "CenterOut";
    host.StartCoroutine(UIManager::AnimListener(&clip, "CenterOut", [&] { ++done; }));
    // The listener checks again as frames pass, so three frames with the clip still playing must
    // not call the action.
    world.Run(3);
    EXPECT_EQ(done, 1);
    // Another clip name counts as stopped; the action follows on the next step, not at the
    // assignment.
    clip.playing = "Idle";
    world.Step();
    EXPECT_EQ(done, 2);
}

TEST_F(UIManagerTest, MoveTipsShowAfterAThousandFramesOfARun) {
    UIManager& ui = Build(false);
    auto& tips = engine::GameObject::Create(world, "MoveTips");
    ui.moveTips = &tips;
    std::vector<std::string> played;
    // The clip name arrives as a string_view, so it is stored as a string of its own for the check
    // below.
    ui.shouzhi = [&](std::string_view clip) { played.emplace_back(clip); };
    for (int i = 0; i < 5; ++i) ui.MoveTips();
    EXPECT_EQ(ui.moveTipsTime, 0);  // not armed before the player's first act
    // Besides hiding the hint this arms the counter, so the calls to MoveTips count from here.
    ui.HideMoveTips();
    EXPECT_FALSE(tips.activeSelf());
    // The limit counts calls, not world frames: 999 leave the hint hidden and the next one shows
    // it.
    for (int i = 0; i < 999; ++i) ui.MoveTips();
    EXPECT_FALSE(tips.activeSelf());
    ui.MoveTips();
    EXPECT_TRUE(tips.activeSelf());
    EXPECT_EQ(played, (std::vector<std::string>{"Shouzhi"}));
    // Showing the hint clears the flag, so the further call below leaves the counter at 1000.
    EXPECT_FALSE(ui.moveTipsBool);
    ui.MoveTips();
    EXPECT_EQ(ui.moveTipsTime, 1000);  // disarmed until the player acts again
}

TEST_F(UIManagerTest, CircleWipeRunsOnlyWhenStartedAndEndsWithItsAction) {
    UIManager& ui = Build(false);
    auto& wipeObject = engine::GameObject::Create(world, "Wipe");
    auto& wipe = wipeObject.AddComponent<game::CircleWipe>();
    ui.fadeInOut = &wipe;
    int ended = 0;
    // With changeBool still false, ChangeInit has no wipe to wait for.
    ui.ChangeInit(Enums::ChangeAnimType::close, [&] { ++ended; });
    EXPECT_EQ(ended, 1);  // the action runs at once, no wipe
    EXPECT_FALSE(ui.changeBool);

    wipe.SetRadius(0.1f);
    // The wipe is started through the fields, without a second ChangeInit, so the action passed
    // above stays in place.
    ui.changeAnimType = Enums::ChangeAnimType::close;
    ui.changeBool = true;
    // Three frames take off 0.125 and leave the radius at -0.025, yet the wipe ends only on the
    // fourth.
    world.Run(3);  // 0.1 - 2.5 / 60 per frame: below 0 after three frames
    EXPECT_TRUE(ui.changeBool);
    world.Step();
    EXPECT_FALSE(ui.changeBool);
    // The action from the earlier ChangeInit has now run a second time, at the end of the wipe.
    EXPECT_EQ(ended, 2);
}

}  // namespace
