// SPDX-License-Identifier: MIT
#include "screens/RankDlg.h"

#include "platform/scene/GameObject.h"

namespace {}  // namespace

// Supplies the prefab for the ranking dialog: its build step adds the component, sets the id and
// fills in the content through BuildMessage.
RankDlg::~RankDlg() = default;

engine::Prefab RankDlg::Template() {
    engine::Prefab prefab;
    prefab.name = "RankDlg";
    prefab.active = false;
    prefab.build = [](engine::GameObject& object) {
        auto& dlg = object.AddComponent<RankDlg>();
        dlg.id = Enums::DlgId::RankDlg;
        dlg.Build(object);
    };
    return prefab;
}
