// SPDX-License-Identifier: MIT
#include "ui/BaseLayer.h"

#include <typeinfo>

#include "core/TypeName.h"
#include "platform/scene/GameObject.h"

void BaseLayer::OnShow(const nlohmann::json& obj) {
    _param = obj;
    gameObject().SetActive(true);
}

// The object is already inactive when the callback runs, so a callback may show the next screen at
// once. An empty function is skipped, since calling one throws.
void BaseLayer::OnHide(const std::function<void()>& callback) {
    gameObject().SetActive(false);
    if (callback) callback();
}

// Only the exact base type answers with its id's name; a subclass answers with its class name
// without namespaces.
std::string BaseLayer::ClassName() const {
    if (typeid(*this) == typeid(BaseLayer)) return std::string(game::EnumName(id));
    const std::string name = game::DemangledName(typeid(*this));
    const std::size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}
