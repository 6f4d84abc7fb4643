// SPDX-License-Identifier: MIT
#include "run/ChooseItem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "audio/SoundManager.h"
#include "config/ConfigAssets.h"
#include "config/ConfigManager.h"
#include "config/SkillConfig.h"
#include "config/SkillDetailedConfig.h"
#include "enemies/EfPool.h"
#include "enemies/EnemyPool.h"
#include "platform/anim/Animation.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/time/Random.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/PlayerControl.h"
#include "run/RunCountDown.h"
#include "run/RunDlg.h"
#include "screens/TopLevelsDlg.h"
#include "services/SDKControl.h"
#include "ui/RunScreenKit.h"

namespace {

using Skill = Enums::BuyITemType;

// The live manager's table wins; without a manager, or before it holds the table, the shared
// loaded copy answers, so callers always get a usable reference.
const SkillDetailedConfig& Grades() {
    if (ConfigManager* cm = ConfigManager::instance(); cm && cm->skillDetailedConfig) return *cm->skillDetailedConfig;
    return game::ConfigAssets::SharedLoaded().skillDetailedConfig;
}

const SkillConfig& Skills() {
    if (ConfigManager* cm = ConfigManager::instance(); cm && cm->skillConfig) return *cm->skillConfig;
    return game::ConfigAssets::SharedLoaded().skillConfig;
}

// An index outside the list gives null instead of reading past it. Callers use this to ask for
// entry 1 of `bg`, the flying medallion, on a card that may have none.
template <class T>
T* At(const std::vector<T*>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : nullptr;
}

// %g drops trailing zeros, so 15.0 prints as "15" and 2.5 as "2.5".
std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

// The index is clamped, not rejected: with four sprites, index 4 gives the last one. The empty
// string is static because a reference to it is returned.
const std::string& Pick(const std::vector<std::string>& list, int i) {
    static const std::string none;
    if (list.empty()) return none;
    return list[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(list.size()) - 1))];
}

}  // namespace

const SkillDetailedInfo* ChooseItem::Row() const { return Grades().GetInfo(static_cast<int>(buyITemType)); }

// Without a row or values the result is 0, so such a card reads "+0%" for a percentage skill and
// adds nothing to the hero's shares.
float ChooseItem::GradeValue() const {
    const SkillDetailedInfo* r = Row();
    if (!r || r->skillList.empty()) return 0.0f;
    // A grade past the row's values takes its last one rather than reading past it.
    const int g = std::clamp(index, 0, static_cast<int>(r->skillList.size()) - 1);
    return r->skillList[static_cast<std::size_t>(g)];
}

std::string ChooseItem::ValueLabel(Skill skill, float v) {
    switch (skill) {
        case Skill::Skill_4: return "+" + Number(v);
        case Skill::Skill_7: return Number(v) + "s";
        default: return "+" + Number(v) + "%";
    }
}

int ChooseItem::EffectKind(Skill skill) {
    switch (skill) {
        case Skill::Skill_0:
        case Skill::Skill_4: return 14;
        case Skill::Skill_1:
        case Skill::Skill_3: return 6;
        case Skill::Skill_2: return 15;
        default: return 16;
    }
}

// Skills 0 to 3 add up with each pick, 4 is a plain switch, and 5 to 7 keep the best value seen,
// so a pick of 30 followed by one of 20 stays at 0.3.
float ChooseItem::ApplySkill(PlayerControl& hero, Skill skill, float v) {
    const float part = v / 100.0f;
    switch (skill) {
        case Skill::Skill_0: hero.ATK_UP += part; return part;
        // The maximum rises before the current health is capped by it, otherwise a hero at full
        // health would gain nothing. Rounding up keeps the gain whole: a maximum of 90 with v = 15
        // gives 13.5, so 14 is added and health of 50 becomes 64 out of 104.
        case Skill::Skill_1: {
            const float add = std::ceil(hero.maxbloodVolume * part);
            hero.maxbloodVolume += add;
            hero.bloodVolume = std::min(hero.maxbloodVolume, hero.bloodVolume + add);
            hero.skill_1 += part;
            return part;
        }
        case Skill::Skill_2:
            hero.DAMAGE_REDUCE += part;
            hero.AddOtherHp(part);
            return part;
        // Only the current health grows here, up to the maximum: 95 of 100 with v = 20 ends at
        // 100. The share noted in skill_3 is still the full 0.2.
        case Skill::Skill_3: {
            const float heal = std::ceil(hero.maxbloodVolume * part);
            hero.bloodVolume = std::min(hero.maxbloodVolume, hero.bloodVolume + heal);
            hero.skill_3 += part;
            return part;
        }
        // The value does not reach the hero, only the flag does, so a second pick changes nothing.
        case Skill::Skill_4: hero.ATK_HIKE = true; return part;
        case Skill::Skill_5: hero.skill_5 = std::max(hero.skill_5, part); return part;
        case Skill::Skill_6: hero.skill_6 = std::max(hero.skill_6, part); return part;
        // Seconds are stored as they stand, without the division by 100.
        case Skill::Skill_7: hero.skill_7 = std::max(hero.skill_7, v); return v;
    }
    return part;
}

// Deals the card afresh, and the order matters: the type must be set before Row() is asked, and
// the grade must be final before GradeValue() and ChangeBg() read it. Clearing clickBool makes the
// card takeable again.
void ChooseItem::Init(Skill _buyITemType) {
    RunDlg* dlg = RunDlg::instance();
    buyITemType = _buyITemType;
    if (const SkillDetailedInfo* r = Row()) {
        allNum = 0;
        for (int w : r->percentList) allNum += w;
        int* weights[4] = {&skill0, &skill1, &skill2, &skill3};
        for (std::size_t g = 0; g < 4; ++g)
            if (r->skillList.size() > g && r->percentList.size() > g) *weights[g] = r->percentList[g];
    } else {
        engine::LogError("Skill " + std::to_string(static_cast<int>(_buyITemType)) +
                         " has no row in the skill grades table");
    }
    randomNum = engine::Random::Range(0, allNum);
    const int a = randomNum;
    // The draw is compared with running sums of the weights. With weights 50, 30, 15 and 5, a draw
    // of 60 is above 50 but not above 80, so it gives grade 1; whatever passes the first three
    // sums is grade 3.
    if (a <= skill0)
        index = 0;
    else if (a <= skill0 + skill1)
        index = 1;
    else if (a <= skill0 + skill1 + skill2)
        index = 2;
    else
        index = 3;
    // The run's first choice offers the lowest grade whatever was drawn.
    if (dlg && dlg->firstBool) index = 0;

    const float v = GradeValue();
    const bool burst = buyITemType == Skill::Skill_4;
    for (engine::Text* t : textList) {
        if (!t) continue;
        t->SetText(ValueLabel(buyITemType, v));
        t->transform().SetLocalScale(burst ? i_size : n_size);
    }
    clickBool = false;
    ChangeBg();
    game::SetShown(getBtn1, true);
    game::SetShown(getBtn2, false);
    game::SetShown(ok, false);
    // The medallion's parent is what gets hidden, the same object AddItem switches on again; the
    // medallion itself is the fallback when it has no parent.
    if (engine::Image* fly = At(bg, 1))
        game::SetShown(fly->transform().parent() ? &fly->transform().parent()->gameObject() : &fly->gameObject(),
                       false);
}

void ChooseItem::ChangeBg() {
    const int grade = index;
    // Skill_4 has one fixed look at any grade, while Skill_5 to Skill_7 start one background
    // higher. Their grade 3 therefore asks for background 4, which Pick brings down to the last
    // sprite if the list is shorter.
    switch (buyITemType) {
        case Skill::Skill_0: bgId = grade, icon2Id = 0; break;
        case Skill::Skill_1: bgId = grade, icon2Id = 2; break;
        case Skill::Skill_2: bgId = grade, icon2Id = 1; break;
        case Skill::Skill_3: bgId = grade, icon2Id = 2; break;
        case Skill::Skill_4: bgId = 3, icon2Id = 0; break;
        case Skill::Skill_5: bgId = grade + 1, icon2Id = 0; break;
        case Skill::Skill_6: bgId = grade + 1, icon2Id = 2; break;
        case Skill::Skill_7: bgId = grade + 1, icon2Id = 0; break;
    }
    RunDlg* dlg = RunDlg::instance();
    if (!dlg) return;
    const int skill = static_cast<int>(buyITemType);
    for (engine::Image* image : bg)
        if (image) image->SetSprite(Pick(dlg->bgSpriteList, bgId));
    // The overlay uses the same number as the background, so the mask list has to keep the order
    // of the background list.
    if (ok)
        if (auto* image = ok->GetComponent<engine::Image>()) image->SetSprite(Pick(dlg->bgMaskList, bgId));
    const SkillInfo* info = Skills().GetInfo(skill);
    // An unknown skill yields an empty name, which also clears the name left by the card's
    // previous skill.
    const std::string name = !info ? std::string() : game::IsEnglish() ? info->englishName : info->chineseName;
    for (engine::Text* t : skillName)
        if (t) t->SetText(name);
    const glm::vec4 tint = skill < static_cast<int>(dlg->spriteColorList.size())
                               ? dlg->spriteColorList[static_cast<std::size_t>(skill)]
                               : glm::vec4(1.0f);
    for (engine::Image* image : icon) {
        if (!image) continue;
        image->SetSprite(Pick(dlg->spriteList, skill));
        image->SetColor(tint);
    }
    for (engine::Image* image : icon2)
        if (image) image->SetSprite(Pick(dlg->icon2SpriteList, icon2Id));
}

void ChooseItem::BtnClick(engine::GameObject& btn) {
    if (SoundManager* sound = SoundManager::instance()) sound->Play(Enums::SoundId::UIBtn);
    RunDlg* dlg = RunDlg::instance();
    const std::string& name = btn.name();
    // Both buttons share this handler and are told apart from others by object name, so renaming
    // them in Build would silence them. The click sound has already played even when the tap is
    // refused here.
    if (!dlg || (name != "GetBtn1" && name != "GetBtn2") || dlg->preventBtnBool || clickBool) return;
    dlg->chooseItemAnimTime = 0;
    // The dialog's flags decide whether the pick is free, not which button was tapped. freeBool
    // falls only when the icon lands, so freeBool2 is dropped at once to stop a second card being
    // taken free during the flight.
    if (dlg->freeBool && dlg->freeBool2) {
        dlg->freeBool2 = false;
        // During the first choice every card stays locked from this tap until the resume step in
        // Arrive releases it.
        if (dlg->firstBool) dlg->preventBtnBool = true;
        AddItem();
        return;
    }
    // Further cards cost a rewarded video: watched to the end, the card is taken.
    engine::Ref<ChooseItem> self(this);
    // The answer may come after the card is gone or already taken, so both are checked again
    // before AddItem. The statistics event is sent first and therefore also counts videos that
    // were broken off.
    SDKControl::Instance()->ShowAd(AdType::VIDEO, [self](bool watched) {
        SDKControl::Instance()->DoStatisticsEvent(
            game::StatisticsEvent::AdWatch(game::StatisticsEvent::AdUnit::additiveAD, watched));
        ChooseItem* item = self.Get();
        if (!item || !watched || item->clickBool) return;
        item->AddItem();
    });
}

void ChooseItem::AddItem() {
    clickBool = true;
    game::SetShown(ok, true);
    game::SetShown(getBtn1, false);
    game::SetShown(getBtn2, false);
    engine::Image* medal = At(bg, 1);
    engine::GameObject* fly =
        medal && medal->transform().parent() ? &medal->transform().parent()->gameObject() : nullptr;
    // With nothing to fly, the skill lands immediately.
    if (!fly) {
        Arrive();
        return;
    }
    engine::Transform& t = fly->transform();
    fly->SetActive(true);
    t.SetLocalPosition(glm::vec3(0.0f, t.localPosition().y, 0.0f));
    // An earlier flight left the copy shrunk to nothing and faded out, so scale and colour are
    // restored before it flies again.
    t.SetLocalScale(startlocalScale);
    medal->SetColor(glm::vec4(1.0f));

    // The hero's hit point as the run camera sees it, carried into this card's space.
    iconAminEnd = t.localPosition() + glm::vec3(0.0f, 400.0f, 0.0f);
    PlayerControl* hero = PlayerControl::instance();
    auto* cardRect = gameObject().GetComponent<engine::RectTransform>();
    RunDlg* dlg = RunDlg::instance();
    auto* rootRect = dlg ? dlg->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    // If any of these is absent, the target stays 400 units above the start.
    if (hero && hero->hitPoint && hero->mCamera && cardRect && rootRect) {
        // The viewport fraction is stretched over the canvas, then the card's inverse matrix turns
        // it into card coordinates. On a canvas with x = -360 and width 720, a fraction of 0.5
        // becomes canvas x 0. The copy hangs directly under the card, so its local position can
        // take the result.
        const glm::vec3 vp = hero->mCamera->WorldToViewportPoint(hero->hitPoint->transform().position());
        const engine::Rect2D canvas = rootRect->canvasRect();
        const glm::vec4 point(canvas.x + vp.x * canvas.w, canvas.y + vp.y * canvas.h, 0.0f, 1.0f);
        const glm::vec4 local = glm::inverse(cardRect->localToCanvas()) * point;
        iconAminEnd = glm::vec3(local.x, local.y, 0.0f);
    }

    engine::Ref<ChooseItem> self(this);
    // The hero gets the skill only when this move ends, so a card destroyed in flight applies
    // nothing.
    engine::LocalMoveTo(t, iconAminEnd, 0.8f).OnComplete([self] {
        if (ChooseItem* card = self.Get()) card->Arrive();
    });
    engine::ScaleTo(t, 0.0f, 0.8f);
    engine::Ref<engine::Image> fade(medal);
    engine::FloatTo(1.0f, 0.0f, 1.3f, [fade](float a) {
        if (engine::Image* image = fade.Get()) image->SetAlpha(a);
    });
}

// Type and grade are read now, not at the tap, so calling Init during the flight would change what
// the hero receives.
void ChooseItem::Arrive() {
    if (SoundManager* sound = SoundManager::instance()) sound->Play(Enums::SoundId::ChooseItem);
    if (PlayerControl* hero = PlayerControl::instance()) {
        _value = ApplySkill(*hero, buyITemType, GradeValue());
        if (EfPool* ef = EfPool::instance()) {
            const glm::vec3 at =
                hero->attackHitPoint ? hero->attackHitPoint->transform().position() : hero->transform().position();
            ef->CreateItem(EffectKind(buyITemType), at, nullptr, 0, false);
        }
        // The bar holds whole numbers, so fractions are cut: 64.5 shows as 64.
        if (buyITemType == Skill::Skill_1 || buyITemType == Skill::Skill_3) {
            hero->enpcHealthBar.maxValue = static_cast<int>(hero->maxbloodVolume);
            hero->enpcHealthBar.value = static_cast<int>(hero->bloodVolume);
        }
    }
    if (SoundManager* sound = SoundManager::instance()) sound->Play(Enums::SoundId::choose_pop_element_select);

    RunDlg* dlg = RunDlg::instance();
    if (!dlg) return;
    if (dlg->firstBool) {
        // The run's first choice closes and play resumes after the camera settles.
        if (TopLevelsDlg* banner = TopLevelsDlg::instance(); banner && banner->gameObject().activeInHierarchy())
            banner->Alpha(0.0f, 1.2f, false);
        game::SetShown(dlg->chooseItem, false);
        game::SetShown(dlg->bg, false);
        if (dlg->nowLv) game::SetShown(&dlg->nowLv->gameObject(), true);
        game::SetShown(dlg->btnStartObj, false);
        engine::Ref<RunDlg> run(dlg);
        // Play restarts only in this step, which is handed to the camera move, or run directly
        // when there is no hero. Hero and pool are looked up again and the dialog is held by Ref,
        // since any of them may have gone meanwhile.
        auto resume = [run] {
            if (PlayerControl* hero = PlayerControl::instance()) {
                if (hero->uiPlayerCamera) hero->uiPlayerCamera->SetActive(false);
                hero->gameStart = true;
            }
            if (EnemyPool* pool = EnemyPool::instance()) pool->aiMoveBool = true;
            if (RunDlg* d = run.Get()) {
                d->preventBtnBool = false;
                d->ShowRunCountDown(true);
                if (d->runCountDown) d->runCountDown->goTimeBool = true;
            }
        };
        if (PlayerControl* hero = PlayerControl::instance())
            hero->mCameraMove(resume, Enums::CameraState::End);
        else
            resume();
    }
    // Both flags must be read before they are cleared below. After the first choice the panel is
    // already hidden, so the start button stays away; on later choices the panel is still open and
    // the button appears.
    if (dlg->freeBool || !dlg->firstBool) dlg->ShowAbBtn();
    if (dlg->chooseItem && dlg->chooseItem->activeInHierarchy()) game::SetShown(dlg->btnStartObj, true);
    dlg->firstBool = false;
    dlg->freeBool = false;
}
