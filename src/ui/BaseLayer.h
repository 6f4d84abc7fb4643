// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Enums.h"
#include "platform/scene/Behaviour.h"

// Base of every full-screen layer; UIManager shows at most one at a time. Like a dialog it
// is registered once and then activated and deactivated; it lives as long as the game scene.
class BaseLayer : public engine::Behaviour {
public:
    Enums::LayerId id = Enums::LayerId::NoneLayer;
    nlohmann::json _param;

    // Keeps the parameter and activates the layer's object.
    virtual void OnShow(const nlohmann::json& obj);
    // Deactivates the layer's object, then calls `callback` when one is given.
    virtual void OnHide(const std::function<void()>& callback);
    // The scene set-up step; nothing to do for a plain layer.
    virtual void ReSet() {}
    // The money counter (TopMoney) refreshed its amount while this layer is shown; a layer
    // whose buttons follow the money brings them up to date.
    virtual void OnMoneyRefreshed() {}

    // Its C++ class, or for a plain BaseLayer the name of its id.
    std::string ClassName() const;
};
