// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/AppData.h"
#include "platform/scene/Behaviour.h"

namespace engine {
class Animation;
class GameObject;
class Text;
class Transform;
class World;
}  // namespace engine

// One scene card of the home screen: the scene's name, its progress "won/total", a play
// button that starts the scene's next unplayed level, and a lock cover over a scene not yet
// open, which plays "LockAnim2" once when the scene before it has been completed. The home
// layer builds the four cards and refreshes them each time it shows; they live with it.
class SceneItem : public engine::Behaviour {
public:
    static constexpr int kSceneCount = AppData::kSceneCount;

    AppData* _thisAppData = nullptr;
    int index = 0;
    engine::GameObject* playBtn = nullptr;
    engine::Animation* lockAnim = nullptr;
    engine::Text* leveNum = nullptr;
    engine::GameObject* unLockEff = nullptr;
    glm::vec3 endV3{0.0f, 8.0f, -5.0f};
    glm::vec3 endQu{66.0f, 0.0f, 0.0f};
    int lvNum = 0;
    std::vector<int> lvNumList;
    std::vector<int> bossLv;

    // Refreshes the progress text and the lock state from the save record.
    void Init();
    // Shows the card as the scene's lock state asks; plays the unlock when it is due.
    void UnLock();
    // The play button: starts the scene's next unplayed level (its last when complete).
    void BtnClick();
    // The lock cover: tells the player the scene is not open yet.
    void OnLockSelect();

    // "won/total" of scene `scene`, won capped at total.
    static std::string Progress(const AppData& data, int scene);
    // The global level the card of `scene` starts: 1 + the levels of the earlier scenes +
    // the scene's won levels, or the scene's last level once it is complete.
    static int NextLevel(const AppData& data, int scene);
    // The global number of the first level of `scene`.
    static int FirstLevel(const AppData& data, int scene);
    // Whether the scene's card can start a level: scene 0 always, others once unlocked.
    static bool IsOpen(const AppData& data, int scene);
    // Whether scene `scene` is locked and the scene before it is complete.
    static bool IsUnlockDue(const AppData& data, int scene);

    // The card of scene `scene` under `parent`, at `position` (size 170 x 150).
    static SceneItem& Build(engine::World& world, engine::Transform* parent, int scene, glm::vec2 position);

private:
    void FinishUnlock();
    AppData& Data();
};
