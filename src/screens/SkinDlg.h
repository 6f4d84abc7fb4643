// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Prefab.h"
#include "ui/BaseDlg.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class SkinConfig;
class SkinInInfo;
class SkinItem;

// The hero gallery opened from the home screen's "SkinBtn": every hero of the table as a
// card, the selected one on the 3D preview with its name, health and how it is obtained;
// an owned hero is put in use at once, a locked one offers "BuyBtn" with its price or says
// which sign-in day brings it. Buying plays the lock's opening and its sound and puts the
// hero in use. "PlayBtn" and "ClostBtn" close it. Created once with the interface.
class SkinDlg : public BaseDlg {
public:
    ~SkinDlg() override;

    // The screen as the interface builds it: hidden, with its content and id.
    static engine::Prefab Template();

    static SkinDlg* instance();

    engine::Image* weapIcon = nullptr;
    std::vector<std::string> weapIconList;
    engine::GameObject* buyBtn = nullptr;
    engine::Text* butPricet = nullptr;
    std::vector<SkinItem*> skinItemList;
    engine::GameObject* selectBtn = nullptr;
    engine::GameObject* playBtn = nullptr;
    engine::GameObject* use = nullptr;
    std::function<void()> BuyBack;
    int index = 0;
    engine::GameObject* sing_In = nullptr;
    engine::Text* singInText = nullptr;
    engine::Animation* anim = nullptr;
    engine::Text* playerName = nullptr;
    engine::Text* hpText = nullptr;
    bool signIn = false;
    std::string str;

    void OnShow(const nlohmann::json& param) override;
    void OnHide() override;
    void Select(int _id, bool _unlockBool, std::function<void()> callBack);
    void BtnClickList(engine::GameObject& button);

    // The gallery's table: the config manager's, else the shipped one.
    static const SkinConfig& Config();
    // "第3天" / "Day 3": the sign-in day whose reward is hero `heroId`, empty when none is.
    static std::string SignInDayOf(int heroId);

    void Build(engine::GameObject& object);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool closing_ = false;
};
