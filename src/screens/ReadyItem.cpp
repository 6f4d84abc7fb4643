// SPDX-License-Identifier: MIT
#include "screens/ReadyItem.h"

#include <string>

#include "core/Enums.h"
#include "platform/ui/Image.h"
#include "screens/ReadyDlg.h"
#include "ui/RunScreenKit.h"

void ReadyItem::Init(int _index, int _num) {
    index = _index;
    if (const ReadyDlg* dlg = ReadyDlg::instance();
        dlg && icon && _index >= 0 && _index < static_cast<int>(dlg->iconSprite.size()))
        icon->SetSprite(dlg->iconSprite[static_cast<std::size_t>(_index)]);
    // The props stay where they are (the barrel too, though the list it comes from names
    // only the board and the chest); every other kind moves.
    const bool immobile = _index == static_cast<int>(Enums::AiEnemyId::banzi) ||
                          _index == static_cast<int>(Enums::AiEnemyId::XiangZi) ||
                          _index == static_cast<int>(Enums::AiEnemyId::Tong);
    const bool english = game::IsEnglish();
    game::SetText(des, immobile ? (english ? "Immobile" : "固定的") : (english ? "Mobile" : "移动的"));
    game::SetText(num, "x" + std::to_string(_num));
}
