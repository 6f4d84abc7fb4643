// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <limits>

#include "config/DatasInfo.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace {

// Readers without a scene record (a screen built on its own) read the same defaults as a
// fresh record, rays included; with a record they read its values.
TEST(DatasInfoTest, CurrentIsTheScenesRecordOrItsDefaults) {
    {
        engine::World world;
        world.MakeCurrent();
        DatasInfo& scene = engine::GameObject::Create(world, "DatasInfo").AddComponent<DatasInfo>();
        scene.basicAtk = 99;
        world.Step();
        EXPECT_EQ(&DatasInfo::Current(), &scene);
        EXPECT_EQ(DatasInfo::Current().basicAtk, 99);
    }
    ASSERT_EQ(DatasInfo::instance(), nullptr);
    const DatasInfo& defaults = DatasInfo::Current();
    EXPECT_EQ(defaults.layerMask, DatasInfo::kRayLayers);
    EXPECT_EQ(defaults.basicAtk, 25);
    EXPECT_FLOAT_EQ(defaults.basicUp, 1.45f);
    EXPECT_EQ(defaults.offLineTimeReward, 600u);
}

TEST(DatasInfoTest, UpgradeValuesTruncateAndNeverOverflow) {
    const struct {
        float add;
        int basic, lv, value;
    } cases[] = {{0.2f, 25, 0, 25}, {0.2f, 25, 3, 40}, {0.5f, 50, 1, 75}, {0.18f, 50, 2, 68}};
    for (const auto& c : cases) EXPECT_EQ(DatasInfo::UpgradeValue(c.add, c.basic, c.lv), c.value) << c.lv;
    EXPECT_EQ(DatasInfo::UpgradeValue(0.2f, 25, std::numeric_limits<int>::max()),
              static_cast<int>(static_cast<float>(std::numeric_limits<int>::max() / 2)));
    EXPECT_EQ(DatasInfo::TruncUpgrade(std::numeric_limits<float>::quiet_NaN()), 0);
}

}  // namespace
