// SPDX-License-Identifier: MIT
#include "ui/BaseDlg.h"

#include <typeinfo>

#include "core/TypeName.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

// The parameter is stored before activation, so whatever activation sets off already finds the
// values of this show.
void BaseDlg::OnShow(const nlohmann::json& obj) {
    _param = obj;
    gameObject().SetActive(true);
}

void BaseDlg::OnHide() { gameObject().SetActive(false); }

void BaseDlg::ReSet() { engine::LogInfo("ReSet"); }

std::string BaseDlg::ClassName() const {
    if (typeid(*this) == typeid(BaseDlg)) return std::string(game::EnumName(id));
    // The demangled name loses its namespaces: "game::ShopDlg" has its last "::" at 4, so the text
    // from 6 on, "ShopDlg", is returned.
    const std::string name = game::DemangledName(typeid(*this));
    const std::size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}
