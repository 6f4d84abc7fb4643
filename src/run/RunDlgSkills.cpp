// SPDX-License-Identifier: MIT
// RunDlg's skill choice: drawing the three offers, the cards' idle cycle, the take-by-video
// buttons and the way back into the run after a later choice.
#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "audio/SoundManager.h"
#include "config/ConfigAssets.h"
#include "config/ConfigManager.h"
#include "config/SkillConfig.h"
#include "core/AppData.h"
#include "enemies/EnemyPool.h"
#include "platform/anim/Animation.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Random.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "run/ChooseItem.h"
#include "run/PlayerControl.h"
#include "run/RunDlg.h"
#include "services/SDKControl.h"
#include "ui/AdapterSafeArea.h"
#include "ui/RunScreenKit.h"

namespace {

constexpr int kSkillCount = 8;
constexpr int kCards = 3;
// Far more draws than any table that can give three skills ever needs.
constexpr int kDrawLimit = 10000;

const SkillConfig& Skills() {
    if (ConfigManager* cm = ConfigManager::instance(); cm && cm->skillConfig) return *cm->skillConfig;
    return game::ConfigAssets::SharedLoaded().skillConfig;
}

// The skill of draw `a` over the running sums of the percents: the first k with a <= C_k,
// 7 past C_6.
int SkillOf(int a, const std::array<int, kSkillCount>& percents) {
    int sum = 0;
    for (int k = 0; k < kSkillCount - 1; ++k) {
        sum += percents[static_cast<std::size_t>(k)];
        if (a <= sum) return k;
    }
    return kSkillCount - 1;
}

bool IsFirstChoiceBanned(int skill) { return skill == 3 || skill == 4; }

// Heal and burst drawn in a run's first choice become one of 0-2 or 5-7.
int FirstChoiceReplacement() {
    return engine::Random::Range(0, 2) == 0 ? engine::Random::Range(0, 3) : engine::Random::Range(5, 8);
}

}  // namespace

void RunDlg::RandomItem() {
    allNum = 0;
    randomItemList.clear();
    std::array<int, kSkillCount> percents{};
    for (int k = 0; k < kSkillCount; ++k) {
        const SkillInfo* info = Skills().GetInfo(k);
        if (!info) engine::LogError("The skill table has no row " + std::to_string(k));
        percents[static_cast<std::size_t>(k)] = info ? std::max(0, info->percent) : 0;
    }
    skill0 = percents[0], skill1 = percents[1], skill2 = percents[2], skill3 = percents[3];
    skill4 = percents[4], skill5 = percents[5], skill6 = percents[6], skill7 = percents[7];
    for (const SkillInfo& info : Skills().infos) allNum += std::max(0, info.percent);
    if (allNum <= 0) {
        engine::LogError("The skill table has no weights; no skill choice is offered");
        return;
    }

    // How many different skills a draw can give at all, so a thin table ends the loop.
    std::set<int> reachable;
    for (int a = 0; a < allNum; ++a) {
        const int k = SkillOf(a, percents);
        if (firstBool && IsFirstChoiceBanned(k))
            reachable.insert({0, 1, 2, 5, 6, 7});
        else
            reachable.insert(k);
    }
    const std::size_t wanted = std::min<std::size_t>(kCards, reachable.size());
    for (int draw = 0; draw < kDrawLimit && randomItemList.size() < wanted; ++draw) {
        randomNum = engine::Random::Range(0, allNum);
        index = SkillOf(randomNum, percents);
        if (firstBool && IsFirstChoiceBanned(index)) index = FirstChoiceReplacement();
        if (std::find(randomItemList.begin(), randomItemList.end(), index) == randomItemList.end())
            randomItemList.push_back(index);
    }
    if (randomItemList.size() < kCards)
        engine::LogWarning("The skill table gives only " + std::to_string(randomItemList.size()) +
                           " different skills; the choice offers those");

    if (!firstBool) SDKControl::Instance()->DoStatisticsEvent(game::StatisticsEvent::Event2());

    // Low health: a health card takes one of the places.
    if (PlayerControl* hero = PlayerControl::instance(); hero && !randomItemList.empty()) {
        const bool has =
            std::any_of(randomItemList.begin(), randomItemList.end(), [](int s) { return s == 1 || s == 3; });
        if (hero->bloodVolume < hero->maxbloodVolume * 0.5f && !has) {
            const int skill = engine::Random::Range(0, 2) == 1 ? 3 : 1;
            const int place = engine::Random::Range(0, static_cast<int>(randomItemList.size()));
            randomItemList[static_cast<std::size_t>(place)] = skill;
        }
    }

    for (std::size_t i = 0; i < chooseItemList.size(); ++i) {
        ChooseItem* card = chooseItemList[i];
        if (!card) continue;
        const bool offered = i < randomItemList.size();
        card->gameObject().SetActive(offered);
        if (offered) card->Init(static_cast<Enums::BuyITemType>(randomItemList[i]));
    }
    // With the run's free pick already used every card costs a video, so the way back into
    // the run must be there from the start or the choice could never be left.
    if (!(freeBool && freeBool2)) {
        for (ChooseItem* card : chooseItemList)
            if (card) game::SetShown(card->getBtn1, false);
        ShowAbBtn();
        game::SetShown(btnStartObj, true);
    }
    chooseItemAnimTime = 0;
    game::SetShown(bg, true);
    game::SetShown(chooseItem, true);
    // Below a notch the top bar moves down into the title's place: the cards follow it.
    if (chooseItem)
        game::Anchor(*chooseItem, {0.5f, 0.5f},
                     {0.0f, kChooseItemY - game::UnsafeTop(GetComponentInParent<engine::Canvas>())});
    if (nowLv) game::SetShown(&nowLv->gameObject(), false);
    if (SoundManager* sound = SoundManager::instance()) sound->Play(Enums::SoundId::choose_pop_appear);
    if (PlayerControl* hero = PlayerControl::instance()) {
        hero->UiPlayerCameraDepth(7.0f);
        if (hero->uiPlayerCamera) hero->uiPlayerCamera->SetActive(true);
    }
}

void RunDlg::ShowAbBtn() {
    for (ChooseItem* card : chooseItemList)
        if (card) game::SetShown(card->getBtn2, !card->clickBool);
}

void RunDlg::ChooseItemAnim() {
    if (!chooseItem || !chooseItem->activeInHierarchy()) return;
    ++chooseItemAnimTime;
    auto play = [this](std::size_t card) {
        if (card >= chooseItemList.size() || !chooseItemList[card]) return;
        ChooseItem& c = *chooseItemList[card];
        if (c.anim && !(c.ok && c.ok->activeSelf())) c.anim->Play("ChooseCenterIdle");
    };
    switch (chooseItemAnimTime) {
        case 90: play(1); break;
        case 150: play(0); break;
        case 210: play(2); break;
        case 300: chooseItemAnimTime = 0; break;
        default: break;
    }
}

void RunDlg::StartGameAfterChoice() {
    StartGame();
    // A chest froze the hero and the enemies; StartGame alone only restarts the counter.
    if (AppData::instance().teaching > 3) {
        if (PlayerControl* hero = PlayerControl::instance()) hero->gameStart = true;
        if (EnemyPool* pool = EnemyPool::instance()) pool->aiMoveBool = true;
    }
}

void RunDlg::BuildChooseItems(engine::GameObject& panel) {
    chooseItemList.clear();
    spriteList = {"icon_sword", "icon_plus",  "icon_shield", "icon_heart",
                  "icon_star",  "icon_skull", "icon_heart",  "icon_clock"};
    spriteColorList = {
        {1.0f, 0.55f, 0.2f, 1.0f}, {1.0f, 0.3f, 0.35f, 1.0f},   {0.45f, 0.75f, 1.0f, 1.0f}, {1.0f, 0.45f, 0.65f, 1.0f},
        {1.0f, 0.85f, 0.2f, 1.0f}, {0.45f, 0.95f, 0.35f, 1.0f}, {0.8f, 0.1f, 0.25f, 1.0f},  {0.55f, 0.95f, 1.0f, 1.0f},
    };
    icon2SpriteList = {"icon_sword", "icon_shield", "icon_heart"};
    bgMaskList.assign(5, "card_selected");
    for (int i = 0; i < kCards; ++i) chooseItemList.push_back(&ChooseItem::Build(panel, i));
}
