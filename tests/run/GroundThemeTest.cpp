// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>

#include "RunFlowFixture.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/Transform.h"
#include "run/GroundInfo.h"
#include "run/OpenDoor.h"

namespace runflow_test {
namespace {

// Difference of two angles in degrees, in (-180, 180].
float AngleGap(float a, float b) { return std::abs(std::fmod(a - b + 540.0f, 360.0f) - 180.0f); }

// Every theme sets its own sun, labels and glow, and its gate still opens: a theme's gate
// model that lost a part the door clips move would stay shut at the end of a won level.
TEST_F(RunFlowTest, EachThemeLightsItsBoardAndOpensItsOwnGate) {
    auto& sun = engine::GameObject::Create(world, "Directional Light").AddComponent<engine::Light>();
    GroundInfo* ground = GroundInfo::instance();
    ASSERT_NE(ground, nullptr);
    ASSERT_EQ(ground->lightColor.size(), 4u);
    ASSERT_EQ(ground->doorInfoList.size(), 4u);
    for (int t = 0; t < GroundInfo::kThemes; ++t) {
        SCOPED_TRACE(t);
        const auto i = static_cast<size_t>(t);
        ground->Init(t);
        EXPECT_EQ(sun.color, ground->lightColor[i]);
        EXPECT_EQ(ground->glowLines.Get()->startColor, ground->glowColor[i]);
        for (auto& label : ground->nowLvList) EXPECT_EQ(label.Get()->color, ground->labelColor[i]);

        ASSERT_EQ(ground->doorInfoList[i].openDoorList.size(), 1u);
        OpenDoor* door = ground->doorInfoList[i].openDoorList[0].Get();
        ASSERT_NE(door, nullptr);
        engine::Transform* left = door->transform().Find("DoorL");
        engine::Transform* right = door->transform().Find("DoorR");
        ASSERT_NE(left, nullptr);
        ASSERT_NE(right, nullptr);
        EXPECT_NE(door->transform().Find("Lock"), nullptr);
        ground->OpenDoor(true);
        Step(5);
        ground->OpenDoor(false);
        Step(120);  // the opening clip lasts 1.2 s
        // The leaves swing apart about their hinges.
        EXPECT_LT(AngleGap(left->localEulerAngles().y, -100.0f), 1.0f) << left->localEulerAngles().y;
        EXPECT_LT(AngleGap(right->localEulerAngles().y, 100.0f), 1.0f) << right->localEulerAngles().y;
    }
}

}  // namespace
}  // namespace runflow_test
