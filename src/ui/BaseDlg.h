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
    // The player's "back" (Escape, a gamepad's B, the phone's back key) on this dialog
    // when it is the top one and shows no close button (UIManager::Back presses that
    // first): true when the dialog took it. By default it takes nothing.
    virtual bool OnBack() { return false; }

    // The class the manager knows the dialog by: its C++ class, or for a dialog that is a
    // plain BaseDlg (content not built yet) the name of its id.
    std::string ClassName() const;
};
