// SPDX-License-Identifier: MIT
#pragma once

#include "platform/scene/Behaviour.h"

namespace engine {
class Animation;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

class SkinConfig;

// One hero card of the hero gallery (SkinDlg): portrait, name in the save's language,
// health, and how a locked hero is obtained (a price, a sign-in day, or a one-run try on the
// home screen). A press selects it in the gallery; UnLock plays the lock's opening and
// grants the hero. Lives in the gallery's list.
class SkinItem : public engine::Behaviour {
public:
    engine::GameObject* center = nullptr;
    int id = 0;
    engine::GameObject* lockObj = nullptr;
    engine::GameObject* select = nullptr;
    engine::Text* nameText = nullptr;
    engine::Text* hpText = nullptr;
    engine::Text* wayText = nullptr;
    int pricet = 0;
    engine::Animation* lockAnim = nullptr;
    engine::GameObject* lock_1 = nullptr;  // the burst of light as the lock opens
    engine::GameObject* use = nullptr;

    void Init(const SkinConfig& config);
    void BtnClickList(engine::GameObject& button);
    void UnLock();
    bool unlocking() const { return unlocking_; }

    // The card of hero `id` under `parent` at `position`.
    static SkinItem& Build(engine::Transform* parent, int id, float x);

private:
    bool unlocking_ = false;
};
