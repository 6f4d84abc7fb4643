// SPDX-License-Identifier: MIT
#include "screens/StopItem.h"

#include "config/ConfigAssets.h"
#include "config/ConfigManager.h"
#include "config/SkillDetailedConfig.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/PlayerControl.h"
#include "run/RunDlg.h"

namespace {

// Grades one skill of the pause dialog and shows the result as a letter on a coloured badge. Each
// time the item is enabled, Refresh() loads four thresholds from the skill configuration, reads
// the hero value that belongs to id and scales it. ChangeBG() then turns the value into bgId, 0 to
// 3 for C to S, and updates the text and sprite. The configuration comes from ConfigManager when
// it has one, otherwise from the shared loaded copy.
const SkillDetailedConfig* Grades() {
    if (const ConfigManager* config = ConfigManager::instance(); config && config->skillDetailedConfig)
        return config->skillDetailedConfig;
    return &game::ConfigAssets::SharedLoaded().skillDetailedConfig;
}

}  // namespace

void StopItem::OnEnable() { Refresh(); }

void StopItem::Refresh() {
    index = 0;
    if (const SkillDetailedConfig* grades = Grades(); grades && index < static_cast<int>(grades->infos.size())) {
        const auto& list = grades->infos[static_cast<std::size_t>(index)].skillList;
        // All four thresholds are taken or none: a shorter list leaves the previous values in
        // place.
        if (list.size() >= 4) {
            skill_C = list[0];
            skill_B = list[1];
            skill_A = list[2];
            skill_S = list[3];
        }
    }
    // Without a hero every grade reads as none taken.
    const PlayerControl* hero = PlayerControl::instance();
    auto value = [hero](float PlayerControl::*field) { return hero ? hero->*field : 0.0f; };
    // The factors bring the fields to the scale of the thresholds: an ATK_UP of 0.2 is compared as
    // 20, and a skill_6 of 0.002 also as 20, while skill_7 is used as it is.
    switch (id) {
        case 0: num = value(&PlayerControl::ATK_UP) * 100.0f; break;
        case 1: num = value(&PlayerControl::skill_1) * 100.0f; break;
        case 2: num = value(&PlayerControl::DAMAGE_REDUCE) * 100.0f; break;
        case 3: ChangeBG(value(&PlayerControl::skill_3) * 100.0f, true); return;  // not kept in num
        case 5: num = value(&PlayerControl::skill_5) * 100.0f; break;
        case 6: num = value(&PlayerControl::skill_6) * 10000.0f; break;
        case 7: num = value(&PlayerControl::skill_7); break;
        default: return;  // keeps the template's look
    }
    ChangeBG(num, id <= 3);
}

void StopItem::ChangeBG(float _num, bool startC) {
    const float v = _num;
    // The two branches read the thresholds differently. With 10, 20, 30 and 40, a value of 25 is
    // an A when counted up from C, since it is at most 30, but a B when counted down from S, since
    // it reaches only 20.
    if (startC) {
        if (v <= skill_C) {
            bgId = 0;
        } else if (v <= skill_B) {
            bgId = 1;
        } else if (v <= skill_A) {
            bgId = 2;
        } else if (v >= skill_S) {
            bgId = 3;
        }
    } else {
        if (v >= skill_S) {
            bgId = 3;
        } else if (v >= skill_A) {
            bgId = 2;
        } else if (v >= skill_B) {
            bgId = 1;
        }
    }
    static const char* const kLetters[] = {"C", "B", "A", "S"};
    if (gradeText) gradeText->SetText(kLetters[bgId]);
    const RunDlg* hud = RunDlg::instance();
    // Without the HUD or a sprite for this grade, only the letter changes. The HUD's list must be
    // in the order C, B, A, S; white removes the grey tint so that the sprite shows its own
    // colours.
    if (bg && hud && bgId < static_cast<int>(hud->bgSpriteList.size())) {
        bg->SetSprite(hud->bgSpriteList[static_cast<std::size_t>(bgId)]);
        bg->SetColor(glm::vec4(1.0f));
    }
}
