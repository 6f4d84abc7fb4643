// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/render/Model.h"
#include "run/PlayerControl.h"

namespace {

const std::filesystem::path kModels = std::filesystem::path(GAME_SOURCE_DIR) / "assets" / "models";

// Every hero can hold a weapon and carries the parts the hero's clips move; every weapon
// id of the table has a model.
TEST(HeroAssets, HeroesAndWeaponsLoadWithTheirParts) {
    for (int i = 0; i < PlayerControl::kHeroCount; ++i) {
        std::string error;
        auto hero = engine::Model::Load(kModels / "heroes" / ("hero" + std::to_string(i) + ".json"), &error);
        ASSERT_TRUE(hero) << error;
        for (const char* part : {"Hips", "Body", "Head", "ArmL", "ArmR", "LegL", "LegR", "WeaponSlot"})
            EXPECT_TRUE(hero->FindPart(part)) << "hero" << i << " lacks " << part;
    }
    for (int i = 0; i < PlayerControl::kWeaponCount; ++i) {
        std::string error;
        EXPECT_TRUE(engine::Model::Load(kModels / "weapons" / ("weapon" + std::to_string(i) + ".json"), &error))
            << error;
    }
}

}  // namespace
