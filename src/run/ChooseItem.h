// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/Enums.h"
#include "platform/scene/Behaviour.h"

namespace engine {
class Animation;
class GameObject;
class Image;
class Text;
}  // namespace engine

class PlayerControl;
class SkillDetailedInfo;

// One card of the run's skill choice: shows a skill at a drawn grade, takes the free pick
// (or asks for a video), flies its icon to the hero and applies the skill when it lands.
// Three of them live under RunDlg's choice panel for the life of the run dialog.
class ChooseItem : public engine::Behaviour {
public:
    bool clickBool = false;
    Enums::BuyITemType buyITemType = Enums::BuyITemType::Skill_0;
    engine::GameObject* getBtn1 = nullptr;
    engine::GameObject* getBtn2 = nullptr;
    engine::GameObject* ok = nullptr;
    glm::vec3 startlocalScale{1.0f, 1.0f, 1.0f};
    glm::vec3 iconAminEnd{0.0f};
    glm::vec3 startV3{0.0f, 12.7f, -4.3f};
    glm::vec3 startQu{67.0f, 0.0f, 0.0f};
    engine::Animation* anim = nullptr;
    std::vector<engine::Text*> textList;
    int allNum = 0;
    int index = 0;
    int skill0 = 0, skill1 = 0, skill2 = 0, skill3 = 0;
    int randomNum = 0;
    float _value = 0.0f;
    int bgId = 0;
    std::vector<engine::Image*> bg;  // 0 card medallion, 1 the copy that flies to the hero
    std::vector<engine::Image*> icon;
    std::vector<engine::Text*> skillName;
    std::vector<engine::Image*> icon2;
    int icon2Id = 0;
    glm::vec3 v1{-18.0f, -106.0f, 0.0f};
    glm::vec3 v2{-43.0f, -106.0f, 0.0f};
    glm::vec3 n_size{1.0f, 1.0f, 1.0f};
    glm::vec3 i_size{0.8f, 0.8f, 1.0f};

    void Init(Enums::BuyITemType _buyITemType);
    void ChangeBg();
    void BtnClick(engine::GameObject& btn);
    void AddItem();

    // The skill's value at this card's grade (v of the grades table; 0 without a row).
    float GradeValue() const;
    // The label of a card of `skill` worth `v`: "+v%", "+v" (burst) or "vs" (freeze).
    static std::string ValueLabel(Enums::BuyITemType skill, float v);
    // Applies `skill` worth `v` to the hero's values; returns the value stored (v / 100,
    // or v seconds for freeze).
    static float ApplySkill(PlayerControl& hero, Enums::BuyITemType skill, float v);
    // The effect kind spawned on the hero for `skill`.
    static int EffectKind(Enums::BuyITemType skill);

    // Builds card `slot` (0 left, 1 middle, 2 right) with its widgets under `panel`.
    static ChooseItem& Build(engine::GameObject& panel, int slot);

private:
    // The icon's landing: the skill on the hero, its effect, sounds, and the close of the
    // run's first choice.
    void Arrive();
    const SkillDetailedInfo* Row() const;
};
