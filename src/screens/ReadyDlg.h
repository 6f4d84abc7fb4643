// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Prefab.h"
#include "ui/BaseDlg.h"

namespace engine {
class Animation;
class Camera;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

class ReadyItem;

// The ready panel before play: the level's number, its limit (seconds or moves) and the
// kinds of enemies it holds with their counts. It holds the hero and the enemies for three
// seconds or until the first touch, then leaves with "CenterOut" and lets the run go. While
// the level banner still shows, the panel waits for it to fade, so the two never overlap.
// Created once with the interface, reached through instance(), shown at each level start
// after the tutorial.
class ReadyDlg : public BaseDlg {
public:
    // The screen as the interface builds it: hidden, with its content and id.
    static engine::Prefab Template();
    static ReadyDlg* instance();

    engine::Animation* anim = nullptr;
    // An icon per Enums::AiEnemyId value.
    std::vector<std::string> iconSprite;
    engine::Text* lv = nullptr;
    engine::Image* gameType = nullptr;
    std::vector<std::string> gameTypeSprite{"icon_clock", "icon_steps"};
    engine::Text* timeText = nullptr;
    int gameTypeId = 0;
    int timeNum = 0;
    std::vector<int> aIEnemyIdListType;
    std::vector<int> aIEnemyIdListNum;
    int showTime1 = 180;
    int showTime2 = 0;
    bool showBool = true;
    engine::Transform* itemParent = nullptr;
    engine::GameObject* item = nullptr;
    // A camera of its own that draws the dialog above the 3D scene (depth 10 while shown,
    // 2 after); none here, as the interface camera already draws over the board.
    engine::Camera* uiCamera = nullptr;
    glm::vec3 v1{1.0f};
    glm::quat qu0{1.0f, 0.0f, 0.0f, 0.0f};

    static constexpr int kRows = 6;

    ~ReadyDlg() override;

    // Back skips the panel as a touch does (and the wait for the banner with it).
    bool OnBack() override;

    void OnShow(const nlohmann::json& obj) override;
    void CreateItem();
    void ShowTime();
    // The panel waits for the level banner to go before it comes in.
    bool waitingForBanner() const { return waitingBanner_; }
    // The rows on show, in order.
    std::vector<ReadyItem*> Rows() const;

    void Build(engine::GameObject& object);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::GameObject* AddRow(int index);
    bool closing_ = false;

private:
    static bool BannerShowing();
    void ComeIn();
    bool waitingBanner_ = false;
};
