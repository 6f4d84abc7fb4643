// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace engine {
class Transform;
}

// Small helpers for building objects in code.
class CompUtil {
public:
    // A new object named `name` under `parent` (or at the scene root) with a zero local
    // position, unit scale and no rotation; returns its transform.
    static engine::Transform& Create(engine::Transform* parent, std::string name);
};
