// SPDX-License-Identifier: MIT
#include "screens/NoticeDlg.h"

#include "platform/scene/GameObject.h"
#include "ui/ScreenCatalog.h"

namespace {

[[maybe_unused]] const bool registered = [] {
    engine::Prefab prefab;
    prefab.name = "NoticeDlg";
    prefab.active = false;
    prefab.build = [](engine::GameObject& object) {
        auto& dlg = object.AddComponent<NoticeDlg>();
        dlg.id = Enums::DlgId::NoticeDlg;
        dlg.Build(object);
    };
    game::ScreenCatalog::Register("NoticeDlg", std::move(prefab));
    return true;
}();

}  // namespace

NoticeDlg::~NoticeDlg() = default;
