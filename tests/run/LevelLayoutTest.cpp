// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "run/LevelLayout.h"

namespace {

using nlohmann::json;

// A label for the messages only. Parse works on text in memory, so no such file has to exist.
constexpr const char* kFile = "levels/forest/Lv_4.json";

// json::parse throws on text that is not JSON, so the cases passed here must be well formed.
// Broken syntax is tested through LoadLevelLayoutFile, which reports it as an error.
bool Parse(const std::string& text, game::LevelLayout& layout, std::string& error) {
    return game::ParseLevelLayout(json::parse(text), kFile, layout, error);
}

// Each list mixes entries that set optional fields with entries that leave them out, so one
// document shows both the values read and the defaults.
TEST(LevelLayout, ReadsEveryPlacementWithItsDefaults) {
    game::LevelLayout layout;
    std::string error;
    ASSERT_TRUE(Parse(R"({"name": "Lv_4",
        "obstacles": [{"kind": "Obstacles8", "position": [1.5, 0, 3], "yaw": 90, "scale": [2.5, 1, 1], "des": 0.5},
                      {"kind": "Obstacles0", "position": [-3, 0, 9]}],
        "enemies": [{"kind": "boss1", "position": [0, 0, 6], "yaw": 180},
                    {"kind": "Tong", "moveBool": false, "position": [3, 0, -3]}],
        "waypoints": [[0, 0, 0], [3, 0, 9]],
        "itemObstacles": [{"type": "ItemObs0", "position": [-1.5, 0, 1.5],
                           "itemObs0": {"end": [1.5, 0, 1.5], "moveSpeed": 7, "direction": false}},
                          {"type": "ItemObs1", "position": [0, 0, 4.5]},
                          {"type": "ItemObs2", "position": [3, 0, 0], "yaw": 270,
                           "itemObs2": {"direction": true, "sequence": false, "topStopTime": 2}}]})",
                      layout, error))
        << error;
    EXPECT_EQ(layout.name, "Lv_4");
    // The sizes are asserted, not just expected, because the lines below index into the lists and
    // must not run on a shorter one.
    ASSERT_EQ(layout.obstacles.size(), 2u);
    EXPECT_EQ(layout.obstacles[0].kind, Enums::ObstaclesId::Obstacles8);
    EXPECT_EQ(layout.obstacles[0].position, glm::vec3(1.5f, 0.0f, 3.0f));
    EXPECT_FLOAT_EQ(layout.obstacles[0].yaw, 90.0f);
    EXPECT_EQ(layout.obstacles[0].scale, glm::vec3(2.5f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(layout.obstacles[0].des, 0.5f);
    // The second obstacle gives just a kind and a position. It gets yaw 0, scale 1 on each axis
    // and a des of 1, not 0.
    EXPECT_FLOAT_EQ(layout.obstacles[1].yaw, 0.0f);
    EXPECT_EQ(layout.obstacles[1].scale, glm::vec3(1.0f));
    EXPECT_FLOAT_EQ(layout.obstacles[1].des, 1.0f);

    ASSERT_EQ(layout.enemies.size(), 2u);
    EXPECT_EQ(layout.enemies[0].kind, Enums::AiEnemyId::boss1);
    EXPECT_TRUE(layout.enemies[0].moveBool);  // enemies patrol unless the file says otherwise
    EXPECT_FLOAT_EQ(layout.enemies[0].yaw, 180.0f);
    // Tong is a prop, and a prop has to say "moveBool": false. Leaving it out is an error, as one
    // of the bad cases below shows.
    EXPECT_FALSE(layout.enemies[1].moveBool);
    EXPECT_EQ(layout.waypoints.size(), 2u);

    ASSERT_EQ(layout.itemObstacles.size(), 3u);
    // The itemObs0 block sets three of its fields. The others keep their defaults, so moveBool
    // stays true and rotateSpeed 10.
    const auto& blade = layout.itemObstacles[0];
    EXPECT_EQ(blade.end, glm::vec3(1.5f, 0.0f, 1.5f));
    EXPECT_FLOAT_EQ(blade.itemObs0.moveSpeed, 7.0f);
    EXPECT_FALSE(blade.itemObs0.direction);
    EXPECT_TRUE(blade.itemObs0.moveBool);
    EXPECT_FLOAT_EQ(blade.itemObs0.rotateSpeed, 10.0f);
    // This entry has no itemObs1 block at all, so everything in its settings is a default.
    const auto& spikes = layout.itemObstacles[1];
    EXPECT_EQ(spikes.end, spikes.position);  // no shuttle: the end is the piece itself
    EXPECT_FALSE(spikes.itemObs1.upDownBool);
    EXPECT_FLOAT_EQ(spikes.itemObs1.speed, 1.0f);
    // Values in the block replace the defaults one by one: topStopTime is read as 2 while
    // downStopTime, which is not given, stays 0.
    const auto& plate = layout.itemObstacles[2];
    EXPECT_TRUE(plate.itemObs2.direction);
    EXPECT_FALSE(plate.itemObs2.sequence);
    EXPECT_FLOAT_EQ(plate.itemObs2.topStopTime, 2.0f);
    EXPECT_FLOAT_EQ(plate.itemObs2.downStopTime, 0.0f);
}

// One faulty document and the message it must produce. Each document is valid JSON, so the error
// comes from the layout rules and not from the JSON parser.
struct BadLayout {
    const char* json;
    const char* error;  // the whole message: file, entry, reason
};

class LevelLayoutErrors : public testing::TestWithParam<BadLayout> {};

TEST_P(LevelLayoutErrors, NameFileEntryAndReason) {
    game::LevelLayout layout;
    std::string error;
    EXPECT_FALSE(Parse(GetParam().json, layout, error));
    // Compared as a whole, so a change in wording, in the path to the entry or in the way a number
    // is printed fails here. Anyone who rewords a message in the parser has to change the table
    // too.
    EXPECT_EQ(error, GetParam().error);
    // The case with obstacles[1] matters most here: its first obstacle is valid, yet it must not
    // stay in the layout once the second one fails.
    EXPECT_TRUE(layout.obstacles.empty() && layout.enemies.empty());  // nothing half-read is kept
}

// Entries are counted from 0, so a fault in the second obstacle is reported as obstacles[1].
// Nested settings add their block to the path, as in itemObstacles[0].itemObs1.speed. Unknown keys
// are refused at the top and inside a block, so a misspelt name such as enemys cannot drop a whole
// list unnoticed. A number out of range is quoted the way the JSON library prints it, 1e30 as
// 1e+30 and 1e9 as 1000000000.0. A scale of 0 and one of 1e9 give different messages.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelLayoutErrors,
    testing::Values(
        BadLayout{R"([1, 2])", "levels/forest/Lv_4.json: must be a JSON object"},
        BadLayout{R"({"obstacles": []})", "levels/forest/Lv_4.json: name: missing or not a text"},
        BadLayout{R"({"name": "Lv_4", "enemys": []})", "levels/forest/Lv_4.json: enemys: unknown key"},
        BadLayout{R"({"name": "Lv_4", "obstacles": {}})", "levels/forest/Lv_4.json: obstacles: must be a list"},
        BadLayout{R"({"name": "Lv_4", "obstacles": [{"kind": "Obstacles0", "position": [0, 0, 3]},
                                                     {"kind": "Obstacles26", "position": [0, 0, 3]}]})",
                  "levels/forest/Lv_4.json: obstacles[1].kind: unknown kind \"Obstacles26\""},
        BadLayout{R"({"name": "Lv_4", "obstacles": [{"kind": "Obstacles0"}]})",
                  "levels/forest/Lv_4.json: obstacles[0].position: missing"},
        BadLayout{R"({"name": "Lv_4", "obstacles": [{"kind": "Obstacles0", "position": [0, 3]}]})",
                  "levels/forest/Lv_4.json: obstacles[0].position: must be [x, y, z]"},
        BadLayout{R"({"name": "Lv_4", "obstacles": [{"kind": "Obstacles0", "position": [4.5, 0, 3]}]})",
                  "levels/forest/Lv_4.json: obstacles[0].position: outside the board"},
        BadLayout{R"({"name": "Lv_4", "obstacles": [{"kind": "Obstacles0", "position": [0, 0, 3], "yaw": 45}]})",
                  "levels/forest/Lv_4.json: obstacles[0].yaw: must be a multiple of 90"},
        BadLayout{
            R"({"name": "Lv_4", "obstacles": [{"kind": "Obstacles0", "position": [0, 0, 3], "scale": [1, 0, 1]}]})",
            "levels/forest/Lv_4.json: obstacles[0].scale: must be above 0"},
        BadLayout{R"({"name": "Lv_4", "obstacles": [{"kind": "Obstacles0", "position": [0, 0, 3], "des": "far"}]})",
                  "levels/forest/Lv_4.json: obstacles[0].des: must be a number"},
        // A stand-off of 1e30 once passed and made the bot's slide rule spin for ever.
        BadLayout{R"({"name": "Lv_4", "obstacles": [{"kind": "Obstacles0", "position": [0, 0, 3], "des": 1e30}]})",
                  "levels/forest/Lv_4.json: obstacles[0].des: 1e+30 is outside 0 to 3"},
        BadLayout{R"({"name": "Lv_4", "obstacles": [{"kind": "Obstacles0", "position": [0, 0, 3], "des": -1}]})",
                  "levels/forest/Lv_4.json: obstacles[0].des: -1 is outside 0 to 3"},
        BadLayout{
            R"({"name": "Lv_4", "obstacles": [{"kind": "Obstacles0", "position": [0, 0, 3], "scale": [1, 1e9, 1]}]})",
            "levels/forest/Lv_4.json: obstacles[0].scale: must be [x, y, z]"},
        BadLayout{R"({"name": "Lv_4", "itemObstacles": [{"type": "ItemObs1", "position": [0, 0, 3],
                                                         "itemObs1": {"speed": 1e9}}]})",
                  "levels/forest/Lv_4.json: itemObstacles[0].itemObs1.speed: 1000000000.0 is outside 0 to 100"},
        BadLayout{R"({"name": "Lv_4", "enemies": [{"kind": "Tong", "position": [0, 0, 3]}]})",
                  "levels/forest/Lv_4.json: enemies[0].moveBool: must be false for a prop"},
        BadLayout{R"({"name": "Lv_4", "enemies": [{"kind": "aiEnemy3", "moveBool": false, "position": [0, 0, 3]}]})",
                  "levels/forest/Lv_4.json: enemies[0].moveBool: must be true for an enemy"},
        BadLayout{R"({"name": "Lv_4", "enemies": [{"kind": "aiEnemy3", "moveBool": 1, "position": [0, 0, 3]}]})",
                  "levels/forest/Lv_4.json: enemies[0].moveBool: must be true or false"},
        BadLayout{R"({"name": "Lv_4", "waypoints": [[0, 0, 0], [0, 0, 12]]})",
                  "levels/forest/Lv_4.json: waypoints[1]: outside the board"},
        BadLayout{R"({"name": "Lv_4", "itemObstacles": [{"type": "ItemObs3", "position": [0, 0, 3]}]})",
                  "levels/forest/Lv_4.json: itemObstacles[0].type: unknown kind \"ItemObs3\""},
        BadLayout{R"({"name": "Lv_4", "itemObstacles": [{"type": "ItemObs0", "position": [0, 0, 3],
                                                         "itemObs0": {"end": [0, 0, -6]}}]})",
                  "levels/forest/Lv_4.json: itemObstacles[0].itemObs0.end: outside the board"},
        BadLayout{R"({"name": "Lv_4", "itemObstacles": [{"type": "ItemObs1", "position": [0, 0, 3],
                                                         "itemObs1": {"upDown": true}}]})",
                  "levels/forest/Lv_4.json: itemObstacles[0].itemObs1.upDown: unknown key"}));

TEST(LevelLayout, FilesThatCannotBeReadNameTheFile) {
    const auto dir = std::filesystem::temp_directory_path() / "level_layout_test";
    std::filesystem::create_directories(dir);
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the loader opens the file. The list is left open on purpose to break the syntax.
    std::ofstream(dir / "broken.json") << R"({"name": "Lv_1", "obstacles": [)";
    game::LevelLayout layout;
    std::string error;
    // The first argument is the path that is opened and the second the name used in messages, so
    // the scratch folder does not appear in the error.
    EXPECT_FALSE(game::LoadLevelLayoutFile(dir / "broken.json", "levels/forest/Lv_1.json", layout, error));
    // rfind with position 0 tests for a prefix. What follows it is left open, as the detail may
    // come from the JSON library.
    EXPECT_EQ(error.rfind("levels/forest/Lv_1.json: not valid JSON", 0), 0u) << error;
    // Nothing wrote absent.json. The same error string is passed again, and the exact match below
    // shows that the old message is replaced, not added to.
    EXPECT_FALSE(game::LoadLevelLayoutFile(dir / "absent.json", "levels/forest/Lv_2.json", layout, error));
    EXPECT_EQ(error, "levels/forest/Lv_2.json: cannot be read");
    // The brackets are balanced, so depth is the fault and not syntax. 100000 levels could exhaust
    // the stack of a recursive reader, so the limit has to act before the document is walked.
    // "comment" is not a layout key either, yet the message is about nesting, which shows that
    // depth is judged before keys.
    std::ofstream(dir / "deep.json") << R"({"name": "Lv_3", "comment": )" << std::string(100000, '[')
                                     << std::string(100000, ']') << "}";
    EXPECT_FALSE(game::LoadLevelLayoutFile(dir / "deep.json", "levels/forest/Lv_3.json", layout, error));
    EXPECT_EQ(error, "levels/forest/Lv_3.json: nested deeper than 8 levels");
    // The folder has a fixed name, so clearing it keeps files from this run out of the next one.
    std::filesystem::remove_all(dir);
}

}  // namespace
