// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "core/Enums.h"

namespace engine {
class Animation;
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

// Small shared pieces of the run's screens: the level number within its scene, the
// language switch, null-safe show and text helpers, and the builders of the dialog frame
// (shade, rounded panel that enters with "CenterIn" and leaves with "CenterOut") and of
// labelled buttons whose label text comes from the language table.

// The level's number within its scene: lv_Id mod 60, 60 for a remainder of 0.
int LevelInScene(int lvId);
bool IsEnglish();
void SetShown(engine::GameObject* object, bool show);
void SetText(engine::Text* text, std::string_view utf8);
// Pins `object` to a point of its parent (0..1 on each axis) at `position` from it.
void Anchor(engine::GameObject& object, glm::vec2 anchor, glm::vec2 position);

// The dialog's rectangle over the whole canvas, a dark shade and a centred panel holding
// a canvas group (its "alpha" is animatable) and an Animation with "CenterIn" and
// "CenterOut". Returns the panel; `anim` receives its player.
struct DialogFrame {
    engine::GameObject* panel = nullptr;
    engine::Animation* anim = nullptr;
    engine::CanvasGroup* group = nullptr;
};
DialogFrame BuildDialogFrame(engine::GameObject& root, glm::vec2 panelSize, glm::vec2 position = {0, 0},
                             std::string_view sprite = "panel", float shadeAlpha = 0.6f);
// Gives `object` a canvas group whose alpha clips may drive (property "alpha").
engine::CanvasGroup& AddAnimatedGroup(engine::GameObject& object);

// A text with an outline for numbers and titles over the board.
engine::Text& MakeText(engine::Transform* parent, std::string name, std::string_view utf8, float fontSize,
                       glm::vec2 size, glm::vec2 position = {0, 0}, glm::vec4 color = glm::vec4(1.0f));
// A text whose words come from the language table under `key`.
engine::Text& MakeLabel(engine::Transform* parent, std::string name, Enums::TextKey key, float fontSize, glm::vec2 size,
                        glm::vec2 position = {0, 0}, glm::vec4 color = glm::vec4(1.0f));
// A big button named `name` (the dispatch key) with a label from the language table
// (TextKey::NO leaves the label empty) and an optional icon at its left.
engine::Button& MakeButton(engine::Transform* parent, std::string name, std::string_view sprite, Enums::TextKey key,
                           glm::vec2 size, glm::vec2 position, std::string_view icon = {});

}  // namespace game
