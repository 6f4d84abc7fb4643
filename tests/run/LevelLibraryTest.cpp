// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "config/AssetChecks.h"
#include "config/ConfigAssets.h"
#include "enemies/ItemObsNoShow.h"
#include "enemies/NoShowAIEnemy.h"
#include "enemies/NoShowObstacles.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "run/LevelLibrary.h"
#include "run/LevelSolver.h"

namespace {

namespace fs = std::filesystem;

// Root under which the shipped assets and the Python level tool are looked up.
const fs::path kSource = GAME_SOURCE_DIR;

// A small assets folder of layout files, removed again after the test.
class LayoutFolder {
public:
    // The process id keeps test processes that run side by side apart. Within one process the path
    // is always the same, so two of these folders must not be alive at once: the second
    // constructor would wipe the files of the first.
    LayoutFolder() : root_(fs::temp_directory_path() / ("level_library_" + std::to_string(::getpid()))) {
        // Clears what a process with the same id may have left behind if it died before its
        // destructor ran.
        fs::remove_all(root_);
        fs::create_directories(root_ / "levels");
    }
    ~LayoutFolder() { fs::remove_all(root_); }

    // The path is taken from levels/, so "../config/enemies.csv" lands in config/ beside it.
    // Missing parent folders are made on the way, and a file already there is replaced.
    void Write(const std::string& relative, const std::string& text) const {
        const fs::path file = root_ / "levels" / relative;
        fs::create_directories(file.parent_path());
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before a library or the Python tool reads it.
        std::ofstream(file) << text;
    }

    // A valid layout named `name`; `extra` adds entries after the target and waypoints.
    void Level(const std::string& relative, const std::string& name, const std::string& extra = "") const {
        // The text of `extra` goes in just before the closing brace, so it must be empty or begin
        // with a comma. The one enemy leaves out moveBool, which lets a test see its default.
        Write(relative, R"({"name": ")" + name + R"(", "enemies": [{"kind": "aiEnemy0", "position": [0, 0, 6]}],
                        "waypoints": [[-3, 0, 9], [3, 0, -3]])" +
                            extra + "}");
    }

    // Load counts a missing tutorial file as an error, so tests that expect a clean load, or
    // exactly one error, write these three first.
    void Tutorial() const {
        for (int i = 1; i <= 3; ++i)
            Level("tutorial/Lv_Test" + std::to_string(i) + ".json", "Lv_Test" + std::to_string(i));
    }

    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

// Lists direct children alone, in sibling order. Comparing the result with a Names list therefore
// checks the order as well as the set.
std::vector<std::string> ChildNames(engine::GameObject& object) {
    std::vector<std::string> names;
    for (int i = 0; i < object.transform().childCount(); ++i)
        names.push_back(object.transform().GetChild(i)->gameObject().name());
    return names;
}

// The index must be below childCount(). Nested calls walk down the tree: Child(Child(info, 1), 0)
// is the first level of the forest.
engine::GameObject& Child(engine::GameObject& object, int index) {
    return object.transform().GetChild(index)->gameObject();
}

using Names = std::vector<std::string>;

// Child 0 of the container is the tutorial and the themes follow it, so theme k in calls such as
// Level(k, lv) is child k + 1 here. The two numberings are easy to mix up.
TEST(LevelLibrary, BuildsTheLevelContainerInItsOrder) {
    LayoutFolder folder;
    folder.Tutorial();
    // Lv_12 is written first and also sorts before Lv_3 as text, so neither creation order nor
    // name order would give the expected Lv_3, Lv_12.
    folder.Level("forest/Lv_12.json", "Lv_12");
    folder.Level("forest/Lv_3.json", "Lv_3");
    folder.Level("christmas/Lv_60.json", "Lv_60");
    game::LevelLibrary library;
    std::vector<std::string> errors;
    // The message is evaluated only when the assertion fails, so front() is not called on the
    // empty list of a good load. It relies on a failed load having added at least one error.
    ASSERT_TRUE(library.Load(folder.root(), errors)) << errors.front();

    engine::World world;
    engine::GameObject& info = library.BuildLevelsInfo(world);
    EXPECT_EQ(ChildNames(info), (Names{"Teaching", "DenseForest", "SnowyChristmas", "MiniOffice", "WildDesert"}));
    EXPECT_EQ(ChildNames(Child(info, 0)), (Names{"Lv_Test1", "Lv_Test2", "Lv_Test3"}));
    EXPECT_EQ(ChildNames(Child(info, 1)), (Names{"Lv_3", "Lv_12"}));  // by number, not by file name
    EXPECT_EQ(ChildNames(Child(info, 2)), (Names{"Lv_60"}));
    EXPECT_EQ(Child(info, 3).transform().childCount(), 0);
    EXPECT_EQ(library.LevelCount(0), 2);
    // Themes count from 0 and levels from 1: this is Lv_60 of christmas. A level without a file,
    // and a number past 60, both give null.
    EXPECT_NE(library.Level(1, 60), nullptr);
    EXPECT_EQ(library.Level(1, 3), nullptr);
    EXPECT_EQ(library.Level(0, 61), nullptr);
    // A theme level gets its placeholders when first played, once; without item-obstacles
    // exactly the three children the controller indexes.
    engine::GameObject& lv3 = Child(Child(info, 1), 0);
    EXPECT_EQ(lv3.transform().childCount(), 0);
    game::LevelLibrary::EnsureBuilt(lv3);
    // Were the second call to build again, the list below would hold six names instead of three.
    game::LevelLibrary::EnsureBuilt(lv3);
    EXPECT_EQ(ChildNames(lv3), (Names{"Obstacles", "AIEnemys", "Points"}));
    // Building Lv_3 must leave its sibling Lv_12 untouched.
    EXPECT_EQ(Child(Child(info, 1), 1).transform().childCount(), 0);
}

// An index lists the theme layouts and reads each when first asked for: a broken file, or
// one placing a kind its enemy row does not list, fails that level alone, with its reason.
TEST(LevelLibrary, AnIndexReadsAThemeLayoutWhenFirstAskedFor) {
    LayoutFolder folder;
    folder.Tutorial();
    folder.Level("forest/Lv_1.json", "Lv_1");
    // The text stops after 9 bytes, so the parser fails one past the end, which is the "byte 10"
    // expected below.
    folder.Write("forest/Lv_2.json", "{\"name\": ");
    folder.Level("forest/Lv_3.json", "Lv_3");  // places aiEnemy0, which row "3" lacks
    // The 21 values that follow lv and enemyID, with the newline that ends the row. Among them are
    // attack 10, hp 30 and move speed 1.5, by the full header written in a later test.
    const std::string stats = ",0,10,30,0,10,35,2,0,0,0,0,0,60,1.5,90,0,0,0,0,0,0\n";
    // Row "1" lists enemy 0, which is aiEnemy0, while row "3" lists enemy 10. Level 2 has no row
    // at all, but its file already fails at parsing, so that is the reason reported for it.
    folder.Write("../config/enemies.csv", "lv,enemyID\nLv_Test1,0" + stats + "1,0" + stats + "3,10" + stats);
    game::LevelLibrary library;
    std::vector<std::string> errors;
    // Indexing succeeds although Lv_2 is not valid JSON, because theme files are listed here
    // without being parsed.
    ASSERT_TRUE(library.Index(folder.root(), errors)) << errors.front();
    game::ConfigAssets tables;
    tables.Load(folder.root(), errors);
    // Hands over the tables before any theme layout is read; the error expected for Lv_3 comes
    // from this check at reading time.
    library.CheckRowsOnRead(&tables);
    std::string error;
    EXPECT_TRUE(game::CheckLevelIndex(library, tables, error)) << error;
    // Has answers from the index, so it is true for Lv_2 even though that file cannot be read.
    // Level, further down, is null for the same level.
    EXPECT_TRUE(library.Has(0, 2));
    EXPECT_FALSE(library.Has(0, 4));

    engine::World world;
    engine::GameObject& forest = Child(library.BuildLevelsInfo(world), 1);
    // A broken level keeps its container and its place, so Lv_n stays at index n - 1 here.
    EXPECT_EQ(ChildNames(forest), (Names{"Lv_1", "Lv_2", "Lv_3"}));
    EXPECT_TRUE(game::LevelLibrary::EnsureBuilt(Child(forest, 0)));
    EXPECT_EQ(Child(forest, 0).transform().childCount(), 3);
    for (int lv : {2, 3}) {
        EXPECT_FALSE(game::LevelLibrary::EnsureBuilt(Child(forest, lv - 1))) << lv;
        // A failed build must leave the container empty, not half filled.
        EXPECT_EQ(Child(forest, lv - 1).transform().childCount(), 0) << lv;
        EXPECT_EQ(library.Level(0, lv), nullptr) << lv;
    }
    EXPECT_EQ(library.ReadError(0, 2), "levels/forest/Lv_2.json: not valid JSON at byte 10");
    EXPECT_EQ(library.ReadError(0, 3),
              "levels/forest/Lv_3.json: enemies[0]: aiEnemy0 has no entry in the row \"3\" of config/enemies.csv");
    // A level that was read without trouble has an empty reason.
    EXPECT_EQ(library.ReadError(0, 1), "");
}

TEST(LevelLibrary, PlaceholdersCarryTheirRecordsAndPlacement) {
    LayoutFolder folder;
    folder.Tutorial();
    // The extra text starts with its comma inside the raw string. It adds one obstacle, a blade
    // with an end point and spikes that set upDownBool.
    folder.Level("forest/Lv_1.json", "Lv_1", R"(,
        "obstacles": [{"kind": "Obstacles8", "position": [1.5, 0, 3], "yaw": 90, "scale": [2.5, 1, 1], "des": 0.5}],
        "itemObstacles": [{"type": "ItemObs0", "position": [-1.5, 0, 1.5], "itemObs0": {"end": [1.5, 0, 1.5]}},
                          {"type": "ItemObs1", "position": [0, 0, 4.5], "itemObs1": {"upDownBool": true}}])");
    game::LevelLibrary library;
    std::vector<std::string> errors;
    ASSERT_TRUE(library.Load(folder.root(), errors)) << errors.front();
    engine::World world;
    engine::GameObject& level = Child(Child(library.BuildLevelsInfo(world), 1), 0);
    game::LevelLibrary::EnsureBuilt(level);
    // The fourth child comes after the usual three, so their indexes do not shift. This is an
    // ASSERT because the lines below reach into the children by index.
    ASSERT_EQ(ChildNames(level), (Names{"Obstacles", "AIEnemys", "Points", "ItemObs"}));

    engine::GameObject& obstacle = Child(Child(level, 0), 0);
    const auto* marker = obstacle.GetComponent<NoShowObstacles>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->obstaclesInfo.obstaclesId, Enums::ObstaclesId::Obstacles8);
    EXPECT_FLOAT_EQ(marker->obstaclesInfo.des, 0.5f);
    EXPECT_EQ(obstacle.name(), "Obstacles8");
    EXPECT_EQ(obstacle.transform().position(), glm::vec3(1.5f, 0.0f, 3.0f));
    // The yaw may not come back bit for bit after being set as a rotation, so it gets a tolerance
    // where position and scale are compared exactly.
    EXPECT_NEAR(obstacle.transform().localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(obstacle.transform().localScale(), glm::vec3(2.5f, 1.0f, 1.0f));

    const auto* enemy = Child(Child(level, 1), 0).GetComponent<NoShowAIEnemy>();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->aiEnemyItemInfo.aiEnemyId, Enums::AiEnemyId::aiEnemy0);
    // The layout does not give moveBool for this enemy, so this checks that it defaults to true.
    EXPECT_TRUE(enemy->moveBool);

    engine::GameObject& points = Child(level, 2);
    ASSERT_EQ(points.transform().childCount(), 2);
    // Waypoints become children in file order, so index 1 is the second pair of the layout.
    EXPECT_EQ(Child(points, 1).transform().position(), glm::vec3(3.0f, 0.0f, -3.0f));

    const auto* blade = Child(Child(level, 3), 0).GetComponent<ItemObsNoShow>();
    ASSERT_NE(blade, nullptr);
    EXPECT_EQ(blade->itemObsType, Enums::ItemObsType::ItemObs0);
    ASSERT_TRUE(blade->itemObs0.endObj);
    // The end is given in level coordinates, not as an offset from the blade: with the blade at x
    // = -1.5, an offset of 1.5 would have put it at 0.
    EXPECT_EQ(blade->itemObs0.endObj->position(), glm::vec3(1.5f, 0.0f, 1.5f));
    const auto* spikes = Child(Child(level, 3), 1).GetComponent<ItemObsNoShow>();
    ASSERT_NE(spikes, nullptr);
    EXPECT_TRUE(spikes->itemObs1.upDownBool);
    EXPECT_FALSE(spikes->itemObs0.endObj);  // only blades get a shuttle end
}

// One bad entry for an otherwise good folder: its path below levels/, its content, and the whole
// message expected, compared for equality.
struct BadFolder {
    const char* file;
    const char* text;
    const char* error;
};

class LevelLibraryErrors : public testing::TestWithParam<BadFolder> {};

// The bad file sits beside a full tutorial and a valid forest level. Exactly one error may come
// out, so a bad entry must neither hide its neighbours nor be reported twice.
TEST_P(LevelLibraryErrors, AreReportedAndTheRestStillLoads) {
    LayoutFolder folder;
    folder.Tutorial();
    folder.Level("forest/Lv_1.json", "Lv_1");
    folder.Write(GetParam().file, GetParam().text);
    game::LevelLibrary library;
    std::vector<std::string> errors;
    EXPECT_FALSE(library.Load(folder.root(), errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], GetParam().error);
    EXPECT_NE(library.Level(0, 1), nullptr);
    EXPECT_NE(library.Tutorial(2), nullptr);

    // The asset check loads the folder on its own and must return the same words as the library
    // did.
    std::string error;
    EXPECT_FALSE(game::CheckLevelLayouts(folder.root(), error));
    EXPECT_EQ(error, GetParam().error);
}

// The misnamed files hold "{}" or nothing, which would be bad layouts too, so the single error
// shows that the name is judged before the content. For "snow" the folder is reported, not the
// file in it. A missing enemy list and a list with just XiangZi give the same message, as XiangZi
// is no target. In the mismatch case the rest of the layout is valid, leaving the name as its one
// error.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelLibraryErrors,
    testing::Values(
        BadFolder{"forest/Lv_61.json", "{}", "levels/forest/Lv_61.json: not a layout name (Lv_1 … Lv_60.json)"},
        BadFolder{"forest/Lv_07.json", "{}", "levels/forest/Lv_07.json: not a layout name (Lv_1 … Lv_60.json)"},
        BadFolder{"forest/notes.txt", "", "levels/forest/notes.txt: not a layout name (Lv_1 … Lv_60.json)"},
        BadFolder{"forest/Lv_2.json", R"({"name": "Lv_3", "waypoints": [[0,0,0],[0,0,9]], "enemies":
                  [{"kind": "Tong", "moveBool": false, "position": [0, 0, 6]}]})",
                  "levels/forest/Lv_2.json: name: \"Lv_3\" must match the file name"},
        BadFolder{"forest/Lv_2.json", R"({"name": "Lv_2", "waypoints": [[0,0,0],[0,0,9]]})",
                  "levels/forest/Lv_2.json: enemies: no target (a level without one would be won at once)"},
        BadFolder{"forest/Lv_2.json", R"({"name": "Lv_2", "waypoints": [[0,0,0],[0,0,9]], "enemies":
                  [{"kind": "XiangZi", "moveBool": false, "position": [0, 0, 6]}]})",
                  "levels/forest/Lv_2.json: enemies: no target (a level without one would be won at once)"},
        BadFolder{
            "forest/Lv_2.json",
            R"({"name": "Lv_2", "waypoints": [[0,0,0]], "enemies": [{"kind": "Tong", "moveBool": false, "position": [0, 0, 6]}]})",
            "levels/forest/Lv_2.json: waypoints: at least 2 are needed"},
        BadFolder{"snow/Lv_1.json", "{}",
                  "levels/snow: not a level folder (tutorial, forest, christmas, office, desert)"},
        BadFolder{"desert/Lv_5.json", "{\"name\": ", "levels/desert/Lv_5.json: not valid JSON at byte 10"}));

TEST(LevelLibrary, AMissingTutorialLevelKeepsTheOthersInPlace) {
    LayoutFolder folder;
    folder.Level("tutorial/Lv_Test1.json", "Lv_Test1");
    folder.Level("tutorial/Lv_Test3.json", "Lv_Test3");
    game::LevelLibrary library;
    std::vector<std::string> errors;
    EXPECT_FALSE(library.Load(folder.root(), errors));
    EXPECT_EQ(errors, (Names{"levels/tutorial/Lv_Test2.json: missing"}));
    engine::World world;
    // Tutorial levels have their placeholders right after BuildLevelsInfo, with no EnsureBuilt
    // call, unlike theme levels.
    engine::GameObject& teaching = Child(library.BuildLevelsInfo(world), 0);
    EXPECT_EQ(ChildNames(teaching), (Names{"Lv_Test1", "Lv_Test2", "Lv_Test3"}));
    EXPECT_EQ(Child(Child(teaching, 1), 1).transform().childCount(), 0);  // an empty stand-in
    // Child 1 of a level is its enemy list; the one enemy here shows that the third file was not
    // shifted into the gap.
    EXPECT_EQ(Child(Child(teaching, 2), 1).transform().childCount(), 1);
}

TEST(LevelLibrary, EveryPlacedKindNeedsAnEntryInItsEnemyRow) {
    LayoutFolder folder;
    folder.Tutorial();
    folder.Level("forest/Lv_1.json", "Lv_1");  // places aiEnemy0
    // Every tutorial level reads the row "Lv_Test1"; level 1 lists only boards.
    const std::string stats = ",0,10,30,0,10,35,2,0,0,0,0,0,60,1.5,90,0,0,0,0,0,0\n";
    folder.Write("../config/enemies.csv",
                 "lv,enemyID,enemyType,atk,hp,region,reward,vision_angle,vision_range,"
                 "groundTpye,groundColor,longRangeAttTime,throwTime,explodeTime,"
                 "attackSpeed,moveSpeed,allTime,a1,a2,a3,n1,n2,n3\n"
                 "Lv_Test1,0" +
                     stats + "1,10" + stats);
    std::string error;
    EXPECT_FALSE(game::CheckLevelLayouts(folder.root(), error));
    EXPECT_EQ(error,
              "levels/forest/Lv_1.json: enemies[0]: aiEnemy0 has no entry in the row \"1\" of config/enemies.csv");

    // The last row leaves lv empty and so continues the row above it: level 1 now lists enemies 10
    // and 0, and aiEnemy0 is found. The shorter header is accepted as well.
    folder.Write("../config/enemies.csv", "lv,enemyID\nLv_Test1,0" + stats + "1,10" + stats + ",0" + stats);
    EXPECT_TRUE(game::CheckLevelLayouts(folder.root(), error)) << error;
}

TEST(ShippedLevels, LoadWithTheTutorialTwentyForestLevelsAndTheirBosses) {
    game::LevelLibrary library;
    std::vector<std::string> errors;
    ASSERT_TRUE(library.Load(kSource / "assets", errors)) << errors.front();
    for (int lv = 1; lv <= 20; ++lv) EXPECT_NE(library.Level(0, lv), nullptr) << "Lv_" << lv;
    // Tells whether a forest level places the given kind. The layout is dereferenced, so the level
    // must have loaded.
    const auto holds = [&](int lv, Enums::AiEnemyId kind) {
        const auto& enemies = library.Level(0, lv)->enemies;
        return std::any_of(enemies.begin(), enemies.end(), [&](const auto& e) { return e.kind == kind; });
    };
    EXPECT_TRUE(holds(10, Enums::AiEnemyId::boss1));
    EXPECT_TRUE(holds(20, Enums::AiEnemyId::boss2));
    std::string error;
    EXPECT_TRUE(game::CheckLevelLayouts(kSource / "assets", error)) << error;
}

// Runs the Python tool and returns its exit code, or -1 if the pipe could not be opened or the
// process did not exit normally. Standard output and error are both appended to `output`, which is
// not cleared first.
int RunLevelTool(const std::string& arguments, std::string& output) {
    const std::string command = "python3 " + (kSource / "tools/levels/levels.py").string() + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    // pclose waits for the tool and returns a packed wait status, not the exit code itself, so the
    // macros below must unpack it.
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunChecker(const std::string& arguments, std::string& output) { return RunLevelTool("check " + arguments, output); }

// The level tool and the game's own check play the same slides: on every shipped layout
// both find a clear, of the same number of moves.
TEST(ShippedLevels, EveryLayoutIsClearedWithinItsLimitByTheToolAndTheGameAlike) {
    std::string output;
    EXPECT_EQ(RunChecker("--assets " + (kSource / "assets").string(), output), 0) << output;
    game::LevelLibrary library;
    std::vector<std::string> errors;
    ASSERT_TRUE(library.Load(kSource / "assets", errors)) << errors.front();
    int compared = 0;
    // An ASSERT inside a lambda leaves only the lambda, so one bad level does not stop the loops.
    // It also skips the count at the end, which the final total then shows.
    const auto compare = [&](const game::LevelLayout* layout, const std::string& file) {
        ASSERT_NE(layout, nullptr) << file;
        std::string error;
        const auto solution = game::LevelSolver::Solve(*layout, error);
        ASSERT_TRUE(solution) << file << ": " << error;
        // The colon before the number and the word after it close it off on both sides: "1 moves"
        // cannot match a line that says "11 moves".
        const std::string line = "ok " + file + ": " + std::to_string(solution->moves.size()) + " moves";
        std::string moves;
        static constexpr const char* kWays[] = {"-x", "+x", "+z", "-z"};
        // The mask keeps the index within the four names: 2 gives +z, and 6 would as well.
        for (const int d : solution->moves) moves += std::string(" ") + kWays[d & 3];
        EXPECT_NE(output.find(line), std::string::npos)
            << "the tool's count differs for " << file << ": the game clears it in" << moves;
        ++compared;
    };
    for (int i = 0; i < game::LevelLibrary::kTutorialLevels; ++i)
        compare(library.Tutorial(i), "levels/tutorial/Lv_Test" + std::to_string(i + 1) + ".json");
    for (int k = 0; k < game::LevelLibrary::kThemes; ++k)
        for (int lv = 1; lv <= game::LevelLibrary::kLevelsPerTheme; ++lv)
            compare(library.Level(k, lv), std::string("levels/") + game::LevelLibrary::ThemeFolder(k) + "/Lv_" +
                                              std::to_string(lv) + ".json");
    // Three tutorial levels plus 4 themes of 60 levels make 243. The fixed number also fails if a
    // loop constant shrinks and levels silently drop out of the comparison.
    EXPECT_EQ(compared, 243);
}

// The campaign climbs: each wave of ten levels plays harder than the wave before it in its
// scene, and each scene's first wave harder, and with more targets, than the previous
// scene's first wave (the tool's difficulty measure over layouts, rows and par loadouts).
TEST(ShippedLevels, ClimbWaveByWaveAndEachSceneStartsAboveThePrevious) {
    std::string output;
    EXPECT_EQ(RunLevelTool("stats --assets " + (kSource / "assets").string(), output), 0) << output;
    // Used just to cut the failure message down to the summary. If the heading is absent the whole
    // output is shown, since substr would throw on npos.
    const auto summary = output.find("waves of ten");
    EXPECT_EQ(output.find("pacing:"), std::string::npos) << output.substr(summary == std::string::npos ? 0 : summary);
    // Levels are numbered through all themes here: the desert is the fourth, so its levels 51 to
    // 60 are 180 + 51 = 231 to 240, the last wave.
    EXPECT_NE(output.find("desert    231-240"), std::string::npos) << "the summary covers every wave";
}

// Every piece of the game stands in some shipped level: each enemy kind, each obstacle kind
// (in its own theme only), each item-obstacle type, and chests.
TEST(ShippedLevels, UseEveryPieceAndEachObstacleInItsTheme) {
    game::LevelLibrary library;
    std::vector<std::string> errors;
    ASSERT_TRUE(library.Load(kSource / "assets", errors)) << errors.front();
    // Obstacle kinds of the dense forest, snowy Christmas, mini office and wild desert.
    const int firstOfTheme[game::LevelLibrary::kThemes + 1] = {0, 7, 13, 19, 26};
    // Starts with every name of the three enums; visiting a layout strikes out what it uses, and
    // what remains at the end is unused. Names share one set, so equal names in two enums would
    // count as one.
    std::set<std::string> unused;
    for (const auto& e : EnumEntries(Enums::AiEnemyId{})) unused.insert(std::string(e.name));
    for (const auto& e : EnumEntries(Enums::ObstaclesId{})) unused.insert(std::string(e.name));
    for (const auto& e : EnumEntries(Enums::ItemObsType{})) unused.insert(std::string(e.name));
    std::vector<std::string> strays;
    // Theme -1 stands for the tutorial, whose obstacles count as used but are not tied to a theme.
    const auto visit = [&](const game::LevelLayout& layout, int theme) {
        for (const auto& e : layout.enemies) unused.erase(std::string(game::EnumString(e.kind)));
        for (const auto& p : layout.itemObstacles) unused.erase(std::string(game::EnumString(p.type)));
        for (const auto& o : layout.obstacles) {
            unused.erase(std::string(game::EnumString(o.kind)));
            const int kind = game::EnumValue(o.kind);
            // Each theme owns a half-open range of kinds: theme 1 has 7 to 12, so kind 13 is a
            // stray there. The extra last entry of the table, 26, closes the range of theme 3.
            if (theme >= 0 && (kind < firstOfTheme[theme] || kind >= firstOfTheme[theme + 1]))
                strays.push_back(layout.name + " of " + game::LevelLibrary::ThemeFolder(theme) + ": " +
                                 std::string(game::EnumString(o.kind)));
        }
    };
    for (int i = 0; i < game::LevelLibrary::kTutorialLevels; ++i) visit(*library.Tutorial(i), -1);
    for (int k = 0; k < game::LevelLibrary::kThemes; ++k)
        for (int lv = 1; lv <= game::LevelLibrary::kLevelsPerTheme; ++lv)
            if (const auto* layout = library.Level(k, lv)) visit(*layout, k);
    EXPECT_EQ(unused, std::set<std::string>{}) << "kinds that no level uses";
    EXPECT_EQ(strays, std::vector<std::string>{}) << "obstacles outside their theme";
}

// One small board for the checker: `pieces` are the layout's obstacles and item-obstacles
// around a board (the one target) at `prop`; `says` is a line the checker must print.
struct Board {
    // JSON members placed between the name and the enemies, without a comma at either end.
    const char* pieces;
    // The target's position as JSON array text, such as "[0, 0, 6]".
    const char* prop;
    // 0 when the level can be cleared, 1 when the checker turns it down.
    int exitCode;
    const char* says;
};

class Checker : public testing::TestWithParam<Board> {};

// The tool is given the one layout file, whereas the game's check goes through the whole folder.
// That is why the tutorial files are added only before the second half.
TEST_P(Checker, PlaysTheSlidesByTheGameRules) {
    LayoutFolder folder;
    folder.Write("forest/Lv_1.json", std::string(R"({"name": "Lv_1", )") + GetParam().pieces +
                                         R"(, "enemies": [{"kind": "banzi", "moveBool": false, "position": )" +
                                         GetParam().prop + R"(}], "waypoints": [[-3, 0, 9], [3, 0, 9], [3, 0, -3]]})");
    std::string output;
    EXPECT_EQ(RunChecker((folder.root() / "levels/forest/Lv_1.json").string(), output), GetParam().exitCode) << output;
    EXPECT_NE(output.find(GetParam().says), std::string::npos) << output;
    // The game's own check of the assets comes to the same verdict.
    folder.Tutorial();
    std::string error;
    // Compares verdicts in both directions: the game must accept what the tool accepts and refuse
    // what it refuses.
    EXPECT_EQ(game::CheckLevelLayouts(folder.root(), error), GetParam().exitCode == 0) << error;
    if (GetParam().exitCode != 0) {
        // Checked for refusals alone, because the "ok" line of a cleared level is printed by the
        // tool and has no counterpart in the error text.
        EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
    }
}

// A level row the game can reach needs its board; both checks name the row and the file.
TEST(LevelLibrary, ALevelRowWithoutItsLayoutFailsBothChecks) {
    LayoutFolder folder;
    folder.Tutorial();
    folder.Level("forest/Lv_1.json", "Lv_1");
    // The header counts as row 1 and the tutorial takes rows 2 to 4, so level 1 is row 5 and level
    // 2, which has no file, is the row 6 named below.
    folder.Write("../config/levels.csv",
                 "id,allTime,steps\nLv_Test1,90,0\nLv_Test2,90,0\nLv_Test3,90,0\n1,45,0\n2,45,0\n");
    std::string error;
    EXPECT_FALSE(game::CheckLevelLayouts(folder.root(), error));
    EXPECT_EQ(error, "config/levels.csv: row 6, column 1 (id): level \"2\" has no layout levels/forest/Lv_2.json");
    // The start's check, which reads no theme layout, finds it as well.
    game::LevelLibrary library;
    std::vector<std::string> errors;
    // Indexing lists the files that exist and does not compare them with levels.csv, so it
    // succeeds; the gap is found by CheckLevelIndex.
    ASSERT_TRUE(library.Index(folder.root(), errors));
    game::ConfigAssets tables;
    tables.Load(folder.root(), errors);
    std::string indexError;
    EXPECT_FALSE(game::CheckLevelIndex(library, tables, indexError));
    EXPECT_EQ(indexError, error);
    std::string output;
    EXPECT_EQ(RunChecker("--assets " + folder.root().string(), output), 1) << output;
    // The tool names the same table, level and file, but gives no row or column.
    EXPECT_NE(output.find("error: config/levels.csv: level \"2\" has no layout levels/forest/Lv_2.json"),
              std::string::npos)
        << output;
}

// Builds the JSON of one wall; the arguments are turned into text and the literals around them
// join up. At scale 1.2 a wall one step of 1.5 away has its face at 1.5 - 0.6 = 0.9, clear of the
// distance of exactly 1 that the checker refuses.
#define CELL(x, z) \
    "{\"kind\": \"Obstacles0\", \"position\": [" #x ", 0, " #z "], \"scale\": [1.2, 1.2, 1.2], \"des\": 0.9}"

// Walls left, right and below the start.
#define WALLED_IN_BELOW CELL(-1.5, 0) "," CELL(1.5, 0) "," CELL(0, -1.5)

// The hero starts at the origin. In the first case the four walls stand around the target at (0,
// 0, 6), one step of 1.5 to each side, not around the start. In the last, the hero slides to x =
// 1.5 and is turned up that column to the target at z = 6; the turn belongs to the same slide, so
// it counts as 1 move.
INSTANTIATE_TEST_SUITE_P(
    Cases, Checker,
    testing::Values(
        // Walled in on every side: no slide reaches the board.
        Board{R"("obstacles": [)" CELL(-1.5, 6) "," CELL(1.5, 6) "," CELL(0, 4.5) "," CELL(0, 7.5) "]", "[0, 0, 6]", 1,
              "levels/forest/Lv_1.json: cannot be cleared"},
        // A unit box one cell ahead is exactly 1 away: whether the swipe slides (and costs a
        // move) would be decided by rounding.
        Board{R"("obstacles": [{"kind": "Obstacles0", "position": [0, 0, 4.5]}])", "[0, 0, 6]", 1,
              "meets a surface exactly 1 away"},
        // The only slide that stops on the line of the board crosses raised spikes.
        Board{R"("obstacles": [)" CELL(0, 7.5) R"(], "itemObstacles": [{"type": "ItemObs1", "position": [0, 0, 3]}])",
              "[0, 0, 6]", 1, "cannot be cleared"},
        // A plate facing -z stands at the end of the only way out of the start's pocket:
        // the hero goes up, is sent back, and can never leave.
        Board{R"("obstacles": [)" WALLED_IN_BELOW R"(], )"
              R"("itemObstacles": [{"type": "ItemObs2", "position": [0, 0, 4.5], "yaw": 0}])",
              "[3, 0, 9]", 1, "levels/forest/Lv_1.json: the hero is stuck for good at (0, 0, 0)"},
        // A plate facing +z turns the first slide right into the column of the board.
        Board{R"("itemObstacles": [{"type": "ItemObs2", "position": [1.5, 0, 0], "yaw": 180}])", "[1.5, 0, 6]", 0,
              "ok levels/forest/Lv_1.json: 1 moves (45 s"}));

#undef WALLED_IN_BELOW
#undef CELL

}  // namespace
