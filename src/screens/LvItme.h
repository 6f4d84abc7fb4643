// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "core/Enums.h"
#include "platform/scene/Behaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// One level marker on the banner's strip: a round badge with the level's number, drawn
// as ordinary or boss, current or not, in the colours of the scene. Made by the banner when
// a scene's map is built and kept until the next map.
class LvItme : public engine::Behaviour {
public:
    engine::Image* icon = nullptr;
    int lv = 1;
    engine::Text* lvText = nullptr;
    Enums::LvItmeType lvItmeType = Enums::LvItmeType::Natural;
    // 0 ordinary, 1 ordinary current, 2 boss, 3 boss current.
    std::vector<std::string> bgSpriteList;

    void Init(bool nowBool);
    // The sprite index Init picks.
    static int SpriteIndex(Enums::LvItmeType type, bool nowBool);
};
