// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "config/AssetChecks.h"
#include "config/ConfigManager.h"
#include "config/SkillConfig.h"
#include "platform/anim/Animation.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/time/Random.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/ChooseItem.h"
#include "run/PlayerControl.h"
#include "run/RunCountDown.h"
#include "run/RunDlg.h"
#include "screens/RunScreenFixture.h"

namespace {

using Enums::SoundId;

// The run dialog of the game scene with the hero beside it.
class RunDlgSkillsTest : public game::testing::RunScreenFixture {
protected:
    // The dialog is opened and initialised before the recorded sounds and statistics calls are
    // cleared, so a test sees just what its own steps cause. The three-card check is fatal because
    // the helpers and tests index cards 0 to 2 without a bounds check.
    void SetUp() override {
        RunScreenFixture::SetUp();
        dlg = ui->ShowDlg<RunDlg>();
        ASSERT_NE(dlg, nullptr);
        dlg->Init();
        ASSERT_EQ(dlg->chooseItemList.size(), 3u);
        // Current and maximum health start equal, so no test begins with a wounded hero. Half
        // health is 150, the boundary the low-health test works around.
        hero->maxbloodVolume = 300;
        hero->bloodVolume = 300;
        ClearSounds();
        calls.clear();
    }

    // A skill table of the given percents for skills 0 to 7.
    void UseSkillTable(const std::vector<int>& percents) {
        // The same table serves repeated calls, so old rows must go first or a second case would
        // add to the first one's weights.
        table.infos.clear();
        // A skill's id is its position in the list: {5, 0, 0, 5} gives skills 0 and 3 a weight of
        // 5 and skills 1 and 2 none.
        for (int k = 0; k < static_cast<int>(percents.size()); ++k) {
            SkillInfo info;
            info.id = k;
            info.englishName = "Skill" + std::to_string(k);
            info.percent = percents[static_cast<std::size_t>(k)];
            table.infos.push_back(info);
        }
        if (!ConfigManager::instance()) engine::GameObject::Create(world, "Config").AddComponent<ConfigManager>();
        // The configuration holds a pointer to the fixture's own table, so refilling that table
        // later changes what it points at without another assignment.
        ConfigManager::instance()->skillConfig = &table;
    }

    std::vector<ChooseItem*> ShownCards() const {
        std::vector<ChooseItem*> shown;
        for (ChooseItem* c : dlg->chooseItemList)
            if (Shown(&c->gameObject())) shown.push_back(c);
        return shown;
    }

    // The default button takes a card as the free pick; "GetBtn2" is the one that asks for a
    // rewarded video.
    void ClickCard(int i, const char* button = "GetBtn1") {
        Click(dlg->chooseItemList[static_cast<std::size_t>(i)]->gameObject(), button);
    }

    RunDlg* dlg = nullptr;
    SkillConfig table;
};

TEST_F(RunDlgSkillsTest, FirstChoiceOffersThreeDifferentGradeZeroCardsNeverHealOrBurst) {
    // Reseeding on each pass makes a draw repeatable: the seed printed with a failure is enough to
    // replay it.
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random::InitState(seed);
        // Raised again for each seed, so that all 200 draws are made under the first choice's
        // rules.
        dlg->firstBool = true;
        dlg->RandomItem();
        // A set drops duplicates, so a size of 3 proves that the three cards carry different
        // skills.
        const std::set<int> offered(dlg->randomItemList.begin(), dlg->randomItemList.end());
        ASSERT_EQ(offered.size(), 3u) << seed;
        EXPECT_FALSE(offered.count(3) || offered.count(4)) << seed;
        for (ChooseItem* card : dlg->chooseItemList) {
            EXPECT_EQ(card->index, 0) << seed;
            EXPECT_EQ(card->textList[0]->text(), ChooseItem::ValueLabel(card->buyITemType, card->GradeValue()));
        }
    }
    EXPECT_TRUE(Shown(dlg->chooseItem));
    EXPECT_TRUE(Shown(dlg->bg));
    EXPECT_FALSE(Shown(&dlg->nowLv->gameObject()));
    EXPECT_EQ(Sounds().back(), SoundId::choose_pop_appear);
    EXPECT_TRUE(calls.empty()) << "the first choice sends no statistics";
}

// Under a notch the top bar moves down into the title's place: the cards move down with it.
TEST_F(RunDlgSkillsTest, TheChoiceKeepsBelowANotch) {
    engine::Device::SetScreenSize(720, 1280);
    // Sets the safe area first and then opens a new choice, so the title is measured as that
    // choice placed it. With a 1280-high screen, a safe height of 1160 leaves 120 at the top, and
    // the title's upper edge must drop by the same 120.
    auto titleTop = [&](float safeHeight) {
        engine::Device::SetSafeArea({0, 0, 720, safeHeight});
        dlg->RandomItem();
        engine::Transform* title = dlg->chooseItem->transform().Find("Title");
        return title->gameObject().GetComponent<engine::RectTransform>()->canvasRect().yMax();
    };
    const float clear = titleTop(1280);
    EXPECT_FLOAT_EQ(titleTop(1160), clear - 120);
    EXPECT_FLOAT_EQ(titleTop(1280), clear) << "a second choice without the notch goes back";
    // The screen size and safe area belong to the device, not to this fixture, so they are put
    // back for the tests that follow.
    engine::Device::Reset();
}

TEST_F(RunDlgSkillsTest, LaterChoicesDrawEveryGradeAndReportThemselves) {
    // Gathered over all seeds: a single draw shows three cards at most, so complete coverage of
    // grades and skills can only be judged after the loop.
    std::set<int> grades, skills;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random::InitState(seed);
        dlg->firstBool = false;
        dlg->RandomItem();
        ASSERT_EQ(std::set<int>(dlg->randomItemList.begin(), dlg->randomItemList.end()).size(), 3u) << seed;
        for (ChooseItem* card : dlg->chooseItemList) grades.insert(card->index);
        skills.insert(dlg->randomItemList.begin(), dlg->randomItemList.end());
    }
    EXPECT_EQ(grades, (std::set<int>{0, 1, 2, 3}));
    // All eight skills must turn up, including 3 and 4, which the first choice holds back.
    EXPECT_EQ(skills.size(), 8u);
    // One statistics call for each of the 200 choices; a missing or doubled report would change
    // the count.
    ASSERT_EQ(calls.size(), 200u);
    EXPECT_EQ(calls.front(), R"(6 event_2 {"event_2":"1"})");
}

TEST_F(RunDlgSkillsTest, LowHealthPutsAHealthCardAmongTheOffers) {
    int withoutHealthAtHalf = 0;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        // Skills 1 and 3 both count as health cards, so either one satisfies the low-health rule.
        auto hasHealth = [this] {
            const auto& l = dlg->randomItemList;
            return std::count(l.begin(), l.end(), 1) + std::count(l.begin(), l.end(), 3) > 0;
        };
        // The same seed is set before both draws of a pass, so the two differ in the hero's
        // health: 149 of 300 is just below half, 150 is exactly half.
        engine::Random::InitState(seed);
        hero->bloodVolume = 149;
        dlg->RandomItem();
        EXPECT_TRUE(hasHealth()) << seed;
        // A health card put among the offers must not repeat one that was already drawn.
        EXPECT_EQ(std::set<int>(dlg->randomItemList.begin(), dlg->randomItemList.end()).size(), 3u) << seed;
        // At exactly half the offers stay as drawn.
        engine::Random::InitState(seed);
        hero->bloodVolume = 150;
        dlg->RandomItem();
        if (!hasHealth()) ++withoutHealthAtHalf;
    }
    // Guards the test against proving nothing: if draws at half health always held a health card
    // anyway, the expectation at 149 would pass without the rule.
    EXPECT_GT(withoutHealthAtHalf, 0);
}

TEST_F(RunDlgSkillsTest, ThinTablesOfferWhatTheyCanAndEmptyOnesNothing) {
    struct Case {
        std::vector<int> percents;
        bool first;
        std::set<int> offers;  // empty: any three different
    };
    const Case cases[] = {
        // Draws 0..5 give skill 0, 6..9 skill 3: two skills are all there is.
        {{5, 0, 0, 5, 0, 0, 0, 0}, false, {0, 3}},
        {{4, 0, 0, 0, 0, 0, 0, 0}, false, {0}},
        // Heal and burst only: the first choice's replacements still give three.
        {{0, 0, 0, 0, 6, 0, 0, 0}, true, {}},
    };
    for (const Case& c : cases) {
        UseSkillTable(c.percents);
        dlg->firstBool = c.first;
        dlg->RandomItem();
        const std::set<int> offered(dlg->randomItemList.begin(), dlg->randomItemList.end());
        if (c.offers.empty()) {
            EXPECT_EQ(offered.size(), 3u);
            EXPECT_FALSE(offered.count(3) || offered.count(4));
        } else {
            EXPECT_EQ(offered, c.offers);
        }
        // Cards without a skill must be hidden: one offered skill means one visible card, not
        // three with repeats.
        EXPECT_EQ(ShownCards().size(), offered.size());
    }

    std::vector<std::string> errors;
    // The listener writes into a local vector, so it is removed before the fatal assertion below,
    // which could otherwise leave the test with the listener still registered.
    const int listener = engine::AddLogListener([&](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Error) errors.push_back(line);
    });
    dlg->StartGameNow();
    UseSkillTable({0, 0, 0, 0, 0, 0, 0, 0});
    dlg->RandomItem();
    engine::RemoveLogListener(listener);
    EXPECT_TRUE(dlg->randomItemList.empty());
    EXPECT_FALSE(Shown(dlg->chooseItem));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "The skill table has no weights; no skill choice is offered");
}

TEST_F(RunDlgSkillsTest, FirstFreePickFliesThenAppliesAndResumesTheRun) {
    SetPlay(false);
    scenes->allTime = 45;
    RunCountDown& limit = *dlg->runCountDown;
    // Deliberately stale values: the checks at the end can pass only if starting the run refills
    // the limit from the level's 45 and sets the clock going.
    limit.allTime2 = 1.0f;
    limit.goTimeBool = false;
    engine::Random::InitState(7);
    dlg->RandomItem();
    ChooseItem& card = *dlg->chooseItemList[1];
    const Enums::BuyITemType skill = card.buyITemType;
    // Which skill the card holds depends on the draw, so six hero values are recorded and the pick
    // has to change at least one of them.
    const float before[] = {hero->ATK_UP,  hero->maxbloodVolume, hero->DAMAGE_REDUCE,
                            hero->skill_5, hero->skill_6,        hero->skill_7};
    ClickCard(1);
    EXPECT_TRUE(card.clickBool);
    EXPECT_TRUE(Shown(card.ok));
    EXPECT_TRUE(dlg->preventBtnBool);
    ClickCard(0);  // ignored during the flight
    EXPECT_FALSE(dlg->chooseItemList[0]->clickBool);

    world.Run(30);  // half-way: nothing applied, the choice still open
    EXPECT_TRUE(Shown(dlg->chooseItem));
    EXPECT_TRUE(PlayHeld());
    // Completes the 60 frames of the flight, after which the skill is applied and the dialog
    // closes.
    world.Run(30);
    const float after[] = {hero->ATK_UP,  hero->maxbloodVolume, hero->DAMAGE_REDUCE,
                           hero->skill_5, hero->skill_6,        hero->skill_7};
    EXPECT_FALSE(std::equal(std::begin(before), std::end(before), std::begin(after))) << game::EnumName(skill);
    EXPECT_GT(PlayCount(SoundId::ChooseItem), 0);
    EXPECT_EQ(Sounds().back(), SoundId::choose_pop_element_select);
    EXPECT_FALSE(Shown(dlg->chooseItem));
    EXPECT_FALSE(Shown(dlg->bg));
    EXPECT_FALSE(Shown(dlg->btnStartObj));
    EXPECT_TRUE(Shown(&dlg->nowLv->gameObject()));
    EXPECT_TRUE(PlayLive());
    EXPECT_FALSE(dlg->preventBtnBool);
    EXPECT_FALSE(dlg->firstBool);
    EXPECT_FALSE(dlg->freeBool);
    // The level's limit starts over and runs.
    EXPECT_TRUE(Shown(&limit.gameObject()));
    // Compared with 40 rather than 45 because the clock may already have counted down a little.
    EXPECT_GT(limit.allTime2, 40.0f);
    EXPECT_TRUE(limit.goTimeBool);
}

TEST_F(RunDlgSkillsTest, LaterChoiceStaysOpenAndItsStartButtonReleasesHeroAndEnemies) {
    // A free pick that is not the dialog's first choice.
    dlg->firstBool = false;
    SetPlay(false);
    dlg->RandomItem();
    ClickCard(2);
    // A whole flight. Unlike the first choice, this one stays open afterwards and brings up the
    // start button.
    world.Run(60);
    EXPECT_TRUE(dlg->chooseItemList[2]->clickBool);
    EXPECT_TRUE(Shown(dlg->chooseItem));
    EXPECT_TRUE(Shown(dlg->btnStartObj));
    EXPECT_FALSE(Shown(dlg->chooseItemList[2]->getBtn2));
    EXPECT_TRUE(Shown(dlg->chooseItemList[0]->getBtn2));

    // Another card costs a rewarded video: one closed early grants nothing, one watched
    // to the end grants the card.
    calls.clear();
    // Sets how the next video ends. The card closed early stays unpicked, so the same card can be
    // tried again below.
    VideoOutcome(false);
    ClickCard(0, "GetBtn2");
    world.Run(60);
    EXPECT_FALSE(dlg->chooseItemList[0]->clickBool);
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_EQ(videos.back(), game::AdPlacement::Video);
    VideoOutcome(true);
    ClickCard(0, "GetBtn2");
    world.Run(60);
    EXPECT_TRUE(dlg->chooseItemList[0]->clickBool);
    // Searches all recorded calls, since the completed view need not be the last thing reported.
    EXPECT_NE(std::find(calls.begin(), calls.end(), R"(5 adWatch {"adUnit":"additiveAD","adComplete":"complete"})"),
              calls.end());

    Click(dlg->gameObject(), "BtnStart");
    world.Run(10);
    EXPECT_FALSE(Shown(dlg->chooseItem));
    EXPECT_TRUE(PlayLive());

    // The next chest of the run: no free pick left, so the way out is there at once.
    SetPlay(false);
    dlg->RandomItem();
    EXPECT_TRUE(Shown(dlg->btnStartObj));
    for (ChooseItem* card : dlg->chooseItemList) {
        EXPECT_FALSE(Shown(card->getBtn1));
        EXPECT_TRUE(Shown(card->getBtn2));
    }
    Click(dlg->gameObject(), "BtnStart");
    world.Run(10);
    EXPECT_TRUE(PlayLive());
}

TEST_F(RunDlgSkillsTest, IdleCycleNodsTheCardsMiddleLeftRight) {
    dlg->RandomItem();
    dlg->chooseItemList[0]->ok->SetActive(true);  // a picked card keeps still
    // One flag per card in list order, so {false, true, false} means that just the middle card is
    // nodding.
    auto playing = [this] {
        std::vector<bool> p;
        for (ChooseItem* c : dlg->chooseItemList) p.push_back(c->anim->IsPlaying("ChooseCenterIdle"));
        return p;
    };
    world.Run(90);
    EXPECT_EQ(playing(), (std::vector<bool>{false, true, false}));
    world.Run(60);
    // The left card's turn, 150 frames in: it was marked as picked, so it must sit its nod out.
    EXPECT_FALSE(playing()[0]);
    world.Run(60);
    EXPECT_TRUE(playing()[2]);
    world.Run(90);
    // 300 frames at 60 a second make 5 seconds, so a value still below 5 shows that the cycle has
    // started over.
    EXPECT_LT(dlg->chooseItemAnimTime, 5);
}

TEST(SkillTableCheck, StartUpRefusesATableWithFewerThanThreeWeightedSkills) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "skill_table_check";
    fs::remove_all(dir);
    fs::create_directories(dir / "config");
    // The check is given a whole asset folder, so the shipped tables are copied in and only the
    // skill table is replaced; the result then turns on the weights.
    for (const auto& entry : fs::directory_iterator(fs::path(GAME_SOURCE_DIR) / "assets" / "config"))
        if (entry.path().extension() == ".csv") fs::copy_file(entry.path(), dir / "config" / entry.path().filename());
    auto writeWeights = [&](const std::vector<int>& percents) {
        // The stream is local to the lambda, so the file is flushed and closed before the check
        // reads it.
        std::ofstream out(dir / "config" / "skills.csv", std::ios::trunc);
        out << "id,chineseName,englishName,percent,des\n";
        for (std::size_t k = 0; k < percents.size(); ++k)
            out << k << ",n" << k << ",S" << k << "," << percents[k] << ",d\n";
    };
    std::string error;
    // Two weighted skills, 2 and 6: one short of the three cards a choice shows.
    writeWeights({0, 0, 5, 0, 0, 0, 5, 0});
    EXPECT_FALSE(game::CheckAssets(dir, error));
    EXPECT_NE(error.find("fewer than three skills have a draw weight"), std::string::npos) << error;
    // A weight of 1 on skill 4 makes three weighted skills, the smallest table accepted; the size
    // of the weight does not matter.
    writeWeights({0, 0, 5, 0, 1, 0, 5, 0});
    error.clear();
    EXPECT_TRUE(game::CheckAssets(dir, error)) << error;
    fs::remove_all(dir);
}

}  // namespace
