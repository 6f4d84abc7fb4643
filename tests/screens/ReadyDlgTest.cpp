// SPDX-License-Identifier: MIT
#include "screens/ReadyDlg.h"

#include <gtest/gtest.h>

#include "platform/input/InputSystem.h"
#include "platform/prefs/Paths.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteAtlas.h"
#include "run/RunDlg.h"
#include "screens/ReadyItem.h"
#include "screens/RunScreenFixture.h"

namespace {

using Enums::AiEnemyId;

// The level's enemy list holds plain ints, and the same value indexes iconSprite, so the tests
// convert the enum here.
int Kind(AiEnemyId id) { return static_cast<int>(id); }

class ReadyDlgTest : public game::testing::RunScreenFixture {
protected:
    void SetUp() override {
        RunScreenFixture::SetUp();
        ui->ShowDlg<RunDlg>();
        // Two different limits, so that the limit test can tell which one the dialog took: 45 for
        // a timed level, 12 for a step level.
        scenes->allTime = 45;
        scenes->steps = 12;
    }
    ReadyDlg* Open() {
        // The list goes in before ShowDlg because the rows are built from it on showing. EXPECT_NE
        // is used since ASSERT_NE cannot return from a function with a result, so callers would
        // still get a null pointer.
        scenes->aIEnemyIdList = enemies;
        SetPlay(true);
        ReadyDlg* dlg = ui->ShowDlg<ReadyDlg>();
        EXPECT_NE(dlg, nullptr);
        return dlg;
    }
    std::vector<int> enemies;
};

TEST_F(ReadyDlgTest, ListsEachKindOnceWithItsCountInOrderOfAppearance) {
    AppData::instance().languageType = Enums::LanguageType::English;
    // The repeats of aiEnemy0 stand on both sides of XiangZi, so counting only neighbours would
    // give three rows; grouping by kind gives two, x3 and x1.
    enemies = {Kind(AiEnemyId::aiEnemy0), Kind(AiEnemyId::XiangZi), Kind(AiEnemyId::aiEnemy0),
               Kind(AiEnemyId::aiEnemy0)};
    const std::vector<ReadyItem*> rows = Open()->Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->index, Kind(AiEnemyId::aiEnemy0));
    EXPECT_EQ(rows[0]->num->text(), "x3");
    EXPECT_EQ(rows[0]->des->text(), "Mobile");
    EXPECT_EQ(rows[1]->num->text(), "x1");
    EXPECT_EQ(rows[1]->des->text(), "Immobile");
    EXPECT_EQ(rows[1]->icon->spriteName(), ReadyDlg::instance()->iconSprite[Kind(AiEnemyId::XiangZi)]);
}

// Each kind shows its own picture, and the shipped atlas has every one of them.
TEST_F(ReadyDlgTest, EveryKindHasItsOwnIconInTheAtlas) {
    Open();
    const std::vector<std::string>& icons = ReadyDlg::instance()->iconSprite;
    ASSERT_EQ(icons.size(), static_cast<std::size_t>(game::EnumCount<AiEnemyId>()));
    engine::SpriteAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.Load(engine::Paths::assets() / "ui" / "atlas.json", &error)) << error;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        EXPECT_NE(atlas.Find(icons[i]), nullptr) << icons[i];
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(icons[i], icons[j]) << i << " and " << j;
    }
}

TEST_F(ReadyDlgTest, AtMostSixRowsAndTheBoardIsImmobileInChinese) {
    // Eight entries with aiEnemy6 twice make seven kinds. The dialog keeps all seven in
    // aIEnemyIdListType but fills six rows, so the seventh kind has no row.
    for (AiEnemyId id : {AiEnemyId::aiEnemy1, AiEnemyId::aiEnemy2, AiEnemyId::banzi, AiEnemyId::boss1,
                         AiEnemyId::aiEnemy4, AiEnemyId::aiEnemy5, AiEnemyId::aiEnemy6, AiEnemyId::aiEnemy6})
        enemies.push_back(Kind(id));
    ReadyDlg* dlg = Open();
    EXPECT_EQ(dlg->aIEnemyIdListType.size(), 7u);
    const std::vector<ReadyItem*> rows = dlg->Rows();
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[2]->des->text(), "固定的");
    EXPECT_EQ(rows[3]->des->text(), "移动的");
    // A level with fewer kinds hides the rows it does not need.
    ui->HideDlg<ReadyDlg>();
    enemies = {Kind(AiEnemyId::Tong)};
    ASSERT_EQ(Open()->Rows().size(), 1u);
    EXPECT_EQ(dlg->Rows()[0]->des->text(), "固定的") << "a barrel never moves either";
    // Rows() counts the rows in use, while the parent still keeps all six children.
    EXPECT_EQ(dlg->itemParent->childCount(), 6);
}

TEST_F(ReadyDlgTest, ShowsTheLevelAndItsLimit) {
    struct Case {
        Enums::GameType type;
        int lvId;
        Enums::LanguageType language;
        const char* level;
        const char* limit;
        int typeId;
        const char* sprite;
    };
    // Level ids run on across scenes of 60 levels: 126 - 2 * 60 = 6, so the label reads 6, while 7
    // lies in the first scene and stays 7.
    const Case cases[] = {
        {Enums::GameType::time, 7, Enums::LanguageType::English, "Level:7", "45", 0, "icon_clock"},
        {Enums::GameType::steps, 126, Enums::LanguageType::Chinese, "关卡:6", "12", 1, "icon_steps"},
    };
    for (const Case& c : cases) {
        scenes->gameType = c.type;
        AppData::instance().lv_Id = c.lvId;
        AppData::instance().languageType = c.language;
        ReadyDlg* dlg = Open();
        EXPECT_EQ(dlg->lv->text(), c.level);
        EXPECT_EQ(dlg->timeText->text(), c.limit);
        EXPECT_EQ(dlg->gameTypeId, c.typeId);
        EXPECT_EQ(dlg->gameType->spriteName(), c.sprite);
        ui->HideDlg<ReadyDlg>();
    }
}

TEST_F(ReadyDlgTest, HoldsTheRunForThreeSecondsThenLetsItGo) {
    Open();
    EXPECT_TRUE(PlayHeld());
    // At 60 frames a second the three seconds end at frame 180, so 170 frames are just short of
    // it. The 40 more frames below leave room for the closing clip.
    world.Run(170);
    EXPECT_TRUE(IsShown<ReadyDlg>());
    EXPECT_TRUE(PlayHeld());
    ASSERT_TRUE(RunUntil([this] { return !IsShown<ReadyDlg>(); }, 40));
    EXPECT_TRUE(PlayLive());
}

TEST_F(ReadyDlgTest, ATouchClosesItAtOnce) {
    Open();
    world.Run(10);
    world.Service<engine::InputSystem>().PointerDown(0, {200, 300});
    world.Step();
    world.Service<engine::InputSystem>().PointerUp(0);
    EXPECT_FALSE(ReadyDlg::instance()->showBool);
    // The closing clip still plays before the run goes on.
    EXPECT_TRUE(IsShown<ReadyDlg>());
    EXPECT_TRUE(PlayHeld());
    // The wait ends after 41 frames at most, well before the 180 of the full hold, so it must be
    // the touch that closed the dialog.
    ASSERT_TRUE(RunUntil([this] { return !IsShown<ReadyDlg>(); }, 30));
    EXPECT_TRUE(PlayLive());
}

}  // namespace
