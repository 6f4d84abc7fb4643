// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/scene/Behaviour.h"

// A text label that knows the key it shows, prepared to refresh itself when the language
// changes. Nothing switches the language yet, so RefreshText has nothing to do. Lives with
// its interface object.
class LocalizationText : public engine::Behaviour {
public:
    std::string keyStr;

    void RefreshText();
    // Keeps the key; the shown text is not changed.
    void SetText(const std::string& str);

    void OnEnable() override;
    void OnDisable() override;
};
