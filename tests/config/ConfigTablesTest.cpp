// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "config/EnemyPropConfig.h"
#include "config/LevelInfoConfig.h"
#include "config/SignInConfig.h"
#include "config/SkillConfig.h"
#include "config/SkillDetailedConfig.h"
#include "config/SkinConfig.h"
#include "config/WeaponConfig.h"

namespace {

using Row = IConfig::Row;
using Rows = IConfig::Rows;

// A full enemy row: level key, cells 1 to 8, ground cells 9 and 10, 11 to 15, allTime 16, 17 to 22.
Row EnemyRow(const std::string& lv, const std::string& enemyId, const std::string& atk = "20") {
    // The row has 23 cells, indexes 0 to 22, and neighbouring cells mostly hold different values,
    // so a field read one column off tends to show up as a wrong number. For example, cell 8 is
    // 2.5 and cell 11 is 4, which the tests expect in vision_range and longRangeAttTime.
    return {lv,  enemyId, "0",  atk, "40", "1", "7", "45", "2.5", "2", "3", "4",
            "5", "1.5",   "30", "2", "60", "1", "2", "3",  "4",   "5", "6"};
}

TEST(ConfigTablesTest, LookupsReturnTheFirstMatchingRow) {
    LevelInfoConfig levels;
    // Key "7" occurs twice, with 40 and 99. The lookup has to answer 40, so a change that let
    // later rows overwrite earlier ones would fail here.
    ASSERT_TRUE(levels.ReSetData({"id", "allTime", "steps"}, {{"7", "40", "0"}, {"8", "0", "12"}, {"7", "99", "0"}}));
    // ASSERT ends the test on null, because the next line dereferences the result.
    ASSERT_NE(levels.GetInfo("7"), nullptr);
    EXPECT_EQ(levels.GetInfo("7")->allTime, 40);
    EXPECT_EQ(levels.GetInfo("8")->steps, 12);
    EXPECT_EQ(levels.GetInfo("07"), nullptr);  // ordinal text comparison, no number parsing
    EXPECT_EQ(levels.GetInfo("9"), nullptr);
    // Scene and level are not imported, so every row answers (0, 0).
    EXPECT_EQ(levels.GetInfo(0, 0), &levels.infos[0]);
    // A scene that no row matches gives null and does not fall back to the first row.
    EXPECT_EQ(levels.GetInfo(1, 0), nullptr);

    SkinConfig heroes;
    // Both rows have id 2. The name and hp checks below all expect the first row's cells, so the
    // two rows are not merged.
    ASSERT_TRUE(heroes.ReSetData({}, {{"2", "Fox", "狐", "1", "0", "70"}, {"2", "Other", "别", "2", "9", "1"}}));
    ASSERT_NE(heroes.GetInfo(2), nullptr);
    EXPECT_EQ(heroes.GetInfo(2)->nameEnglish, "Fox");  // English before Chinese in this table
    EXPECT_EQ(heroes.GetInfo(2)->nameChinese, "狐");
    EXPECT_EQ(heroes.GetInfo(2)->hp, 70);
}

TEST(ConfigTablesTest, EnemyRowsGroupIntoLevels) {
    EnemyPropConfig enemies;
    // An empty level key marks a continuation row, whose enemy joins the level begun by the row
    // above it.
    Row second = EnemyRow("", "3", "33");
    ASSERT_TRUE(enemies.ReSetData({}, {EnemyRow("1", "0"), second, EnemyRow("Lv_Test1", "10")}));
    // index counts levels, not rows. Three rows give two levels here: "1" with enemies 0 and 3,
    // and "Lv_Test1" with enemy 10.
    EXPECT_EQ(enemies.index, 2);
    const EnemyPropInfo* first = enemies.GetInfo("1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->groundTpye, 2);
    EXPECT_EQ(first->groundColor, 3);
    EXPECT_EQ(first->allTime, 60);
    ASSERT_EQ(first->nemyPropItemList.size(), 2u);
    // Entry 1 comes from the continuation row. Its atk of 33 differs from the helper's usual 20,
    // which proves the cells were read from that row.
    const EnemyPropItem& item = first->nemyPropItemList[1];
    EXPECT_EQ(item.enemyID, 3);
    EXPECT_EQ(item.atk, 33);
    EXPECT_FLOAT_EQ(item.vision_range, 2.5f);
    EXPECT_FLOAT_EQ(item.longRangeAttTime, 4.0f);
    EXPECT_EQ(item.attackSpeed, 30);
    EXPECT_FLOAT_EQ(item.ai17AtkTime3, 3.0f);
    EXPECT_EQ(item.ai17AtkTime3Num, 6);
    EXPECT_EQ(enemies.GetInfo("Lv_Test1")->nemyPropItemList.size(), 1u);
}

TEST(ConfigTablesTest, SparseContinuationRowTakesTheTableDefaults) {
    EnemyPropConfig enemies;
    Row sparse(23, "");
    sparse[1] = "4";
    // Cells 17 to 22 have no default, so they are filled even in a row that is meant to be sparse.
    for (int c = 17; c <= 22; ++c) sparse[c] = "0";
    ASSERT_TRUE(enemies.ReSetData({}, {EnemyRow("1", "0"), sparse}));
    // at() throws if the sparse row was not attached to level "1", where operator[] would read
    // past the end.
    const EnemyPropItem& item = enemies.infos[0].nemyPropItemList.at(1);
    EXPECT_EQ(item.enemyID, 4);
    // An empty cell takes the table's default and does not inherit from the row above: atk becomes
    // 50, although the first enemy has 20.
    EXPECT_EQ(item.atk, 50);
    EXPECT_FLOAT_EQ(item.hp, 100.0f);
    EXPECT_FLOAT_EQ(item.vision_angle, 35.0f);
    EXPECT_FLOAT_EQ(item.vision_range, 1.2f);
    EXPECT_EQ(item.attackSpeed, 60);
    EXPECT_FLOAT_EQ(item.moveSpeed, 1.5f);
    EXPECT_EQ(item.reward, 0);

    // A short row that stops before the boss cells is not a continuation row: they are required.
    Row shortRow = {"", "4"};
    EXPECT_FALSE(enemies.ReSetData({}, {EnemyRow("1", "0"), shortRow}));
    EXPECT_EQ(enemies.lastError().row, 1);
    // The missing cells 2 to 16 are accepted, so the error names column 17, the first required
    // cell the two-cell row lacks.
    EXPECT_EQ(enemies.lastError().column, 17);
}

TEST(ConfigTablesTest, ContinuationRowFirstFails) {
    EnemyPropConfig enemies;
    // There is no level yet for the first row to join. The valid row after it is not imported
    // either, because the import stops at the failure.
    EXPECT_FALSE(enemies.ReSetData({}, {EnemyRow("", "0"), EnemyRow("1", "0")}));
    EXPECT_EQ(enemies.lastError().row, 0);
    EXPECT_EQ(enemies.lastError().column, 0);
    EXPECT_TRUE(enemies.infos.empty());
    EXPECT_EQ(enemies.index, 0);
}

TEST(ConfigTablesTest, GradeCellsSplitAtEveryDash) {
    SkillDetailedConfig grades;
    ASSERT_TRUE(grades.ReSetData({}, {{"0", "10-20-30", "1-1.5-2"}, {"1", "7", "0.5"}}));
    // A cell without a dash is a list of one, as "7" below shows. The first column is read as
    // whole numbers and the second as floats.
    EXPECT_EQ(grades.GetInfo(0)->percentList, (std::vector<std::int32_t>{10, 20, 30}));
    EXPECT_EQ(grades.GetInfo(0)->skillList, (std::vector<float>{1.0f, 1.5f, 2.0f}));
    EXPECT_EQ(grades.GetInfo(1)->percentList, (std::vector<std::int32_t>{7}));

    // The doubled dash leaves an empty piece, which does not parse; row 0 stays imported.
    EXPECT_FALSE(grades.ReSetData({}, {{"0", "10-20", "1-2"}, {"1", "10--30", "1-2-3"}, {"2", "5", "5"}}));
    EXPECT_EQ(grades.lastError().row, 1);
    EXPECT_EQ(grades.lastError().column, 1);
    // Row 2 is valid but comes after the failure, so one record remains.
    ASSERT_EQ(grades.infos.size(), 1u);
    EXPECT_EQ(grades.infos[0].id, 0);
}

TEST(ConfigTablesTest, ImportStopsAtTheFailingRowAndKeepsTheRowsBefore) {
    struct Case {
        const char* what;
        Rows rows;
        // Both indexes count from 0, and the row index leaves out the header.
        int row, column;
        // The rows before the failing one stay, so this equals the row index in all four cases.
        std::size_t kept;
    };
    // The last case uses 2 to the power of 32, which would turn into 0 if it were narrowed to 32
    // bits without a range check.
    const Case cases[] = {
        {"text in a number cell", {{"0", "1", "a", "b", "5"}, {"1", "x", "a", "b", "5"}}, 1, 1, 1},
        {"absent number", {{"0", "1", "a", "b"}}, 0, 4, 0},
        {"fraction in a whole-number cell", {{"0", "1", "a", "b", "2.5"}}, 0, 4, 0},
        {"out of 32-bit range", {{"0", "1", "a", "b", "5"}, {"1", "1", "a", "b", "4294967296"}}, 1, 4, 1},
    };
    for (const Case& c : cases) {
        SignInConfig days;
        EXPECT_FALSE(days.ReSetData({}, c.rows)) << c.what;
        EXPECT_EQ(days.lastError().row, c.row) << c.what;
        EXPECT_EQ(days.lastError().column, c.column) << c.what;
        EXPECT_EQ(days.infos.size(), c.kept) << c.what;
    }
}

TEST(ConfigTablesTest, ReimportReplacesRecordsAndResetsIndex) {
    EnemyPropConfig enemies;
    ASSERT_TRUE(enemies.ReSetData({}, {EnemyRow("1", "0"), EnemyRow("2", "0")}));
    ASSERT_TRUE(enemies.ReSetData({}, {EnemyRow("3", "0")}));
    // The count restarts with the import: it is 1, not the 3 that adding to the earlier two levels
    // would give.
    EXPECT_EQ(enemies.index, 1);
    EXPECT_EQ(enemies.GetInfo("1"), nullptr);
    EXPECT_FALSE(enemies.lastError().failed);

    SkillConfig skills;
    ASSERT_TRUE(skills.ReSetData({}, {{"0", "攻击", "Attack", "20"}}));
    EXPECT_EQ(skills.GetInfo(0)->des, "");  // the description may be left out
    WeaponConfig weapons;
    ASSERT_TRUE(weapons.ReSetData({}, {{"6", "3", "0", "66"}}));
    EXPECT_EQ(weapons.GetInfo(6)->atk, 66);
}

}  // namespace
