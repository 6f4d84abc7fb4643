// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIBuild.h"
#include "platform/ui/UISystem.h"

namespace {

using engine::Button;
using engine::GameObject;

// A 720 x 1280 screen and canvas at scale 1 (pixels equal canvas units). Button "Back" covers
// x 160..460, and "Front", drawn later, covers x 260..560; both span y 590..690.
class HitTestTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so the world has to come first: the
    // services, the canvas and the widgets below are all made from it.
    engine::World world;
    engine::InputSystem& input = world.Service<engine::InputSystem>();
    engine::UISystem& ui = world.Service<engine::UISystem>();
    engine::Canvas& canvas = engine::CreateCanvas(world, "Canvas");
    // Fills the canvas but has no graphic of its own, so a touch that misses both buttons hits
    // nothing. Tests use it to switch off or group both buttons at once.
    GameObject& holder = engine::CreateUIObject(world, "Holder", &canvas.transform(), {720, 1280});
    Button& back = engine::CreateButton(world, "Back", &holder.transform(), "", "", {300, 100}, {-50, 0});
    Button& front = engine::CreateButton(world, "Front", &holder.transform(), "", "", {300, 100}, {50, 0});
    // Names of the clicked objects in click order, so a test can check both which buttons fired
    // and how often.
    std::vector<std::string> clicks;

    // The screen gets the canvas's size, so pointer positions in pixels can be written as canvas
    // units.
    void SetUp() override {
        world.Service<engine::Renderer>().SetScreenSize(720, 1280);
        for (Button* b : {&back, &front}) b->AddListener([this](GameObject& o) { clicks.push_back(o.name()); });
    }
    // Gives the name of the topmost graphic's object at a point, or an empty string when the
    // raycast finds no graphic.
    std::string HitName(glm::vec2 at) {
        auto hit = ui.Raycast(at);
        return hit.graphic ? hit.graphic->gameObject().name() : "";
    }
    // Press and release each get a frame of their own. Passing a different release point turns the
    // tap into a press that ends elsewhere.
    void TapAt(glm::vec2 at, glm::vec2 releaseAt) {
        input.PointerDown(0, at);
        world.Step();
        input.PointerUp(0, releaseAt);
        world.Step();
    }
};

TEST_F(HitTestTest, TopmostWidgetWinsWhereTheyOverlap) {
    // The buttons overlap at x 260..460, so 360 lies in both, 200 only in Back and 500 only in
    // Front, while 600 is past Front's right edge at 560.
    EXPECT_EQ(HitName({360, 640}), "Front");
    EXPECT_EQ(HitName({200, 640}), "Back");
    EXPECT_EQ(HitName({500, 640}), "Front");
    EXPECT_EQ(HitName({600, 640}), "");
    // Reordering the siblings changes what is on top.
    front.transform().SetAsFirstSibling();
    EXPECT_EQ(HitName({360, 640}), "Back");
}

TEST_F(HitTestTest, InactiveParentsAndNonBlockingGroupsLetTouchesThrough) {
    // Made after the holder under the same canvas, so it lies over both buttons until its group or
    // its inactive state lets touches through.
    GameObject& cover = engine::CreateUIObject(world, "Cover", &canvas.transform(), {720, 1280});
    cover.AddComponent<engine::Image>();
    EXPECT_EQ(HitName({360, 640}), "Cover");
    auto& group = cover.AddComponent<engine::CanvasGroup>();
    group.blocksRaycasts = false;
    EXPECT_EQ(HitName({360, 640}), "Front");
    // Blocking is turned on again first, so only the inactive state can explain the next result.
    group.blocksRaycasts = true;
    cover.SetActive(false);
    EXPECT_EQ(HitName({360, 640}), "Front");
    // The buttons stay active themselves; their parent alone takes them out of the raycast.
    holder.SetActive(false);
    EXPECT_EQ(HitName({360, 640}), "");
}

TEST_F(HitTestTest, HigherSortingOrderCanvasIsOnTop) {
    // The Ok button sits in the middle of its canvas and covers x 310..410, so (360, 640) lies on
    // all three buttons and the canvas order decides.
    engine::Canvas& dialog = engine::CreateCanvas(world, "Dialog", 10);
    engine::CreateButton(world, "Ok", &dialog.transform(), "", "", {100, 100});
    EXPECT_EQ(HitName({360, 640}), "Ok");
    // The new order counts at the next raycast, with no rebuild asked for in between.
    dialog.sortingOrder = -10;
    EXPECT_EQ(HitName({360, 640}), "Front");
}

TEST_F(HitTestTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    // The pointer moves by 5 and 2 units but stays on Front, which still makes a click.
    TapAt({360, 640}, {365, 642});
    TapAt({200, 640}, {500, 640});  // pressed Back, released over Front
    TapAt({600, 640}, {600, 640});  // nothing there
    EXPECT_EQ(clicks, std::vector<std::string>({"Front"}));
}

TEST_F(HitTestTest, ChildGraphicsPressTheirButtonWhichShrinksWhileHeld) {
    // The icon has no button of its own, so a press on it has to reach Front, its parent.
    engine::CreateImage(world, "Icon", &front.transform(), "", {40, 40});
    input.PointerDown(0, {410, 640});  // over Front's icon, in the middle of Front
    world.Step();
    EXPECT_TRUE(front.pressed());
    EXPECT_LT(front.transform().localScale().x, 1.0f);
    // No position is given here, and the release still counts as over Front, as the click expected
    // below shows.
    input.PointerUp(0);
    world.Step();
    EXPECT_FALSE(front.pressed());
    // One frame after the release the scale is exactly 1 again, not just close to it.
    EXPECT_EQ(front.transform().localScale().x, 1.0f);
    EXPECT_EQ(clicks, std::vector<std::string>({"Front"}));
}

TEST_F(HitTestTest, NonInteractableButtonsAndGroupsSwallowTouchesWithoutClicking) {
    front.SetInteractable(false);
    // Only Front lies at x 500, and only Back at x 200, so each tap tests one button.
    TapAt({500, 640}, {500, 640});
    auto& group = holder.AddComponent<engine::CanvasGroup>();
    group.interactable = false;
    TapAt({200, 640}, {200, 640});
    EXPECT_TRUE(clicks.empty());
    // The same tap clicks once the group is interactable again, which shows that the group alone
    // had held it back.
    group.interactable = true;
    TapAt({200, 640}, {200, 640});
    EXPECT_EQ(clicks, std::vector<std::string>({"Back"}));
}

TEST_F(HitTestTest, ScriptedTapFindsTheActiveButtonByName) {
    // Each script line holds a number, a command and the name of the target; eight steps are
    // enough for both taps to click.
    input.Play(engine::InputScript::Parse("2 tap Back\n6 tap Front\n"));
    for (int i = 0; i < 8; ++i) world.Step();
    EXPECT_EQ(clicks, std::vector<std::string>({"Back", "Front"}));
    // An inactive button can no longer be found by name, and a tap on it reports failure instead
    // of clicking.
    back.gameObject().SetActive(false);
    EXPECT_EQ(ui.FindPressable("Back"), nullptr);
    EXPECT_FALSE(input.Tap("Back"));
}

TEST_F(HitTestTest, ToggleFlipsAndReportsItsValue) {
    // Its centre is at (360, 640 + 300), where both taps below land.
    auto& image = engine::CreateImage(world, "Sound", &canvas.transform(), "", {80, 80}, {0, 300});
    auto& toggle = image.gameObject().AddComponent<engine::Toggle>();
    auto& mark = engine::CreateUIObject(world, "Check", &image.transform(), {40, 40});
    toggle.graphic = &mark;
    // The starting state is set before the listener is added, so the list holds only changes made
    // by taps.
    toggle.SetIsOn(false, false);
    std::vector<bool> values;
    toggle.AddValueChangedListener([&](bool on) { values.push_back(on); });
    TapAt({360, 940}, {360, 940});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(mark.activeSelf());
    TapAt({360, 940}, {360, 940});
    EXPECT_EQ(values, std::vector<bool>({true, false}));
    EXPECT_FALSE(mark.activeSelf());
}

// A 300-unit wide scroll view at the bottom holding content 900 units wide with
// buttons at its left end and far outside the viewport.
class ScrollTest : public HitTestTest {
protected:
    // Centred at (360, 240), so the viewport spans x 210..510 and y 140..340.
    GameObject& view = engine::CreateUIObject(world, "View", &canvas.transform(), {300, 200}, {0, -400});
    engine::ScrollRect& scroll = view.AddComponent<engine::ScrollRect>();
    GameObject& content = engine::CreateUIObject(world, "Content", &view.transform(), {900, 200});
    Button& first = engine::CreateButton(world, "First", &content.transform(), "", "", {100, 100}, {-400, 0});
    Button& last = engine::CreateButton(world, "Last", &content.transform(), "", "", {100, 100}, {400, 0});
    std::vector<std::string> events;

    void SetUp() override {
        // The base set-up is still needed for the screen size and the listeners of Back and Front.
        HitTestTest::SetUp();
        // The content has no graphic, so a press between its buttons, such as at x 400, lands on
        // this image.
        view.AddComponent<engine::Image>();
        auto* rt = content.GetComponent<engine::RectTransform>();
        // Anchor and pivot both sit at the left middle, so position 0 lines up the left edges: the
        // content spans x 210..1110 and First is centred at 260.
        rt->SetAnchors({0, 0.5f}, {0, 0.5f});
        rt->SetPivot({0, 0.5f});
        rt->SetAnchoredPosition({0, 0});
        scroll.content = rt;
        // Without inertia the content stays where the drag left it, so positions can be checked
        // exactly.
        scroll.inertia = false;
        scroll.AddBeginDragListener([this](engine::ScrollRect&) { events.push_back("begin"); });
        scroll.AddEndDragListener([this](engine::ScrollRect&) { events.push_back("end"); });
        for (Button* b : {&first, &last}) b->AddListener([this](GameObject& o) { clicks.push_back(o.name()); });
    }
};

TEST_F(ScrollTest, ContentOutsideTheViewportIsClippedForTouches) {
    // "Last" lies at x 210 + 850 = 1060 in the canvas, beyond the viewport's 210..510.
    EXPECT_EQ(HitName({260, 240}), "First");
    // The content reaches x 1110, but the viewport ends at 510.
    EXPECT_EQ(HitName({700, 240}), "");
    EXPECT_EQ(ui.Raycast({1000, 240}).graphic, nullptr);
}

TEST_F(ScrollTest, DragMovesTheContentReportsBeginAndEndAndDoesNotClick) {
    EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 0.0f);
    input.PointerDown(0, {260, 240});  // on "First"
    world.Step();
    // Six moves of 50 take the pointer from 260 to -40; the drag goes on past the screen's left
    // edge.
    for (int i = 0; i < 6; ++i) {
        input.PointerMove(0, {260.0f - 50.0f * static_cast<float>(i + 1), 240});
        world.Step();
    }
    EXPECT_TRUE(scroll.dragging());
    input.PointerUp(0);
    world.Step();
    // One begin and one end, however many moves lie between them.
    EXPECT_EQ(events, std::vector<std::string>({"begin", "end"}));
    EXPECT_TRUE(clicks.empty());
    // 300 units of drag over 600 units of travel.
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 0.5f, 1e-3f);
    // Dragging far past the end stops at 1.
    input.PointerDown(0, {400, 240});
    world.Step();
    // This asks for 2400 units when at most 600 can be travelled.
    input.PointerMove(0, {-2000, 240});
    world.Step();
    input.PointerUp(0);
    world.Step();
    EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 1.0f);
    // At the end the content has moved 600 units left, which brings the centre of Last from 1060
    // to 460.
    EXPECT_EQ(HitName({460, 240}), "Last");
    scroll.SetHorizontalNormalizedPosition(0.25f);
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 0.25f, 1e-4f);
}

TEST_F(ScrollTest, InertiaGlidesAfterAFlickAndComesToRest) {
    scroll.inertia = true;
    input.PointerDown(0, {400, 240});
    world.Step();
    // The drag is spread over four frames of 20 units each, so the content is still moving when
    // the pointer lifts.
    for (int i = 1; i <= 4; ++i) {
        input.PointerMove(0, {400.0f - 20.0f * static_cast<float>(i), 240});
        world.Step();
    }
    input.PointerUp(0);
    world.Step();
    const float released = scroll.horizontalNormalizedPosition();
    EXPECT_GE(released, 80.0f / 600.0f - 1e-3f);  // the drag itself, plus this frame's glide
    world.Run(10);
    const float gliding = scroll.horizontalNormalizedPosition();
    EXPECT_GT(gliding, released);
    world.Run(600);
    // The speed has to reach exactly zero; if it only kept shrinking, the position could go on
    // creeping and the equality below would fail.
    EXPECT_EQ(scroll.velocity(), glm::vec2(0.0f));
    const float rest = scroll.horizontalNormalizedPosition();
    world.Run(5);
    EXPECT_EQ(scroll.horizontalNormalizedPosition(), rest);
    EXPECT_LE(rest, 1.0f);
}

}  // namespace
