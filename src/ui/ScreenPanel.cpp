// SPDX-License-Identifier: MIT
#include "ui/ScreenPanel.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuild.h"
#include "ui/UIManager.h"

namespace game {

void BuildScreenPanel(engine::GameObject& object, std::string_view title, bool dialog) {
    engine::World& world = object.world();
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect) rect = &object.AddComponent<engine::RectTransform>();
    rect->Stretch();
    engine::Transform* parent = &object.transform();
    // A layer stays see-through: the world (the board, the hero preview) shows beneath it.
    if (dialog) {
        engine::Image& shade = engine::CreateImage(world, "Shade", parent, "shade", {0, 0});
        shade.GetComponent<engine::RectTransform>()->Stretch();
        shade.SetColor(glm::vec4(0.0f, 0.0f, 0.0f, 0.55f));
        engine::Image& panel = engine::CreateImage(world, "Panel", parent, "panel", {600, 720});
        parent = &panel.transform();
    }
    engine::Text& text =
        engine::CreateText(world, "Title", parent, title, 44, {560, 80}, {0, dialog ? 300.0f : 520.0f});
    text.SetOutline(true);
    if (dialog) {
        // A stand-in dialog opened from a screen can always be left again.
        engine::Button& close =
            engine::CreateButton(world, "CloseBtn", parent, "btn_round_red", "X", {90, 90}, {255, 315});
        close.AddListener([name = std::string(title)](engine::GameObject&) {
            if (UIManager* ui = UIManager::instance()) ui->HideDlg(name);
        });
    }
}

}  // namespace game
