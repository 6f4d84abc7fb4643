// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "core/AppData.h"
#include "core/Pool_Comp.h"
#include "platform/device/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIBuild.h"
#include "ui/AdapterSafeArea.h"
#include "ui/ScrollRectHelper.h"
#include "ui/TopMoney.h"
#include "ui/UIPool.h"

namespace {

// Drives four UI components through small scenes built in code: the paging of a scroll list, item
// pooling, a counting money label and a bar that gives way to a notch. Each test makes its own
// World, calls the component or steps the World by whole frames, and then reads the component's
// fields. Objects that need their surroundings ready stay inactive until those are set. AppData
// and Device outlive a World, so the tests that change them reset them afterwards.
TEST(ScrollRectHelperTest, PageTableAndSnap) {
    engine::World world;
    auto& helper = engine::GameObject::Create(world, "Scroll").AddComponent<ScrollRectHelper>();
    helper.BuildPages(5);
    EXPECT_EQ(helper.listPageValue, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_FLOAT_EQ(helper.pageIndex, 4.0f);

    struct Case {
        float begin, end, target;
        int page;
    };
    const Case cases[] = {
        {0.2f, 0.3f, 0.5f, 2},     // 0.3 + 0.11 is nearest to 0.5
        {0.3f, 0.2f, 0.0f, 0},     // 0.2 - 0.11 is nearest to 0
        {0.9f, 0.985f, 1.0f, 4},   // pushed past the end stays on the last page
        {0.5f, 0.485f, 0.25f, 1},  // 0.375: halfway, the earlier page wins
    };
    for (const Case& c : cases) {
        helper.OnBeginDrag(c.begin);
        helper.OnEndDrag(c.end);
        EXPECT_FLOAT_EQ(helper.m_targetPos, c.target) << c.begin << " -> " << c.end;
        EXPECT_EQ(helper.nowindex, c.page) << c.begin << " -> " << c.end;
        EXPECT_FALSE(helper.isDrag);
    }

    // The last case left the target at 0.25, so reading 0 after the press shows that the button
    // writes the target even when there is no page further left.
    helper.nowindex = 0;
    helper.BtnLeftGo();
    EXPECT_EQ(helper.nowindex, 0);
    EXPECT_FLOAT_EQ(helper.m_targetPos, 0.0f);
    // Six presses from page 0 are two more than the four steps to the last page, so the index has
    // to stop at 4.
    for (int i = 0; i < 6; ++i) helper.BtnRightGo();
    EXPECT_EQ(helper.nowindex, 4);

    // Page indicators follow the current page.
    std::vector<engine::GameObject*> dots;
    for (int i = 0; i < 3; ++i) dots.push_back(&engine::GameObject::Create(world, "Dot"));
    helper.PageList = dots;
    helper.ShowNowPlayer(1);
    EXPECT_FALSE(dots[0]->activeSelf());
    EXPECT_TRUE(dots[1]->activeSelf());
    EXPECT_FALSE(dots[2]->activeSelf());

    // Fewer entries than a page: a single page, and the buttons stay put.
    helper.pageCount = 4;
    helper.BuildPages(3);
    EXPECT_EQ(helper.listPageValue, (std::vector<float>{0.0f}));
    // Whatever index the five-page table left behind, it must not survive into a table whose only
    // index is 0.
    helper.BtnRightGo();
    EXPECT_EQ(helper.nowindex, 0);
}

// The snapping step moves a part of the way that never passes the target: a jump at high
// speed lands on its page in one frame.
TEST(ScrollRectHelperTest, SnappingNeverOvershoots) {
    engine::World world;
    engine::Canvas& canvas = engine::CreateCanvas(world, "Canvas");
    engine::GameObject& view = engine::CreateUIObject(world, "Scroll", &canvas.transform(), {300, 100});
    // Inactive while it is wired up: the activation below is to find the ScrollRect and read the
    // five entries, so content and listItem have to be set before it.
    view.SetActive(false);
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    engine::GameObject& content = engine::CreateUIObject(world, "Content", &view.transform(), {1500, 100});
    // Five entries of 300 fill the 1500 wide content. The view shows 300 of it, which leaves 1200
    // to scroll, so one page is 300 / 1200 = 0.25 of the normalized range.
    for (int i = 0; i < 5; ++i) engine::CreateUIObject(world, "Entry", &content.transform(), {300, 100});
    scroll.content = content.GetComponent<engine::RectTransform>();
    auto& helper = view.AddComponent<ScrollRectHelper>();
    helper.listItem = &content;
    view.SetActive(true);
    ASSERT_EQ(helper.sRect, &scroll);
    ASSERT_EQ(helper.listPageValue.size(), 5u);
    scroll.SetHorizontalNormalizedPosition(0.0f);

    helper.StartCoroutine(helper.ToTarPage(0.5f));
    world.Step();
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 0.5f, 1e-4f);
    world.Step();
    EXPECT_FLOAT_EQ(helper.smooting, helper.normalSpeed);

    helper.m_targetPos = 0.75f;  // at normal speed a twelfth of the way a frame
    world.Step();
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 0.5f + 0.25f * 5.0f / 60.0f, 1e-4f);
}

// An empty component whose presence on an item proves that the prefab's build function ran on it.
class Marker : public engine::Behaviour {};

TEST(UIPoolTest, ItemsComeFromNamedPoolsAndReturnInOrder) {
    engine::World world;
    auto& pool = engine::GameObject::Create(world, "UIPool").AddComponent<UIPool>();
    ASSERT_EQ(UIPool::instance(), &pool);
    pool.itemPrefab.push_back(engine::Prefab{"LvItme", [](engine::GameObject& o) { o.AddComponent<Marker>(); }});
    auto& strip = engine::GameObject::Create(world, "Strip");

    engine::GameObject* first = pool.CreateItem(0, &strip.transform());
    engine::GameObject* second = pool.CreateItem(0, &strip.transform());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "LvItme(Clone)_0");
    EXPECT_EQ(second->name(), "LvItme(Clone)_1");
    EXPECT_EQ(first->transform().parent(), &strip.transform());
    EXPECT_EQ(pool._name, "Pool_LvItme");
    EXPECT_EQ(pool.m_Pool->transform().parent(), &pool.transform());
    EXPECT_EQ(pool.itemList.size(), 2u);
    EXPECT_NE(first->GetComponent<Marker>(), nullptr);

    pool.RestoreAll();
    EXPECT_TRUE(pool.itemList.empty());
    EXPECT_FALSE(first->activeInHierarchy());
    // The same pointers come back, so a returned item is reused instead of built anew, and the
    // second call shows that a null parent is accepted.
    EXPECT_EQ(pool.CreateItem(0, &strip.transform()), first);  // first back, first out
    EXPECT_EQ(pool.CreateItem(0, nullptr), second);
    EXPECT_EQ(pool.CreateItem(3, nullptr), nullptr);  // no such template
}

TEST(TopMoneyTest, CountsUpToANewAmountAndShowsAnUnchangedOneAtOnce) {
    engine::World world;
    // A reference into the AppData singleton: each later assignment changes the saved amount
    // itself, and RefreshMoney then makes the label take it up.
    double& saved = AppData::instance().moneyNum;
    saved = 120;
    auto& object = engine::GameObject::Create(world, "TopMoney");
    object.SetActive(false);
    auto& money = object.AddComponent<TopMoney>();
    object.SetActive(true);
    EXPECT_EQ(TopMoney::instance(), &money);
    EXPECT_EQ(money.shownText(), "120");

    saved = 360;
    money.RefreshMoney();
    world.Run(12);  // 0.2 s: on the way
    const int midway = std::stoi(money.shownText());
    EXPECT_GT(midway, 120);
    EXPECT_LT(midway, 360);
    // That makes 32 frames in all, a little over half a second, by which time the count must have
    // arrived.
    world.Run(20);
    EXPECT_EQ(money.shownText(), "360");
    EXPECT_DOUBLE_EQ(money._moneyNum, 360);
    saved = 3e9;  // past the 32-bit range
    money.RefreshMoney();
    world.Run(30);
    EXPECT_EQ(money.shownText(), "3000000000");
    AppData::ResetInstance();
}

TEST(AdapterSafeAreaTest, MovesBelowANotchOnly) {
    struct Case {
        float safeHeight;
        const char* notch;
        float y;
    };
    // A 720 px wide widget on a 720 x 1560 screen: canvas units equal pixels here.
    const Case cases[] = {{1560, "0", 100}, {1480, "1", 100 - 80 - 40}};
    // The second case leaves 1560 - 1480 = 80 px outside the safe area; the widget goes down by
    // those 80 and 40 more, from 100 to -20. The first case has no such strip, so the widget must
    // keep its 100.
    for (const Case& c : cases) {
        engine::Device::Reset();
        engine::Device::SetScreenSize(720, 1560);
        engine::Device::SetSafeArea({0, 0, 720, c.safeHeight});
        engine::World world;
        auto& object = engine::GameObject::Create(world, "TopBar");
        object.SetActive(false);
        object.AddComponent<engine::RectTransform>().SetSizeDelta({720, 100});
        object.transform().SetLocalPosition({0, 100, 5});
        auto& adapter = object.AddComponent<AdapterSafeArea>();
        object.SetActive(true);
        world.Step();
        EXPECT_EQ(adapter.hasNotchAt, c.notch);
        EXPECT_FLOAT_EQ(object.transform().localPosition().y, c.y);
    }
    engine::Device::Reset();
}

}  // namespace
