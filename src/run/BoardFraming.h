// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include <glm/glm.hpp>

namespace game {

// Where the run camera stands so that the whole board, its far gate included, sits in the
// part of the screen the HUD leaves free: below the top band, above the bottom edge, inside
// both sides, whatever the phone's portrait aspect. The camera keeps its pitch and field of
// view; only its height and distance change. Pure arithmetic, computed at each run start.
class BoardFraming {
public:
    // The board's outer points that must stay in view: the cells' outer corners and the
    // top of the gate in the far wall.
    static const std::array<glm::vec3, 8>& Points();

    // The camera's world position for a pitch (degrees down from the horizon), a vertical
    // field of view (degrees), the screen's width over height, and the free band of the
    // screen as fractions of its height from the bottom (0 = bottom edge, 1 = top edge).
    static glm::vec3 CameraPosition(float pitch, float fieldOfView, float aspect, float freeBottom, float freeTop);

    // Where a world point lands on screen, as fractions (0..1 from the bottom-left), for a
    // camera at `position` with the same pitch and field of view; z < 0 when behind it.
    static glm::vec3 Project(const glm::vec3& point, const glm::vec3& position, float pitch, float fieldOfView,
                             float aspect);
};

}  // namespace game
