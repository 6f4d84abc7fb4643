// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/AssetChecks.h"
#include "config/ConfigAssets.h"
#include "config/ConfigManager.h"
#include "config/ConfigValidator.h"
#include "core/AppData.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace {

namespace fs = std::filesystem;

// Breaks copies of the shipped config tables and compares the first reported error word for word,
// with its file, row and column. Each fixture test has its own directory: Lines and Write move a
// table between disk and a vector of rows, Edit replaces or drops one row, and FirstError runs the
// whole check. Expected row numbers start at one and count the header. The last two tests work
// without the fixture: they cover how the config manager chooses between shared tables and its
// own, and which rows a save record calls for.
const fs::path kShipped = fs::path(GAME_SOURCE_DIR) / "assets";

// A copy of the shipped config tables in a temporary assets folder, to break on purpose.
class AssetValidationTest : public testing::Test {
protected:
    // Deletes any earlier copy before making a new one, so a test can call it again in a loop to
    // undo its last edit. The directory carries the test's name, which keeps the tests of this
    // fixture apart.
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("config_check_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir / "config");
        for (const auto& entry : fs::directory_iterator(kShipped / "config")) {
            if (entry.path().extension() == ".csv")
                fs::copy_file(entry.path(), dir / "config" / entry.path().filename());
        }
    }
    void TearDown() override { fs::remove_all(dir); }

    // Line breaks are stripped, and the element at index i is row i + 1 of the file.
    std::vector<std::string> Lines(const char* file) {
        std::ifstream in(dir / "config" / file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Replaces the whole file and ends every row with a line break. The stream closes on return,
    // so a check made right afterwards reads the new content.
    void Write(const char* file, const std::vector<std::string>& lines) {
        std::ofstream out(dir / "config" / file, std::ios::trunc);
        for (const auto& line : lines) out << line << "\n";
    }
    // Replaces the line that starts with `prefix` (or removes it when `replacement` is null).
    void Edit(const char* file, const std::string& prefix, const char* replacement) {
        // Prefixes are passed with their comma, so "3," matches the row of id 3 and not that of
        // 30. Only the first match changes. A replacement that contains a line break becomes two
        // rows.
        auto lines = Lines(file);
        for (auto it = lines.begin(); it != lines.end(); ++it) {
            if (it->starts_with(prefix)) {
                if (replacement) {
                    *it = replacement;
                } else {
                    // Erasing invalidates the iterator, which is fine here because the function
                    // returns before the loop can advance it.
                    lines.erase(it);
                }
                Write(file, lines);
                return;
            }
        }
        // FAIL returns from this helper but not from the test that called it, so the test goes on
        // with an unchanged table.
        FAIL() << "no line " << prefix << " in " << file;
    }
    std::string FirstError() {
        std::string error;
        // A non-fatal check, so a table that passes by mistake is recorded and the caller's
        // comparison still runs.
        EXPECT_FALSE(game::CheckAssets(dir, error));
        return error;
    }

    fs::path dir;
};

TEST_F(AssetValidationTest, ShippedTablesPass) {
    std::string error;
    EXPECT_TRUE(game::CheckAssets(kShipped, error)) << error;

    game::ConfigAssets assets;
    std::vector<std::string> errors;
    ASSERT_TRUE(assets.Load(kShipped, errors)) << errors.front();
    // Levels 1 to 240 plus the three tutorial rows.
    EXPECT_EQ(assets.levelInfoConfig.infos.size(), 243u);
    EXPECT_EQ(assets.skinConfig.infos.size(), 6u);
    EXPECT_EQ(assets.weaponConfig.infos.size(), 7u);
    EXPECT_EQ(assets.tailConfig.infos.size(), 6u);
    EXPECT_EQ(assets.signInConfig.infos.size(), 6u);
    EXPECT_EQ(assets.languageConfig.keyDic.size(), 97u);
    // The bosses stand in the boss levels of the first scene.
    auto hasKind = [&](const char* lv, int kind) {
        for (const auto& item : assets.enemyPropConfig.GetInfo(lv)->nemyPropItemList)
            if (item.enemyID == kind) return true;
        return false;
    };
    EXPECT_TRUE(hasKind("10", static_cast<int>(Enums::AiEnemyId::boss1)));
    EXPECT_TRUE(hasKind("20", static_cast<int>(Enums::AiEnemyId::boss2)));
}

TEST_F(AssetValidationTest, MissingKeysAreNamedWithFileRowAndColumn) {
    struct Case {
        const char* file;
        const char* line;  // the row removed
        const char* error;
    };
    // Line numbers: the header is row 1, the tutorial keys rows 2 to 4, level n row n + 4.
    const Case cases[] = {
        {"levels.csv", "57,", "config/levels.csv: row 61, column 1 (id): no row for level \"57\""},
        {"levels.csv", "Lv_Test1,", "config/levels.csv: row 2, column 1 (id): no row for level \"Lv_Test1\""},
        {"levels.csv", "240,", "config/levels.csv: row 244, column 1 (id): no row for level \"240\""},
        {"skills.csv", "7,", "config/skills.csv: row 9, column 1 (id): no row for skill \"7\""},
        {"skill_grades.csv", "3,", "config/skill_grades.csv: row 5, column 1 (id): no row for skill \"3\""},
        {"heroes.csv", "5,", "config/heroes.csv: row 7, column 1 (id): no row for hero \"5\""},
        {"weapons.csv", "0,", "config/weapons.csv: row 2, column 1 (id): no row for weapon \"0\""},
        {"trails.csv", "2,", "config/trails.csv: row 4, column 1 (id): no row for trail effect \"2\""},
        {"signin.csv", "5,", "config/signin.csv: row 7, column 1 (id): no row for day \"5\""},
        {"language.csv", "PLAY,", "config/language.csv: row 14, column 1 (Key): no row for text key \"PLAY\""},
        {"par_loadout.csv", "1,", "config/par_loadout.csv: row 2, column 1 (level): the first row must be level 1"},
    };
    // The row named is the place where the missing row belongs. Without level 57, row 57 + 4 = 61
    // holds level 58 but is still the one reported; without level 240, row 244 lies just past the
    // end. Tables whose ids start at 0 use id + 2, so hero 5 is expected in row 7.
    for (const Case& c : cases) {
        // Brings back the shipped tables; otherwise the row removed for the previous case would
        // still be missing and could be reported first.
        SetUp();
        Edit(c.file, c.line, nullptr);
        EXPECT_EQ(FirstError(), c.error) << c.file << " without " << c.line;
    }
}

TEST_F(AssetValidationTest, MissingEnemyLevelIsNamed) {
    // Level 3's rows: the start row and its continuation rows.
    auto lines = Lines("enemies.csv");
    std::vector<std::string> kept;
    // True from the start row of level 3 until the first row with a level of its own. Continuation
    // rows leave the first cell empty, so they begin with a comma and belong to the level above
    // them.
    bool inLevel = false;
    int firstLine = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].starts_with("3,")) {
            inLevel = true;
            // Turns the zero-based index into a row number. The later rows close up over the gap,
            // so this is also where level 3 is expected.
            firstLine = static_cast<int>(i) + 1;
            continue;
        }
        // The flag matters: other levels have continuation rows too, and those have to be kept.
        if (inLevel && lines[i].starts_with(",")) continue;
        inLevel = false;
        kept.push_back(lines[i]);
    }
    Write("enemies.csv", kept);
    EXPECT_EQ(FirstError(),
              "config/enemies.csv: row " + std::to_string(firstLine) + ", column 1 (lv): no row for level \"3\"");
}

TEST_F(AssetValidationTest, BrokenCellsAndBadValuesAreNamed) {
    struct Case {
        const char* file;
        const char* prefix;
        const char* replacement;
        const char* error;
    };
    // Rows follow from the ids: level 12 is in row 12 + 4 = 16, skill 2 in row 2 + 2 = 4, and
    // loadout level 30 in row 31. "50--30-15-5" is split at each dash, so the double dash leaves
    // an empty second part. The level 12 replacement with two lines fills rows 16 and 17, and the
    // second is reported as the repeat. Hero 9 fails because the shipped table has six heroes.
    const Case cases[] = {
        {"levels.csv", "12,", "12,fast,0",
         "config/levels.csv: row 16, column 2 (allTime): \"fast\" is not a whole number"},
        {"levels.csv", "12,", "12,0,0",
         "config/levels.csv: row 16, column 3 (steps): level \"12\" has neither a time limit nor a move limit"},
        {"skill_grades.csv", "2,", "2,50--30-15-5,5-10-15-25",
         "config/skill_grades.csv: row 4, column 2 (percentList): \"\" in \"50--30-15-5\" is not a whole number"},
        {"skill_grades.csv", "2,", "2,50-30-15,5-10-15",
         "config/skill_grades.csv: row 4, column 2 (percentList): skill 2 needs four grade weights"},
        {"signin.csv", "2,", "2,1,第3天,Day 3,9",
         "config/signin.csv: row 4, column 5 (num): day 2 gives hero 9, which does not exist"},
        {"heroes.csv", "3,", "3,Iron Monk,铁僧,2,2000,0",
         "config/heroes.csv: row 5, column 6 (hp): hero 3 has no health"},
        {"language.csv", "Home,", "Home,主页",
         "config/language.csv: row 52, column 3 (English): no English text for \"Home\""},
        {"levels.csv", "12,", "12,55,0\n12,99,0",
         "config/levels.csv: row 17, column 1 (id): level \"12\" repeats row 16, so this row is never read"},
        {"weapons.csv", "5,", "7,3,0,58", "config/weapons.csv: row 7, column 1 (id): no row for weapon \"5\""},
        {"signin.csv", "5,", "6,0,第7天,Day 7,500", "config/signin.csv: row 7, column 1 (id): no row for day \"5\""},
        {"par_loadout.csv", "30,", "30,5,5,9,1,2",
         "config/par_loadout.csv: row 31, column 4 (hero): level 30 uses hero 9, which does not exist"},
        {"par_loadout.csv", "31,", "29,5,5,0,1,2",
         "config/par_loadout.csv: row 32, column 1 (level): level 29 does not follow level 30"},
        {"language.csv", "Key,", "Key,Chinese,Inglish",
         "config/language.csv: row 1, column 3 (Inglish): \"Inglish\" is not the name of a language"},
    };
    for (const Case& c : cases) {
        SetUp();
        // Several cases edit the same table, so each needs the fresh copy made just above; the
        // prefix has to match a shipped row.
        Edit(c.file, c.prefix, c.replacement);
        EXPECT_EQ(FirstError(), c.error) << c.file << ": " << c.replacement;
    }
}

TEST_F(AssetValidationTest, EnemyItemErrorsNameTheirOwnRow) {
    // The second row of level 1 is a continuation row; a kind that does not exist is named there.
    auto lines = Lines("enemies.csv");
    // The search below has no end check; it relies on the shipped table having a row that starts
    // with "1,".
    std::size_t start = 0;
    while (!lines[start].starts_with("1,")) ++start;
    std::string row = lines[start + 1];
    // Searching from position 1 skips the leading comma and finds the one after the enemy id, so
    // ",3,4" would become ",99,4". The empty level cell and the rest of the row stay as they were.
    row = ",99" + row.substr(row.find(',', 1));
    lines[start + 1] = row;
    Write("enemies.csv", lines);
    // start is zero-based and the edited row follows it, so its one-based number is start + 2.
    EXPECT_EQ(FirstError(), "config/enemies.csv: row " + std::to_string(start + 2) +
                                ", column 2 (enemyID): level \"1\", enemy kind 99 is not an enemy kind");
}

TEST_F(AssetValidationTest, RegisteredChecksRunAfterTheTables) {
    int runs = 0;
    // The callback holds a reference to the local runs, so it must be unregistered before this
    // test returns.
    game::AssetChecks::Register("layouts", [&](const fs::path& assets, std::string& error) {
        ++runs;
        // The fixture copies config tables and nothing else, so this file does not exist and the
        // check fails on each run.
        if (fs::exists(assets / "levels" / "Lv_1.json")) return true;
        error = "levels/Lv_1.json: the file cannot be read";
        return false;
    });
    std::string error;
    EXPECT_FALSE(game::CheckAssets(dir, error));
    EXPECT_EQ(error, "levels/Lv_1.json: the file cannot be read");
    // A broken table is reported first, and the other checks still run.
    Edit("weapons.csv", "0,", nullptr);
    EXPECT_FALSE(game::CheckAssets(dir, error));
    EXPECT_EQ(error, "config/weapons.csv: row 2, column 1 (id): no row for weapon \"0\"");
    // One run per CheckAssets call: the table error in the second call takes the message but does
    // not skip the registered check.
    EXPECT_EQ(runs, 2);
    game::AssetChecks::Unregister("layouts");
    EXPECT_TRUE(game::AssetChecks::Names().empty());
}

TEST_F(AssetValidationTest, AMissingFileFailsItsTableOnly) {
    // A missing file must give one error for the file itself, not one for each row that cannot be
    // found, and the other tables must still load.
    fs::remove(dir / "config" / "trails.csv");
    game::ConfigAssets assets;
    std::vector<std::string> errors;
    EXPECT_FALSE(assets.Load(dir, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "config/trails.csv: the file cannot be read");
    EXPECT_EQ(assets.weaponConfig.infos.size(), 7u);
    EXPECT_EQ(FirstError(), "config/trails.csv: the file cannot be read");
}

TEST(ConfigManagerTest, TakesTheSharedTablesUnlessSetInTheScene) {
    std::vector<std::string> loadErrors;
    // Loaded before the manager exists, because the manager takes its pointers from the shared
    // tables.
    ASSERT_TRUE(game::ConfigAssets::LoadShared(kShipped, loadErrors));
    engine::World world;
    auto& object = engine::GameObject::Create(world, "ConfigManager");
    // The object is inactive while the component is added, which leaves time to set a table by
    // hand before activation fills in the others. Activating first would test a manager that has
    // already chosen.
    object.SetActive(false);
    auto& manager = object.AddComponent<ConfigManager>();
    WeaponConfig own;
    manager.weaponConfig = &own;
    object.SetActive(true);
    ASSERT_EQ(ConfigManager::instance(), &manager);
    // A pointer that was set beforehand must survive activation; levelInfoConfig, left alone, must
    // point into the shared tables.
    EXPECT_EQ(manager.weaponConfig, &own);
    ASSERT_EQ(manager.levelInfoConfig, &game::ConfigAssets::Shared().levelInfoConfig);
    EXPECT_TRUE(game::ConfigAssets::Shared().loaded());
    ASSERT_NE(manager.levelInfoConfig->GetInfo("Lv_Test1"), nullptr);
    ASSERT_NE(manager.SkinConfig->GetInfo(5), nullptr);
    EXPECT_EQ(manager.skillConfig->infos.size(), 8u);
}

TEST(ConfigRequirementsTest, FollowTheSaveRecord) {
    AppData record;
    // Two scenes with 2 and 3 levels call for keys "1" to "5", numbered on across the scenes,
    // after the three tutorial keys.
    record.scenesLevelAll = {2, 3};
    // The length of this list sets how many weapon rows are required: seven, though none is
    // unlocked.
    record.unLockWeaponBool.assign(7, false);
    const auto required = game::ConfigRequirements::FromSaveRecord(record);
    EXPECT_EQ(required.LevelKeys(),
              (std::vector<std::string>{"Lv_Test1", "Lv_Test2", "Lv_Test3", "1", "2", "3", "4", "5"}));
    EXPECT_EQ(required.weapons, 7);
    // A default record already asks for six heroes, so a new player's save is covered as well.
    EXPECT_EQ(game::ConfigRequirements::FromSaveRecord(AppData{}).heroes, 6);
}

}  // namespace
