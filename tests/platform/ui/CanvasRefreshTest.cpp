// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/prefs/Paths.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuild.h"
#include "platform/ui/UISystem.h"

namespace {

using engine::GameObject;
using engine::Image;
using engine::Text;

// A canvas that keeps its draw list while nothing under it changes must refill it after any
// change that shows: the fault to catch is a change the next frame does not draw.
struct Assets {
    Assets() { engine::Paths::SetAssets(GAME_SOURCE_DIR "/assets"); }
};

struct Widgets {
    Assets assets;  // the interface atlas's sprites, before any image asks for one
    engine::World world;
    engine::UISystem& ui = world.Service<engine::UISystem>();
    engine::Canvas& canvas = engine::CreateCanvas(world, "Canvas");
    GameObject& panel = engine::CreateUIObject(world, "Panel", &canvas.transform(), {600, 900});
    engine::CanvasGroup& group = panel.AddComponent<engine::CanvasGroup>();
    Image& image = engine::CreateImage(world, "Image", &panel.transform(), "btn_blue", {200, 80}, {0, 200});
    Text& text = engine::CreateText(world, "Text", &panel.transform(), "Level 12", 32, {300, 60}, {0, -100});
    engine::Button& button = engine::CreateButton(world, "Button", &panel.transform(), "", "Go", {240, 90}, {0, -300});
    GameObject& hidden = engine::CreateUIObject(world, "Hidden", &panel.transform(), {100, 100});
    Image& hiddenImage = engine::CreateImage(world, "HiddenImage", &hidden.transform(), "", {50, 50});

    Widgets() {
        world.Service<engine::Renderer>().SetScreenSize(720, 1280);
        hidden.SetActive(false);
    }
    engine::RectTransform& rect(Text& t) { return *t.gameObject().GetComponent<engine::RectTransform>(); }
    // What a fill from scratch draws now.
    std::vector<engine::Vertex2D> Fresh() {
        canvas.Rebuild();
        return canvas.drawList().vertices();
    }
};

bool Same(const std::vector<engine::Vertex2D>& a, const std::vector<engine::Vertex2D>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].position != b[i].position || a[i].uv != b[i].uv || a[i].color != b[i].color || a[i].slot != b[i].slot)
            return false;
    return true;
}

struct Change {
    const char* name;
    std::function<void(Widgets&)> apply;
};

class CanvasRefreshTest : public ::testing::TestWithParam<Change> {};

TEST_P(CanvasRefreshTest, AChangeShowsOnTheNextRefresh) {
    Widgets w;
    w.ui.RebuildAll();
    const auto before = w.canvas.drawList().vertices();
    const std::uint64_t version = w.canvas.drawList().version();
    w.ui.RebuildAll();
    ASSERT_EQ(w.canvas.drawList().version(), version) << "nothing changed: the list is kept";

    GetParam().apply(w);
    w.ui.RebuildAll();
    const auto refreshed = w.canvas.drawList().vertices();
    EXPECT_NE(w.canvas.drawList().version(), version) << "the change was not drawn";
    EXPECT_TRUE(!Same(refreshed, before) || w.canvas.drawList().sortingOrder != 0) << "the change shows nowhere";
    EXPECT_TRUE(Same(refreshed, w.Fresh())) << "the refill draws what a fill from scratch draws";
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfSetter, CanvasRefreshTest,
    ::testing::Values(
        Change{"Color", [](Widgets& w) { w.image.SetColor({1, 0, 0, 1}); }},
        Change{"Alpha", [](Widgets& w) { w.text.SetAlpha(0.5f); }},
        Change{"Sprite", [](Widgets& w) { w.image.SetSprite("btn_green"); }},
        Change{"ImageType", [](Widgets& w) { w.image.SetType(Image::Type::Simple); }},
        Change{"Fill",
               [](Widgets& w) {
                   w.image.SetType(Image::Type::Filled);
                   w.image.SetFillMethod(Image::FillMethod::Horizontal);
                   w.image.SetFillAmount(0.5f);
               }},
        Change{"TextContent", [](Widgets& w) { w.text.SetText("Level 13"); }},
        Change{"FontSize", [](Widgets& w) { w.text.SetFontSize(24); }},
        Change{"Alignment", [](Widgets& w) { w.text.SetAlignment(engine::TextAnchor::MiddleLeft); }},
        Change{"Outline", [](Widgets& w) { w.text.SetOutline(!w.text.outline()); }},
        Change{"Padding", [](Widgets& w) { w.text.SetPadding({120, 0}); }},
        Change{"SizeDelta", [](Widgets& w) { w.rect(w.text).SetSizeDelta({60, 60}); }},
        Change{"Anchors", [](Widgets& w) { w.rect(w.text).SetAnchors({0, 0}, {0, 0}); }},
        Change{"Pivot", [](Widgets& w) { w.rect(w.text).SetPivot({0, 1}); }},
        Change{"AnchoredPosition", [](Widgets& w) { w.rect(w.text).SetAnchoredPosition({30, 40}); }},
        Change{"ParentSize",
               [](Widgets& w) {
                   w.rect(w.text).SetAnchors({0, 1}, {0, 1});
                   w.ui.RebuildAll();
                   w.panel.GetComponent<engine::RectTransform>()->SetSizeDelta({400, 700});
               }},
        Change{"GroupAlpha", [](Widgets& w) { w.group.SetAlpha(0.3f); }},
        Change{"LocalPosition", [](Widgets& w) { w.image.transform().SetLocalPosition({5, 210, 0}); }},
        Change{"LocalScale", [](Widgets& w) { w.panel.transform().SetLocalScale(glm::vec3(0.9f)); }},
        Change{"LocalRotation", [](Widgets& w) { w.image.transform().SetLocalEulerAngles({0, 0, 10}); }},
        Change{"SetActiveOff", [](Widgets& w) { w.image.gameObject().SetActive(false); }},
        Change{"SetActiveOn", [](Widgets& w) { w.hidden.SetActive(true); }},
        // Changed while hidden, then shown: the hidden part was never looked at.
        Change{"ChangedWhileHidden",
               [](Widgets& w) {
                   w.hiddenImage.SetColor({0, 1, 0, 1});
                   w.hidden.SetActive(true);
               }},
        Change{"ChangedWhileFadedOut",
               [](Widgets& w) {
                   w.group.SetAlpha(0.0f);
                   w.ui.RebuildAll();
                   w.image.SetColor({0, 0, 1, 1});
                   w.ui.RebuildAll();
                   w.group.SetAlpha(1.0f);
               }},
        Change{"Disabled", [](Widgets& w) { w.image.SetEnabled(false); }},
        Change{"ButtonNotInteractable", [](Widgets& w) { w.button.SetInteractable(false); }},
        Change{"ComponentAdded", [](Widgets& w) { w.panel.AddComponent<Image>(); }},
        Change{"ObjectCreated",
               [](Widgets& w) { engine::CreateImage(w.world, "New", &w.panel.transform(), "", {30, 30}, {-200, 0}); }},
        Change{"ObjectDestroyed", [](Widgets& w) { w.world.Destroy(&w.image.gameObject()); }},
        Change{"ComponentDestroyed", [](Widgets& w) { w.world.Destroy(&w.text); }},
        Change{"Reparented", [](Widgets& w) { w.image.transform().SetParent(&w.canvas.transform(), false); }},
        Change{"SiblingOrder", [](Widgets& w) { w.image.transform().SetAsLastSibling(); }},
        Change{"ScreenSize", [](Widgets& w) { w.world.Service<engine::Renderer>().SetScreenSize(1080, 1920); }},
        Change{"SortingOrder", [](Widgets& w) { w.canvas.sortingOrder = 7; }},
        Change{"Tween",
               [](Widgets& w) {
                   engine::LocalMoveTo(w.image.transform(), {0, 300, 0}, 1.0f);
                   engine::FloatTo(0.0f, 1.0f, 1.0f, [&w](float v) { w.image.SetFillAmount(1.0f - v * 0.5f); });
                   w.image.SetType(Image::Type::Filled);
                   w.ui.RebuildAll();
                   for (int i = 0; i < 10; ++i) w.world.Step();
               }}),
    [](const ::testing::TestParamInfo<Change>& p) { return std::string(p.param.name); });

// Refilling the list follows its content alone: a canvas with nothing new stays as it was
// frame after frame, and a setter given the value it holds marks nothing.
TEST(CanvasRefresh, KeepsItsListWhileNothingChanges) {
    Widgets w;
    w.ui.RebuildAll();
    const std::uint64_t version = w.canvas.drawList().version();
    w.image.SetColor(w.image.color());
    w.text.SetText(w.text.text());
    w.group.SetAlpha(w.group.alpha());
    w.rect(w.text).SetSizeDelta(w.rect(w.text).sizeDelta());
    w.image.transform().SetLocalPosition(w.image.transform().localPosition());
    for (int i = 0; i < 5; ++i) w.world.Step();
    w.ui.RebuildAll();
    EXPECT_EQ(w.canvas.drawList().version(), version);
    EXPECT_FALSE(w.canvas.Refresh());
}

}  // namespace
