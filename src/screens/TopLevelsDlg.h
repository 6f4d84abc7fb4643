// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Prefab.h"
#include "platform/tween/Tween.h"
#include "ui/BaseDlg.h"

namespace engine {
class Animation;
class CanvasGroup;
class GameObject;
class Text;
class Transform;
}  // namespace engine

class LvItme;

// The level banner at the start of a run: the scene's name over a strip of level markers
// that scrolls to the current level, with boss levels marked. It enters with
// "TopLevelsDlgIn" and fades out when play begins. Created once with the interface and
// reached through instance(); its map is rebuilt when a scene is started.
class TopLevelsDlg : public BaseDlg {
public:
    // The screen as the interface builds it: hidden, with its content and id.
    static engine::Prefab Template();
    static TopLevelsDlg* instance();

    // Marker sprites of scenes 0, 1 and 2: ordinary, ordinary current, boss, boss current.
    std::vector<std::string> bgSprite_G{"btn_round_green", "btn_round_yellow", "btn_round_red", "badge_boss"};
    std::vector<std::string> bgSprite_S{"btn_round_blue", "btn_round_yellow", "btn_round_red", "badge_boss"};
    std::vector<std::string> bgSprite_O{"btn_purple", "btn_round_yellow", "btn_round_red", "badge_boss"};
    std::vector<engine::GameObject*> itemList;
    engine::GameObject* bossIcon = nullptr;
    std::vector<engine::Text*> lvTextList;
    engine::GameObject* showObj = nullptr;
    engine::Text* showText = nullptr;
    engine::Animation* mAnimation = nullptr;
    engine::GameObject* lvInfo = nullptr;
    engine::Text* nowLv = nullptr;
    glm::vec3 maxSiz{1.3f, 1.3f, 1.3f};
    glm::vec3 startSiz{1.0f, 1.0f, 1.0f};
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::Transform* itemParent = nullptr;
    std::vector<LvItme*> lvItmeList;
    glm::vec3 end{0.0f};
    std::string _scenesName = "DENSE FORESTS";

    // Spacing of the markers on the strip, in canvas units.
    static constexpr float kStep = 92.0f;

    ~TopLevelsDlg() override;

    void OnShow(const nlohmann::json& obj) override;
    void Init(bool _changeBool);
    void Alpha(float _alpha, float _time, bool _show);
    // Calls `done` once the entry clip "TopLevelsDlgIn" has finished (at once when hidden).
    void PlayIn(std::function<void()> done);
    // The level map of a scene with `lvNum` levels: an end, one marker per level (boss
    // markers at the numbers of `bossLv`), an end; the markers go into lvItmeList.
    void BuildLevelMap(int lvNum, const std::vector<int>& bossLv);
    // Puts the name and the level map in their place under the run's top bar, which keeps
    // below a notch (the result and revive screens put them back there too).
    void PlaceInfo();
    // The scene's name as the banner writes it.
    static std::string SceneName(int scenesId, bool english);

    void Build(engine::GameObject& object);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Tween moveTween_;
    engine::Tween fadeTween_;
    std::vector<engine::GameObject*> strip_;
};
