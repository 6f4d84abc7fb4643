// SPDX-License-Identifier: MIT
#pragma once

#include "platform/scene/Behaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// One skill's grade in the pause dialog: the value the hero has gathered in the run put on
// the C, B, A, S scale of the skill table's first record, shown by the grade background.
// Eight of them live in the pause dialog; each refreshes whenever the dialog shows.
class StopItem : public engine::Behaviour {
public:
    int id = 0;  // the skill, in the order of Enums::BuyITemType
    engine::Image* bg = nullptr;
    int bgId = 0;
    float skill_C = 0.0f;
    float skill_B = 0.0f;
    float skill_A = 0.0f;
    float skill_S = 0.0f;
    int index = 0;
    float num = 0.0f;
    engine::Text* gradeText = nullptr;  // the grade's letter over the background

    void ChangeBG(float _num, bool startC);
    // Reads the thresholds and the hero's value and picks the grade.
    void Refresh();

protected:
    void OnEnable() override;
};
