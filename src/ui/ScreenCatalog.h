// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Prefab.h"

namespace game {

// The templates of the screens by class name ("MainLayer", "RunDlg"), from which UIManager
// instantiates a screen the scene does not hold. Screen modules register theirs; every
// name of Enums::DlgId and Enums::LayerId also has a placeholder (a plain BaseDlg or
// BaseLayer over the whole canvas) until its real screen replaces it. Process-wide.
class ScreenCatalog {
public:
    // Registers or replaces the template of `className`.
    static void Register(std::string className, engine::Prefab prefab);
    static const engine::Prefab* Find(std::string_view className);
    // Whether `className` is still served by its placeholder.
    static bool IsPlaceholder(std::string_view className);
    // Adds a placeholder for every dialog and layer id that has no template yet.
    static void RegisterPlaceholders();
    static void Clear();
    static std::vector<std::string> Names();
};

}  // namespace game
