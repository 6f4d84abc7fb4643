// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "core/Enums.h"
#include "platform/scene/Behaviour.h"

// Base of every dialog: a panel over the layer, shown and hidden only through UIManager,
// which registers it once and then activates and deactivates its object. The parameter of
// a show is a JSON object of named values ({"_text": "..."}), or null for none. A dialog
// lives as long as the game scene.
class BaseDlg : public engine::Behaviour {
public:
    Enums::DlgId id = Enums::DlgId::NoneDlg;
    nlohmann::json _param;

    // Keeps the parameter and activates the dialog's object; overrides call this last.
    virtual void OnShow(const nlohmann::json& obj);
    // Deactivates the dialog's object.
    virtual void OnHide();
    // The scene set-up step.
    virtual void ReSet();

    // The class the manager knows the dialog by: its C++ class, or for a dialog that is a
    // plain BaseDlg (content not built yet) the name of its id.
    std::string ClassName() const;
};
