// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "enemies/EffectCatalog.h"
#include "enemies/HazardTemplates.h"

namespace hazards_test {
namespace {

// Checks the effect catalogue against the shipped JSON and against a small broken one, and runs
// the content check over the shipped assets. Loading and parsing return a bool and add one message
// per fault to a list, while sound entries are stored and found by index. A faulty entry makes the
// result false but does not stop the entries after it.
TEST(EffectCatalogTest, TheShippedEffectsAllLoad) {
    game::EffectCatalog catalog;
    std::vector<std::string> errors;
    EXPECT_TRUE(catalog.Load(GAME_SOURCE_DIR "/assets/effects/effects.json", errors));
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // Adding or removing a shipped effect means changing kEffectCount with it.
    EXPECT_EQ(catalog.size(), static_cast<size_t>(game::HazardTemplates::kEffectCount));
    ASSERT_NE(catalog.Find(9), nullptr);
    EXPECT_GT(catalog.Find(9)->harm, 0.0f);  // the explosions that hurt carry a volume
    EXPECT_GT(catalog.Find(24)->harm, 0.0f);
    EXPECT_EQ(catalog.Find(13)->harm, 0.0f);
    EXPECT_TRUE(catalog.Find(4)->number);
    EXPECT_EQ(catalog.Find(2)->model, "coin");
}

TEST(EffectCatalogTest, ABrokenEntryIsNamedAndLeftOutWhileTheOthersLoad) {
    // Entries 0 to 4 break one rule each, the next is sound and the last repeats its index.
    // Entries 3 and 4 have no allTime and get no message for it, so that key may be left out.
    const auto json = nlohmann::json::parse(R"({"effects": [
        {"index": 0, "allTime": 60, "particles": [{"shape": "star"}]},
        {"index": 1, "allTime": 30, "colour": "red"},
        {"index": 2, "allTime": -5},
        {"index": 3, "model": "../secret"},
        {"index": 4, "particles": [{"speed": [3, 1]}]},
        {"index": 5, "allTime": 20, "particles": [{"burst": 4, "from": "#ff0000"}]},
        {"index": 5, "allTime": 10}
    ]})");
    game::EffectCatalog catalog;
    std::vector<std::string> errors;
    EXPECT_FALSE(catalog.Parse(json, "effects/test.json", errors));
    // Text and order are both fixed here. The number in brackets is the position in the array, not
    // the effect's index: the repeated index 5 is reported as effects[6].
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "effects/test.json: effects[0].particles[0].shape: unknown shape \"star\"",
                          "effects/test.json: effects[1].colour: unknown key",
                          "effects/test.json: effects[2].allTime: not above 0",
                          "effects/test.json: effects[3].model: not a plain name",
                          "effects/test.json: effects[4].particles[0].speed: min above max",
                          "effects/test.json: effects[6].index: repeated",
                      }));
    EXPECT_EQ(catalog.size(), 1u);
    ASSERT_NE(catalog.Find(5), nullptr);
    // 20 and not 10 shows that the first of two entries with the same index is kept.
    EXPECT_EQ(catalog.Find(5)->allTime, 20);
    // Six hex digits give no alpha, which then becomes 1.
    EXPECT_EQ(catalog.Find(5)->particles[0].from, glm::vec4(1, 0, 0, 1));
}

}  // namespace
}  // namespace hazards_test

namespace hazards_test {
namespace {

TEST(HazardAssetsTest, TheShippedModelsAndEffectsPassTheContentCheck) {
    std::string error;
    EXPECT_TRUE(game::HazardTemplates::CheckAssets(GAME_SOURCE_DIR "/assets", error)) << error;
}

}  // namespace
}  // namespace hazards_test
