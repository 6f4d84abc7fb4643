// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include <glm/glm.hpp>

// The ambient colours of one theme: entries 0, 1 and 2 are the sky, equator and ground
// colours. Plain data held by GroundInfo.
class ColorInfo {
public:
    std::vector<glm::vec4> color;
};
