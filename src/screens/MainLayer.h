// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/time/Routine.h"
#include "ui/BaseLayer.h"

namespace engine {
class GameObject;
}  // namespace engine

class SceneItem;

// The home layer, the hub between runs: the money, the scene cards that start a scene's next
// level, and the start button that plays the save's current level. Created once with the
// interface, shown and hidden by UIManager; instance() is the live one.
class MainLayer : public BaseLayer {
public:
    static MainLayer* instance();

    std::vector<SceneItem*> sceneItemList;
    bool unLockSceneIng = false;
    engine::GameObject* scrollView = nullptr;
    glm::vec3 longV3{0.0f, 0.0f, 0.0f};
    glm::vec2 longV2{720.0f, 480.0f};
    std::string str;

    ~MainLayer() override;

    void OnShow(const nlohmann::json& obj) override;
    // Every button of the layer, dispatched by its object's name.
    void OnBtnListener(engine::GameObject& button);
    void SceneItemInit();
    // Opens the tip dialog with `text`; a tip goes again by itself after a moment.
    static void ShowTip(const std::string& text);

    void Build(engine::GameObject& object);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine LayoutForScreen();
    engine::Routine HideTipLater();
    void StartRun();
};
