// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "core/Enums.h"
#include "platform/scene/Behaviour.h"

namespace engine {
class Animation;
class GameObject;
class Image;
class Text;
class Transform;
class World;
}  // namespace engine

class AppData;

namespace game {

// What the hero, weapon and effect items of the home screen share: a table entry that is
// owned or locked, equipped on a press when owned, previewed and offered (sign-in, money,
// or a one-run try for a video) when locked, and granted by Unlock. The kind picks the
// table, the ownership list, the equipped id and the preview. Items live in the home
// layer's lists and are refreshed each time it shows.
class UnlockItem : public engine::Behaviour {
public:
    enum class Kind { Hero, Weapon, Effect };

    AppData* _thisAppData = nullptr;
    std::vector<engine::GameObject*> objType;  // badges: sign-in, price, video
    int index = 0;
    int type = 0;  // 1 sign-in, 2 money, 3 video try; 0 owned from the start
    engine::GameObject* select = nullptr;
    engine::GameObject* lockObj = nullptr;
    engine::GameObject* unLockEff = nullptr;
    bool lockBool = false;
    bool lockBool2 = false;
    engine::Text* buyNum = nullptr;
    engine::Animation* lockAnim = nullptr;
    int price = 0;
    engine::Image* bg = nullptr;
    engine::Text* signDay = nullptr;
    engine::GameObject* lockSelect = nullptr;
    engine::Text* adLockText = nullptr;
    std::string str;

    virtual Kind kind() const = 0;

    void Init();
    void BtnClick();
    void ActBuy();
    void ActAd();
    void Unlock();

    // Fills the widgets of an item of `item`'s kind under `parent` (size 104 x 104).
    static void BuildWidgets(UnlockItem& item, engine::Transform* parent, std::string_view icon);

protected:
    void OnEnable() override;

private:
    AppData& ThisAppData();
    bool Owned();
    int Equipped();
    void SetEquipped(int id);
    void Grant();
    void Preview();
    void RefreshList();
    Enums::TryType TryKind() const;
};

}  // namespace game
