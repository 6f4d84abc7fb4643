// SPDX-License-Identifier: MIT
#pragma once

#include "platform/scene/Behaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// One row of the ready dialog: an enemy kind's icon, whether it moves, and how many the
// level holds. Six rows live in the ready dialog for the life of the game scene.
class ReadyItem : public engine::Behaviour {
public:
    int index = 0;
    engine::Image* icon = nullptr;
    engine::Text* des = nullptr;
    engine::Text* num = nullptr;

    void Init(int _index, int _num);
};
