// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <chrono>

#include "RunFlowFixture.h"
#include "config/DatasInfo.h"
#include "core/LocalTime.h"
#include "core/Utils.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "run/GroundInfo.h"
#include "run/PlayerControl.h"

namespace runflow_test {
namespace {

TEST(GroundInfoLabel, ShowsTheNextLevelOrTheClearMark) {
    const struct {
        int lvId, teaching;
        const char* text;
    } cases[] = {{5, 4, "6"}, {59, 4, "60"}, {60, 4, "通关"}, {120, 9, "通关"}, {61, 4, "2"}, {1, 2, "3"}};
    for (const auto& c : cases) EXPECT_EQ(GroundInfo::NowLvText(c.lvId, c.teaching), c.text) << c.lvId;
}

TEST_F(RunFlowTest, GroundDressesOnlyTheThemeAsked) {
    GroundInfo* ground = GroundInfo::instance();
    ASSERT_NE(ground, nullptr);
    ASSERT_EQ(ground->groundList.size(), 4u);
    // A theme is dressed, gate and all, the first time it is shown.
    const int dressedBefore = ground->groundList[1]->transform().childCount();
    EXPECT_TRUE(ground->doorInfoList[1].openDoorList.empty());
    data().lv_Id = 64;
    ground->Init(1);
    EXPECT_GT(ground->groundList[1]->transform().childCount(), dressedBefore);
    ASSERT_EQ(ground->doorInfoList[1].openDoorList.size(), 1u);
    const int dressed = ground->groundList[1]->transform().childCount();
    ground->Init(1);
    EXPECT_EQ(ground->groundList[1]->transform().childCount(), dressed);  // once
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(ground->groundList[i]->activeSelf(), i == 1) << i;
    const auto& renderer = world.Service<engine::Renderer>();
    EXPECT_EQ(renderer.ambientSkyColor, glm::vec3(ground->colorInfo[1].color[0]));
    EXPECT_EQ(renderer.ambientGroundColor, glm::vec3(ground->colorInfo[1].color[2]));
    for (auto& label : ground->nowLvList) EXPECT_EQ(label.Get()->text, "Lv.5");
    // Every ground shown has its gate, and the walls stop slides on their own layer.
    for (int t = 0; t < GroundInfo::kThemes; ++t) ground->Init(t);
    for (const DoorInfo& doors : ground->doorInfoList) EXPECT_EQ(doors.openDoorList.size(), 1u);
    engine::GameObject* far = engine::GameObject::Find("GroundInfo/WallFar");
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->tag(), "Boundary");
    EXPECT_NE(DatasInfo::kRayLayers & (1 << far->layer()), 0);
}

// The sign on the gate faces the run camera, which looks down on it: its upper edge leans
// back toward the gate, and where it entered the lintel the lintel hid the top of the clear
// mark's tall glyphs. No point of the sign's face may stand inside a part of any gate.
TEST_F(RunFlowTest, GateSignStandsClearOfEveryGate) {
    GroundInfo* ground = GroundInfo::instance();
    ASSERT_NE(ground, nullptr);
    const glm::quat view = engine::Transform::EulerToQuat(hero->startQu);
    const glm::vec3 right = view * glm::vec3(1, 0, 0), up = view * glm::vec3(0, 1, 0);
    for (int theme = 0; theme < 4; ++theme) {
        data().lv_Id = 60 * (theme + 1);
        ground->Init(theme);
        ASSERT_FALSE(ground->nowLvList.empty());
        const engine::TextLabel& sign = *ground->nowLvList[0].Get();
        ASSERT_EQ(sign.text, "通关");
        // Two full-width glyphs, each a line high.
        const float line = static_cast<float>(sign.fontSize) * sign.characterSize;
        const glm::vec3 centre = sign.transform().position();
        std::vector<std::pair<glm::vec3, glm::vec3>> parts;  // world boxes of what the ground draws
        for (const engine::MeshRenderer* r :
             ground->groundList[static_cast<size_t>(theme)]->GetComponentsInChildren<engine::MeshRenderer>()) {
            if (!r->mesh || r->mesh->vertices.empty()) continue;
            glm::vec3 lo(1e9f), hi(-1e9f);
            const glm::mat4 toWorld = r->DrawMatrix();
            for (const glm::vec3& v : r->mesh->vertices) {
                const glm::vec3 w(toWorld * glm::vec4(v, 1.0f));
                lo = glm::min(lo, w), hi = glm::max(hi, w);
            }
            parts.emplace_back(lo, hi);
        }
        ASSERT_FALSE(parts.empty());
        for (int i = 0; i <= 8; ++i)
            for (int j = 0; j <= 4; ++j) {
                const glm::vec3 p = centre + right * (line * (i / 4.0f - 1.0f)) + up * (line * (j / 4.0f - 0.5f));
                for (const auto& [lo, hi] : parts) {
                    const bool inside = glm::all(glm::greaterThan(p, lo)) && glm::all(glm::lessThan(p, hi));
                    ASSERT_FALSE(inside) << "theme " << theme << ": the sign's point " << p.x << " " << p.y << " "
                                         << p.z << " lies in a part of the gate";
                }
            }
    }
}

TEST_F(RunFlowTest, TuningRecordTakesTheRayLayersWhenEnabled) {
    DatasInfo* d = DatasInfo::instance();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->layerMask, DatasInfo::kRayLayers);
    for (int layer : {9, 10, 18, 19, 20, 21}) EXPECT_EQ(d->layerMask & (1 << layer), 0) << layer;
    EXPECT_EQ(d->basicAtk, 25);
    EXPECT_FLOAT_EQ(d->rewardNum, 10.0f);
}

TEST_F(RunFlowTest, DayRollMovesTheCalendarOnlyAfterAClaim) {
    DatasInfo* d = DatasInfo::instance();
    game::LocalTime::SetSource([] { return Utils::MakeDateTime(2026, 1, 5, 9); });
    data().myTime = "202614";
    data().yesDay = 5;
    data().dayHaveOk = {true, true, true, true, true, false};
    d->TimeInfo(true);
    EXPECT_EQ(data().yesDay, 5);  // today's day not claimed yet
    EXPECT_EQ(data().myTime, "20260105");
    data().myTime = "202614";
    data().dayHaveOk[5] = true;
    d->TimeInfo(true);
    EXPECT_EQ(data().yesDay, 0);
    EXPECT_TRUE(data().maxBool);
    EXPECT_EQ(data().dayHaveOk, std::vector<bool>(6, false));
    EXPECT_TRUE(data().first);
    game::LocalTime::SetSource(nullptr);
}

}  // namespace
}  // namespace runflow_test
