// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/prefs/Settings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UIBuild.h"

namespace {

using engine::Rect2D;
using engine::RectTransform;

// Checks where rectangles end up once anchors, pivots, sizes, scales and rotations are resolved,
// and how a canvas derives its scale from the window. One table lays out a child of a fixed panel
// and compares its bounds in canvas units; another compares scale and size for several windows.
// The tests between them change something after layout, such as a parent, a panel size or a notch
// setting, and read the same rectangle again. Comparisons allow a small rounding error on each
// component.
void ExpectRect(const Rect2D& actual, const Rect2D& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.w, expected.w, 1e-3f);
    EXPECT_NEAR(actual.h, expected.h, 1e-3f);
}

// Anchors are fractions of the parent, sizeDelta is added to the span between them, and
// anchoredPosition leads from the anchor to the pivot. For "topRight" the anchor is (560, 740),
// the pivot lands at (550, 720), and a size of 100 x 50 puts the lower left corner at (450, 670).
struct LayoutCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    glm::vec3 scale;
    float rotationZ;
    Rect2D expected;  // bounds in canvas units
};

// A 720 x 1280 canvas at scale 1 holding a 400 x 200 panel in its centre, whose rectangle
// spans (160, 540) to (560, 740); each case lays out one child of that panel.
class RectLayoutTest : public ::testing::TestWithParam<LayoutCase> {
protected:
    engine::World world;
    engine::Canvas& canvas = engine::CreateCanvas(world, "Canvas");
    engine::GameObject& panel = engine::CreateUIObject(world, "Panel", &canvas.transform(), {400, 200});
    // The window has the size the bounds are written for; another size would change the scale and
    // the expected numbers.
    void SetUp() override { canvas.SetPixelSize({720, 1280}); }
};

TEST_P(RectLayoutTest, ChildBoundsInCanvasUnits) {
    const LayoutCase& c = GetParam();
    auto& child = engine::GameObject::Create(world, "Child", &panel.transform());
    auto& rt = child.AddComponent<RectTransform>();
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetSizeDelta(c.sizeDelta);
    rt.SetAnchoredPosition(c.anchoredPosition);
    // Scale and rotation go through the plain Transform and act about the pivot, so the bounds
    // must take in both.
    child.transform().SetLocalScale(c.scale);
    child.transform().SetLocalEulerAngles({0, 0, c.rotationZ});
    ExpectRect(rt.canvasRect(), c.expected);
}

// Stretched cases show sizeDelta as a difference: 400 - 20 gives 380 and 200 - 40 gives 160. The
// quarter turn swaps 100 x 50 to 50 x 100 about the same centre, (360, 640).
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayoutTest,
    ::testing::Values(
        LayoutCase{"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {1, 1, 1}, 0, {310, 615, 100, 50}},
        LayoutCase{"bottomLeft", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {1, 1, 1}, 0, {170, 560, 100, 50}},
        LayoutCase{"topRight", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {1, 1, 1}, 0, {450, 670, 100, 50}},
        LayoutCase{"stretchInset", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {1, 1, 1}, 0, {170, 560, 380, 160}},
        LayoutCase{"rowAtMiddle", {0, .5f}, {1, .5f}, {.5f, 0}, {0, 10}, {0, 30}, {1, 1, 1}, 0, {160, 650, 400, 30}},
        LayoutCase{
            "pivotOffCentre", {.5f, .5f}, {.5f, .5f}, {1, 0}, {0, 0}, {100, 50}, {1, 1, 1}, 0, {260, 640, 100, 50}},
        LayoutCase{"scaledAboutPivot",
                   {.5f, .5f},
                   {.5f, .5f},
                   {.5f, .5f},
                   {0, 0},
                   {100, 50},
                   {2, 2, 1},
                   0,
                   {260, 590, 200, 100}},
        LayoutCase{"scaledFromCorner", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 50}, {.5f, .5f, 1}, 0, {160, 540, 50, 25}},
        LayoutCase{"rotatedQuarter",
                   {.5f, .5f},
                   {.5f, .5f},
                   {.5f, .5f},
                   {0, 0},
                   {100, 50},
                   {1, 1, 1},
                   90,
                   {335, 590, 50, 100}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(RectLayoutTest, ParentScaleAppliesToChildren) {
    // Halves both the child's size and its offset, so its left edge lies at 360 + 50 - 25 = 385.
    panel.transform().SetLocalScale({0.5f, 0.5f, 1});
    auto& child = engine::CreateUIObject(world, "Child", &panel.transform(), {100, 100}, {100, 0});
    // Panel shrinks about the canvas centre (360, 640); the child sits 50 units right of it.
    ExpectRect(child.GetComponent<RectTransform>()->canvasRect(), {385, 615, 50, 50});
}

TEST_F(RectLayoutTest, MovingTheTransformMovesTheAnchoredPositionAndResizeKeepsIt) {
    auto& badge = engine::GameObject::Create(world, "Badge", &panel.transform());
    auto& rt = badge.AddComponent<RectTransform>();
    // Both anchors sit on the panel's top right corner, so the offset is measured from there and
    // the size does not depend on the panel.
    rt.SetAnchors({1, 1}, {1, 1});
    rt.SetSizeDelta({40, 40});
    rt.SetAnchoredPosition({-30, -30});
    // A tween moves the Transform directly.
    badge.transform().SetLocalPosition(badge.transform().localPosition() + glm::vec3(5, -5, 0));
    // The move of (5, -5) shows up in the anchored position: -30 + 5 and -30 - 5.
    EXPECT_EQ(rt.anchoredPosition(), glm::vec2(-25, -35));
    // The panel grows: the badge stays at the same offset from the top-right corner.
    panel.GetComponent<RectTransform>()->SetSizeDelta({600, 300});
    // The panel now spans (60, 490) to (660, 790). Going 25 left and 35 down from its corner gives
    // the badge's centre, and half its size, 20, leads to its lower left corner at (615, 735).
    ExpectRect(rt.canvasRect(), {60 + 600 - 25 - 20, 490 + 300 - 35 - 20, 40, 40});
}

// A rectangle follows its layout parent through a move to another parent and under a plain
// object that later gains a rectangle of its own.
TEST_F(RectLayoutTest, TheLayoutParentIsFoundAgainWhenItChanges) {
    // The lambda runs at once and hands back the object it was given, now stretched with no
    // insets, so its rectangle takes the size of whatever it is laid out in.
    auto& stretch = [&](engine::GameObject& o) -> engine::GameObject& {
        o.GetComponent<RectTransform>()->Stretch(0, 0, 0, 0);
        return o;
    }(engine::CreateUIObject(world, "Fill", &panel.transform(), {10, 10}));
    // The same component is read after every change below, so a parent remembered from an earlier
    // layout would show up as a wrong size.
    const RectTransform& rt = *stretch.GetComponent<RectTransform>();
    // This rectangle is relative to its own pivot, here the centre, so it starts at minus half the
    // size.
    ExpectRect(rt.rect(), {-200, -100, 400, 200});
    auto& wide = engine::CreateUIObject(world, "Wide", &canvas.transform(), {600, 100});
    stretch.transform().SetParent(&wide.transform(), false);
    ExpectRect(rt.rect(), {-300, -50, 600, 100});
    // Under a plain object the next rectangle up counts; once it has its own, that one.
    auto& plain = engine::GameObject::Create(world, "Plain", &wide.transform());
    stretch.transform().SetParent(&plain.transform(), false);
    ExpectRect(rt.rect(), {-300, -50, 600, 100});
    // The stretched child is not touched here; its parent gaining a rectangle must be enough to
    // change its layout.
    plain.AddComponent<RectTransform>().SetSizeDelta({50, 30});
    ExpectRect(rt.rect(), {-25, -15, 50, 30});
}

TEST_F(RectLayoutTest, SafeAreaKeepsOutOfASimulatedNotch) {
    auto& settings = engine::Settings::Get();
    // Both 540 / 720 and 960 / 1280 give 0.75, so the canvas still measures 720 x 1280 units.
    canvas.SetPixelSize({540, 960});  // scale 0.75
    auto& safe = engine::CreateUIObject(world, "Safe", &canvas.transform());
    auto& area = safe.AddComponent<engine::SafeArea>();
    // An explicit zero gives the first check a known start, whatever the setting held before.
    settings.Set("screen.notch", 0);
    area.Apply(canvas);
    ExpectRect(safe.GetComponent<RectTransform>()->canvasRect(), {0, 0, 720, 1280});
    settings.Set("screen.notch", 60);  // pixels: 80 canvas units
    // The area is applied again after the setting changes. The 60 pixels become 60 / 0.75 = 80
    // units, taken off the top: y stays 0 and the height falls to 1200.
    area.Apply(canvas);
    ExpectRect(safe.GetComponent<RectTransform>()->canvasRect(), {0, 0, 720, 1200});
    // This rectangle is in pixels, so the notch comes off unscaled: 960 - 60.
    EXPECT_EQ(engine::SafeArea::ScreenRect({540, 960}).h, 900.0f);
    // Settings are reached through a shared accessor, so the notch is reset lest it carry over
    // into later tests. The checks above do not stop the test when they fail, so this line is
    // still reached.
    settings.Set("screen.notch", nullptr);
}

// The scale is pixels per canvas unit, so the expected units are the pixels divided by it.
struct ScaleCase {
    glm::vec2 pixels;
    engine::Canvas::ScreenMatch mode;
    float match;
    float scale;
    glm::vec2 units;
};

class CanvasScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScaleTest, ReferenceSizeScalesToTheWindow) {
    engine::World world;
    engine::Canvas& canvas = engine::CreateCanvas(world, "Canvas");
    canvas.SetPixelSize(GetParam().pixels);
    // The mode and the match value are set after the pixel size and must still count when the
    // scale is read.
    canvas.screenMatchMode = GetParam().mode;
    canvas.matchWidthOrHeight = GetParam().match;
    EXPECT_NEAR(canvas.scaleFactor(), GetParam().scale, 1e-4f);
    EXPECT_NEAR(canvas.size().x, GetParam().units.x, 1e-2f);
    EXPECT_NEAR(canvas.size().y, GetParam().units.y, 1e-2f);
}

using Match = engine::Canvas::ScreenMatch;
// The reference is 720 x 1280. For 1080 x 2400 the ratios are 1.5 and 1.875: Expand takes the
// smaller, giving 1080 / 1.5 = 720 by 2400 / 1.5 = 1600 units, so the reference always fits. A
// match of 0 follows the width and gives the same, while 1 follows the height and leaves 1080 /
// 1.875 = 576 units across. Constant pixel size keeps the scale at 1.
INSTANTIATE_TEST_SUITE_P(Windows, CanvasScaleTest,
                         ::testing::Values(ScaleCase{{540, 960}, Match::Expand, 0, 0.75f, {720, 1280}},
                                           ScaleCase{{1080, 2400}, Match::Expand, 0, 1.5f, {720, 1600}},
                                           ScaleCase{{1280, 720}, Match::Expand, 0, 0.5625f, {2275.56f, 1280}},
                                           ScaleCase{{1080, 2400}, Match::MatchWidthOrHeight, 1, 1.875f, {576, 1280}},
                                           ScaleCase{{1080, 2400}, Match::MatchWidthOrHeight, 0, 1.5f, {720, 1600}},
                                           ScaleCase{{800, 600}, Match::ConstantPixelSize, 0, 1.0f, {800, 600}}));

}  // namespace
