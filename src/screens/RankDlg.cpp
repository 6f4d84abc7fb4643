// SPDX-License-Identifier: MIT
#include "screens/RankDlg.h"

#include "platform/scene/GameObject.h"
#include "ui/ScreenCatalog.h"

namespace {

[[maybe_unused]] const bool registered = [] {
    engine::Prefab prefab;
    prefab.name = "RankDlg";
    prefab.active = false;
    prefab.build = [](engine::GameObject& object) {
        auto& dlg = object.AddComponent<RankDlg>();
        dlg.id = Enums::DlgId::RankDlg;
        dlg.Build(object);
    };
    game::ScreenCatalog::Register("RankDlg", std::move(prefab));
    return true;
}();

}  // namespace

RankDlg::~RankDlg() = default;
