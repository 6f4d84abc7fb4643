// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "config/SignInCalendar.h"
#include "platform/scene/Behaviour.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

class SignInConfig;

// One day of the sign-in calendar: its caption, the reward of its kind (money with the
// amount, a hero, a trail effect or a weapon), the highlight and sparkles of the current
// day and the mark of a claimed one. Init draws it from the table and the save record;
// Reward pays the claim and closes the dialog the way its kind asks. Made by SignInDlg the
// first time it shows, one per table record, and kept with it.
class SignInItem : public engine::Behaviour {
public:
    engine::GameObject* center = nullptr;
    int id = 0;
    std::vector<engine::GameObject*> bgList;  // entry 1 marks the current day
    engine::Image* moneyIcon = nullptr;
    engine::Image* heroIcon = nullptr;
    // Entries 0 and 1 for money days, 2 and 3 for the two hero days.
    std::vector<std::string> iconSpriteLsit{"icon_coin", "icon_coin", "hero_1", "hero_2"};
    engine::Text* dayText = nullptr;
    std::vector<engine::GameObject*> objTypeList;  // one reward panel per kind
    engine::Text* moneyNum = nullptr;
    engine::GameObject* ok = nullptr;
    int type = 0;
    int num = 0;
    glm::vec3 ve10{0.0f, 10.0f, 0.0f};
    glm::vec3 ve1_1{1.1f, 1.1f, 1.1f};
    glm::vec3 ve0{0.0f, 0.0f, 0.0f};
    glm::vec3 ve1{1.0f, 1.0f, 1.0f};
    engine::GameObject* starsObj = nullptr;
    engine::Image* tailIcon = nullptr;
    std::vector<std::string> tailSprite{"circle", "circle", "circle", "circle", "circle", "circle"};
    // The trails' colours, as the preview draws them, one per effect.
    std::vector<glm::vec4> tailColor{{1, 1, 1, 1},       {0.4f, 0.8f, 1, 1}, {1, 0.5f, 0.2f, 1},
                                     {0.5f, 1, 0.4f, 1}, {1, 0.4f, 0.9f, 1}, {1, 0.9f, 0.3f, 1}};
    engine::Image* weaponIcon = nullptr;

    void Init(int _id, const SignInConfig& _signInConfig);
    // Shows the reward panel of `kind` only.
    void ShowObjType(int kind);
    // Pays the claim of this day (money twice over for `_dounle`) into the save record at
    // once, then leaves the dialog: money after a second, an item once "CenterOut" has
    // played, with the home screen's unlock of it.
    void Reward(bool _dounle);

    // What the day grants as last drawn by Init.
    const game::SignInCalendar::Reward& reward() const { return reward_; }

    // Builds the widgets of one day (a card of 190 x 250) on `object`.
    static SignInItem& Build(engine::GameObject& object);

private:
    void GrantToRecord() const;
    void ShowUnlock() const;
    game::SignInCalendar::Reward reward_;
};
