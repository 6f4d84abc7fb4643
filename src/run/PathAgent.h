// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Behaviour.h"

namespace game {

// Walks its object to a destination along the world's WaypointGraph. `canMove` is the
// moving switch, `canSearch` the planning switch: while planning is on the agent plans a
// fresh path every `repathRate` seconds; with it off it keeps following the path it has.
// Lives on the walker as long as the walker does.
class PathAgent : public engine::Behaviour {
public:
    glm::vec3 destination{0.0f};
    bool canMove = false;
    bool canSearch = true;
    float maxSpeed = 4.0f;    // units per second of game time
    float repathRate = 0.5f;  // seconds between plans while planning is on
    float endReachedDistance = 0.05f;
    bool turnToMove = true;  // faces the walking direction

    // Plans at once from the current position.
    void SearchPath();
    // Stops and forgets the path (the switches stay as they are).
    void Stop();

    const std::vector<glm::vec3>& path() const { return path_; }
    bool hasPath() const { return !path_.empty(); }
    bool reachedEndOfPath() const { return reached_; }
    int plansMade() const { return plans_; }

    void Update() override;

private:
    std::vector<glm::vec3> path_;
    size_t next_ = 0;
    float sinceSearch_ = 0.0f;
    bool reached_ = false;
    int plans_ = 0;
};

}  // namespace game
