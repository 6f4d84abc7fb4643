// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/scene/Behaviour.h"
#include "platform/time/Routine.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

// Pieces the home screen's small dialogs (offline income, tip, money, exit, notice, rank)
// share: texts of the language table by key name, and the closing routine that waits,
// plays "CenterOut" and then hides the dialog.

// The text of `key` in the save's language; the key itself when the table lacks it.
std::string TableText(std::string_view key);

// Writes the text of a language-table key into its object's label whenever the object is
// enabled, for labels whose key is not one of the shared text keys. Lives with its label.
class KeyedText : public engine::Behaviour {
public:
    std::string key;
    void OnEnable() override;
};

// A label whose words come from the language table under the key named `key`.
engine::Text& MakeKeyedLabel(engine::Transform* parent, std::string name, std::string key, float fontSize,
                             glm::vec2 size, glm::vec2 position = {0, 0}, glm::vec4 color = glm::vec4(1.0f));

// The frame of a small dialog: shade, panel with a ribbon titled by the language-table key
// `titleKey`, a body text by `bodyKey` (none when empty) and a round close button
// "CloseBtn" at the top right that calls `click`.
struct SmallDlgFrame {
    engine::GameObject* panel = nullptr;
    engine::Animation* anim = nullptr;
    engine::Text* body = nullptr;
    engine::Button* closeBtn = nullptr;
};
SmallDlgFrame BuildSmallDlgFrame(engine::GameObject& root, glm::vec2 panelSize, std::string titleKey,
                                 std::string bodyKey, std::function<void(engine::GameObject&)> click);

// The 3D hero preview is drawn above the interface, so a dialog over the home screen hides
// it while it is up. Hide returns whether it was shown; Restore shows it again only then.
bool HideHeroPreview();
void RestoreHeroPreview(bool& hidden);

// Waits `seconds` of real time (a paused game still closes its dialogs), plays
// "CenterOut" on `anim`, waits for it to stop, then calls `hide`.
engine::Routine CloseLater(engine::Animation* anim, float seconds, std::function<void()> hide);

}  // namespace game
