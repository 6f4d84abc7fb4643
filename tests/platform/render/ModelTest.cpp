// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/prefs/Paths.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

using namespace engine;

namespace {

// Tests models from JSON text to objects in a world: the shipped files load and nest their parts,
// broken ones are refused with a message that names the place, colours parse in their several
// forms, and lookup by name stays inside the models folder. Load reads a path and Parse takes JSON
// already read, both reporting through an error string, while Get takes a bare name and depends on
// the assets folder set through Paths. That folder is shared state, so the test that changes it
// puts it back.
TEST(Model, ShippedModelsLoadWithNamedPartsAndPivots) {
    const auto dir = std::filesystem::path(GAME_SOURCE_DIR) / "assets" / "models";
    // Every shipped model loads, whoever added it.
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        std::string error;
        EXPECT_TRUE(Model::Load(entry.path(), &error)) << error;
        ++count;
    }
    EXPECT_GE(count, 3);
    auto hero = Model::Load(dir / "hero.json");
    ASSERT_TRUE(hero);
    World world;
    GameObject& root = hero->Instantiate(world);
    EXPECT_EQ(root.name(), "hero");
    Transform* blade = root.transform().Find("hips/body/armR/handR/sword/blade");
    ASSERT_TRUE(blade) << "parts nest under their parents by name";
    EXPECT_TRUE(blade->gameObject().GetComponent<MeshRenderer>());
    EXPECT_FALSE(root.transform().Find("hips")->gameObject().GetComponent<MeshRenderer>()) << "a shapeless pivot";
    EXPECT_TRUE(root.GetComponent<BlobShadow>());
    // Turning a part turns its shape about the pivot: the arm's shoulder stays put.
    Transform* arm = root.transform().Find("hips/body/armL");
    // Taken before the turn, so the check compares the same pivot in world space before and after.
    const glm::vec3 shoulder = arm->position();
    arm->SetLocalEulerAngles({90, 0, 0});
    EXPECT_NEAR(glm::distance(arm->position(), shoulder), 0.0f, 1e-5f);
    // Instances share meshes and materials.
    GameObject& second = hero->Instantiate(world);
    // Compares the pointers, not the colours: a second instance with an equal but separate
    // material would fail.
    EXPECT_EQ(second.transform().Find("hips/body")->gameObject().GetComponent<MeshRenderer>()->material,
              root.transform().Find("hips/body")->gameObject().GetComponent<MeshRenderer>()->material);
}

// One broken document and a piece of the message it must produce; a piece is enough, so the
// wording around it can change.
struct BadModel {
    const char* json;
    const char* message;
};

class BrokenModel : public ::testing::TestWithParam<BadModel> {};

// The JSON here is well formed, so the refusal comes from the model's own rules and not from the
// JSON parser.
TEST_P(BrokenModel, IsRefusedWithWhereAndWhy) {
    std::string error;
    EXPECT_FALSE(Model::Parse(nlohmann::json::parse(GetParam().json), "models/x.json", &error));
    // Searching backwards from position 0 can match at the very start alone, so this is a test for
    // the prefix.
    EXPECT_EQ(error.rfind("models/x.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenModel,
    ::testing::Values(
        BadModel{R"({"parts": [{"name": "a"}]})", "no \"name\""},
        BadModel{R"({"name": "m", "parts": []})", "non-empty list"},
        BadModel{R"({"name": "m", "colour": 1, "parts": [{"name": "a"}]})", "unknown key \"colour\""},
        BadModel{R"({"name": "m", "parts": [{"name": "a", "shape": "torus"}]})", "unknown shape"},
        BadModel{R"({"name": "m", "parts": [{"name": "a", "size": [1, 2]}]})", "parts[0].size: not [x, y, z]"},
        BadModel{R"({"name": "m", "parts": [{"name": "a", "pivot": [0, 1e30, 0]}]})",
                 "parts[0].pivot: not [x, y, z] of numbers from -1000 to 1000"},
        BadModel{R"({"name": "m", "shadow": "big", "parts": [{"name": "a"}]})", "shadow: not a size"},
        BadModel{R"({"name": "m", "parts": [{"name": "a"}, 3]})", "parts[1] is not an object"},
        BadModel{R"({"name": "m", "parts": [{"name": "a", "color": "#12345"}]})", "not a colour"},
        BadModel{R"({"name": "m", "parts": [{"name": "a"}, {"name": "a"}]})", "used twice"},
        BadModel{R"({"name": "m", "parts": [{"name": "b", "parent": "a"}, {"name": "a"}]})",
                 "parent \"a\" is not a part listed before it"},
        BadModel{R"({"name": "m", "parts": [{"name": "a", "pivt": [0, 0, 0]}]})", "parts[0]: unknown key \"pivt\""}));

// The same variable is reused for the forms that parse, so each check follows its own successful
// call.
TEST(Model, ColoursInEveryForm) {
    glm::vec4 c;
    ASSERT_TRUE(ParseColor("#ff8000", c));
    // Hex 80 is 128, so green is 128 / 255, about 0.502; six digits leave alpha at 1.
    EXPECT_NEAR(c.g, 128 / 255.0f, 1e-5f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    ASSERT_TRUE(ParseColor("#00000080", c));
    EXPECT_NEAR(c.a, 128 / 255.0f, 1e-5f);
    // Numbers in a list are already fractions: 2.0 is clamped to 1 instead of being refused, and a
    // missing fourth number is accepted.
    ASSERT_TRUE(ParseColor(nlohmann::json::array({0.5, 2.0, 0.0}), c));
    EXPECT_FLOAT_EQ(c.g, 1.0f);
    EXPECT_FALSE(ParseColor("ff8000", c));
    EXPECT_FALSE(ParseColor("#ff80zz", c));
    EXPECT_FALSE(ParseColor(nlohmann::json::array({1, "x", 0}), c));
}

TEST(Model, GetStaysInsideTheModelsFolderAndReportsMissingFiles) {
    Paths::SetAssets(std::filesystem::path(GAME_SOURCE_DIR) / "assets");
    EXPECT_TRUE(Model::Get("crate"));
    // Two lookups of one name must give the same model, not two equal ones.
    EXPECT_EQ(Model::Get("crate"), Model::Get("crate"));
    EXPECT_TRUE(Model::Get("heroes/hero1"));
    // Refused here are climbing out, absolute paths, empty path segments, backslashes, a leading
    // dot and the empty name; "heroes/hero1" above shows that a plain subfolder is fine.
    for (const char* bad : {"../settings", "heroes/../../settings", "/etc/passwd", "heroes/", "heroes//hero1",
                            "heroes\\hero1", "./crate", ""})
        EXPECT_FALSE(Model::Get(bad)) << bad;
    EXPECT_FALSE(Model::Get("no_such_model"));
    // Another assets folder is another set of files, not the models read before.
    const auto other = std::filesystem::temp_directory_path() / ("model_get_" + std::to_string(::getpid()));
    std::filesystem::create_directories(other / "models");
    {
        std::ofstream(other / "models" / "crate.json")
            << R"({"name": "other", "parts": [{"name": "body", "shape": "box"}]})";
    }
    Paths::SetAssets(other);
    ASSERT_TRUE(Model::Get("crate"));
    EXPECT_EQ(Model::Get("crate")->name(), "other");
    // Put back before the temporary folder is removed, so that later tests do not look for models
    // in a folder that is gone.
    Paths::SetAssets(std::filesystem::path(GAME_SOURCE_DIR) / "assets");
    std::filesystem::remove_all(other);
    std::string error;
    EXPECT_FALSE(Model::Load("/nonexistent/m.json", &error));
    EXPECT_NE(error.find("cannot be opened"), std::string::npos);
}

}  // namespace
