// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "config/ConfigAssets.h"
#include "config/ConfigManager.h"
#include "config/SkinConfig.h"
#include "config/WeaponConfig.h"
#include "platform/prefs/Paths.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/SpriteAtlas.h"
#include "ui/IconSprites.h"
#include "ui/UIManager.h"

namespace {

const std::filesystem::path kAssets = std::filesystem::path(GAME_SOURCE_DIR) / "assets";

// A hero table with the given ids in row order.
SkinConfig Heroes(const std::vector<int>& ids) {
    SkinConfig table;
    IConfig::Rows rows;
    for (int id : ids) rows.push_back({std::to_string(id), "Hero", "英雄", "0", "0", "50"});
    EXPECT_TRUE(table.ReSetData({"id", "nameEnglish", "nameChinese", "type", "price", "hp"}, rows));
    return table;
}

WeaponConfig Weapons(const std::vector<int>& ids) {
    WeaponConfig table;
    IConfig::Rows rows;
    for (int id : ids) rows.push_back({std::to_string(id), "0", "0", "25"});
    EXPECT_TRUE(table.ReSetData({"id", "type", "price", "atk"}, rows));
    return table;
}

// The sprite's pixels, row by row, out of the atlas texture.
std::vector<std::uint8_t> Pixels(const engine::Sprite& sprite) {
    const auto& all = sprite.texture->pixels();
    const int width = sprite.texture->width();
    std::vector<std::uint8_t> out;
    for (int y = 0; y < static_cast<int>(sprite.pixels.h); ++y) {
        const auto row =
            (static_cast<std::size_t>(sprite.pixels.y) + y) * width + static_cast<std::size_t>(sprite.pixels.x);
        out.insert(out.end(), all.begin() + static_cast<std::ptrdiff_t>(row * 4),
                   all.begin() + static_cast<std::ptrdiff_t>((row + static_cast<std::size_t>(sprite.pixels.w)) * 4));
    }
    return out;
}

double OpaqueShare(const std::vector<std::uint8_t>& rgba) {
    std::size_t opaque = 0;
    for (std::size_t i = 3; i < rgba.size(); i += 4) opaque += rgba[i] > 200;
    return static_cast<double>(opaque) / static_cast<double>(rgba.size() / 4);
}

// Every row of the shipped hero and weapon tables has its picture in the shipped atlas: a
// full-size sprite with something drawn in it, and no two alike (a copied description).
TEST(IconSprites, ShippedAtlasHasAPictureForEveryHeroAndWeaponRow) {
    game::ConfigAssets tables;
    std::vector<std::string> errors;
    ASSERT_TRUE(tables.Load(kAssets, errors)) << (errors.empty() ? "" : errors.front());
    engine::SpriteAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.Load(kAssets / "ui" / "atlas.json", &error)) << error;

    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::size_t rows;
        double minOpaque;  // a portrait fills its disc, a weapon a diagonal strip
    };
    const Case cases[] = {
        {"hero", game::IconSprites::HeroList(tables.skinConfig), tables.skinConfig.infos.size(), 0.6},
        {"weapon", game::IconSprites::WeaponList(tables.weaponConfig), tables.weaponConfig.infos.size(), 0.08},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_GT(c.rows, 0u);
        ASSERT_EQ(c.names.size(), c.rows);
        std::set<std::vector<std::uint8_t>> seen;
        for (const std::string& name : c.names) {
            ASSERT_FALSE(name.empty()) << "a row's id lies outside the table";
            const engine::Sprite* sprite = atlas.Find(name);
            ASSERT_NE(sprite, nullptr) << name << " is not in the atlas";
            EXPECT_EQ(sprite->size(), glm::vec2(96, 96)) << name;
            const auto pixels = Pixels(*sprite);
            EXPECT_GT(OpaqueShare(pixels), c.minOpaque) << name;
            EXPECT_TRUE(seen.insert(pixels).second) << name << " looks like another " << c.what;
        }
    }
}

TEST(IconSprites, ListsHoldEachRowAtItsId) {
    struct Case {
        std::vector<int> ids;
        std::vector<std::string> heroes;
    };
    const Case cases[] = {
        {{}, {}},
        {{0, 1, 2}, {"hero_0", "hero_1", "hero_2"}},
        {{2, 0, 1}, {"hero_0", "hero_1", "hero_2"}},  // rows out of order
        {{0, 7, -1}, {"hero_0", "", ""}},             // ids past the rows leave gaps, never a crash
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::IconSprites::HeroList(Heroes(c.ids)), c.heroes);
        std::vector<std::string> weapons = c.heroes;
        for (std::string& name : weapons)
            if (!name.empty()) name.replace(0, 4, "weapon");
        EXPECT_EQ(game::IconSprites::WeaponList(Weapons(c.ids)), weapons);
    }
}

// The manager fills its lists from the config manager's tables as it wakes; lists the scene
// set before are kept.
TEST(IconSprites, UIManagerFillsWhatTheSceneLeftEmpty) {
    engine::Paths::SetAssets(kAssets);  // the config manager reads the shared tables too
    SkinConfig heroes = Heroes({0, 1});
    WeaponConfig weapons = Weapons({0, 1, 2});
    engine::World world;
    auto& configObject = engine::GameObject::Create(world, "ConfigManager");
    configObject.SetActive(false);
    auto& config = configObject.AddComponent<ConfigManager>();
    config.SkinConfig = &heroes;
    config.weaponConfig = &weapons;
    configObject.SetActive(true);

    auto& uiObject = engine::GameObject::Create(world, "UIManager");
    uiObject.SetActive(false);
    auto& ui = uiObject.AddComponent<UIManager>();
    ui.heroList = {"hero_special"};
    uiObject.SetActive(true);
    EXPECT_EQ(ui.heroList, (std::vector<std::string>{"hero_special"}));
    EXPECT_EQ(ui.weaponIcon, (std::vector<std::string>{"weapon_0", "weapon_1", "weapon_2"}));
}

}  // namespace
