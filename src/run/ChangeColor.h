// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Behaviour.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

// Makes an object blink by showing each material of `MaterialList` for `changeTime`
// frames in turn, round and round. Stands still while the run is paused. Lives on the
// blinking object.
class ChangeColor : public engine::Behaviour {
public:
    bool changeBool = true;
    int changeTime = 30;
    std::vector<std::shared_ptr<engine::Material>> MaterialList;
    engine::MeshRenderer* mesh = nullptr;
    int goTime = 0;
    int index = 0;

    void OnEnable() override;
    void Update() override;
};
