// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace engine {
class Animation;
class GameObject;
class Text;
}  // namespace engine

// The consent dialog of the splash: a summary of the user agreement and the privacy rules,
// links to their full texts in the browser, "CancelBtn" and "ConfirmBtn". It belongs to the
// splash screen, not to the UI manager: the splash finds it and shows it before anything
// else of the game exists. Confirming only closes it; the consent itself is the splash's
// toggle. Lives with the start scene.
class RuleDialog : public engine::Behaviour {
public:
    static constexpr const char* CANCEL_NAME = "CancelBtn";
    static constexpr const char* CONFIRM_NAME = "ConfirmBtn";

    engine::Animation* centerAnim = nullptr;
    engine::Text* body = nullptr;
    // True: confirmed, false: cancelled.
    std::function<void(bool)> onCloseCallBack;

    // The dialog of the start scene (null when it has none).
    static RuleDialog* instance();

    void Show(std::function<void(bool)> callback);
    void Hide();
    void OnClick(engine::GameObject& button);
    // Opens one of the rules' addresses in the system browser.
    void OpenUrl(const std::string& url);

    // The summary in the save's language from assets/rules/; the language table's fallback
    // line when the file is missing, unreadable or too long to be a summary.
    static std::string LoadRulesText(std::string& problem);
    // Both languages' summaries under `assetsDir` read as the dialog reads them; false
    // with the file and the reason in `error` when one is missing, empty or not text.
    static bool CheckTexts(const std::filesystem::path& assetsDir, std::string& error);

    // Builds the dialog under `root` (hidden).
    static RuleDialog& Build(engine::GameObject& root);

    void Awake() override;
    void OnDestroy() override;
};
