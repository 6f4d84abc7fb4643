// SPDX-License-Identifier: MIT
#include "screens/NoticeDlg.h"

#include "platform/scene/GameObject.h"

namespace {}  // namespace

// Supplies the prefab from which the notice dialog is made, inactive and with its id; how it shows
// and closes comes from MessageDlg.
NoticeDlg::~NoticeDlg() = default;

engine::Prefab NoticeDlg::Template() {
    engine::Prefab prefab;
    prefab.name = "NoticeDlg";
    prefab.active = false;
    prefab.build = [](engine::GameObject& object) {
        auto& dlg = object.AddComponent<NoticeDlg>();
        dlg.id = Enums::DlgId::NoticeDlg;
        dlg.Build(object);
    };
    return prefab;
}
