// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Prefab.h"
#include "platform/time/Routine.h"
#include "ui/BaseDlg.h"

namespace engine {
class Animation;
class GameObject;
class Transform;
}  // namespace engine

class SignInItem;

// The daily sign-in calendar over the home screen: one SignInItem per day of the sign-in
// table, the claim of the current day ("GetBtn"), the claim for a rewarded video that
// doubles a money day ("AdGetBtn") and the close button ("ClostBtn"). Only the current
// day can be claimed, once; the day check of the home screen's first frame moves the
// current day on (game::SignInCalendar). Created once with the interface and shown and
// hidden by UIManager; instance() is the live one.
class SignInDlg : public BaseDlg {
public:
    // The screen as the interface builds it: hidden, with its content and id.
    static engine::Prefab Template();
    static SignInDlg* instance();

    engine::Prefab signInItem;  // template of one day
    engine::Transform* itemParent = nullptr;
    std::vector<SignInItem*> signInItemList;
    glm::vec3 veStart{1.0f, 1.0f, 1.0f};
    glm::quat quStart{1.0f, 0.0f, 0.0f, 0.0f};
    engine::GameObject* _obj = nullptr;  // the day last created
    engine::GameObject* getBtn = nullptr;
    engine::GameObject* getBtnOk = nullptr;
    engine::Animation* anim = nullptr;
    engine::GameObject* adGetBtn = nullptr;
    engine::GameObject* adGetBtnOk = nullptr;

    ~SignInDlg() override;

    void OnShow(const nlohmann::json& obj) override;
    void OnHide() override;
    // Every button of the dialog, dispatched by its object's name after the click sound.
    void BtnClickList(engine::GameObject& button);
    // The rewarded video's outcome for "AdGetBtn".
    void AdBack(bool success);

    // The day shown for the record's current day; null when the table has none.
    SignInItem* CurrentItem() const;
    // Plays "CenterOut" and, once it has stopped, runs `then` and hides the dialog.
    void Close(std::function<void()> then = {});
    // Waits `seconds` of real time, then closes.
    void CloseLater(float seconds);

    void Build(engine::GameObject& object);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Claims the current day (doubled for a watched video); false when it is claimed.
    bool Claim(bool doubled);
    void ShowClaimedButtons();
    engine::Routine CloseAfter(float seconds);
    engine::Routine CloseWhenStopped(std::function<void()> then);
    bool closing_ = false;
};
