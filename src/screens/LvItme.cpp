// SPDX-License-Identifier: MIT
#include "screens/LvItme.h"

#include "platform/ui/Image.h"
#include "run/ScenesInfo.h"
#include "screens/TopLevelsDlg.h"

// Picks a level marker's picture in two steps: Init copies the banner's sprite list for the
// current scene, then SpriteIndex chooses the entry, so a current boss gets 3 and an ordinary
// waiting level 0.
int LvItme::SpriteIndex(Enums::LvItmeType type, bool nowBool) {
    const bool boss = type == Enums::LvItmeType::Boss;
    if (nowBool) return boss ? 3 : 1;
    return boss ? 2 : 0;
}

void LvItme::Init(bool nowBool) {
    if (const TopLevelsDlg* banner = TopLevelsDlg::instance()) {
        const int scene = ScenesInfo::instance() ? ScenesInfo::instance()->scenesId : 0;
        if (scene == 1) {
            bgSpriteList = banner->bgSprite_S;
        } else if (scene == 2) {
            bgSpriteList = banner->bgSprite_O;
        } else if (scene == 0) {
            bgSpriteList = banner->bgSprite_G;
        }
    }
    const int index = SpriteIndex(lvItmeType, nowBool);
    // A list too short for the index leaves the old picture in place.
    if (icon && index < static_cast<int>(bgSpriteList.size())) icon->SetSprite(bgSpriteList[index]);
}
