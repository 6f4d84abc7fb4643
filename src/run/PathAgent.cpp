// SPDX-License-Identifier: MIT
#include "run/PathAgent.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "run/WaypointGraph.h"

namespace game {

void PathAgent::SearchPath() {
    const glm::vec3 from = transform().position();
    path_ = world().Service<WaypointGraph>().FindPath(from, destination);
    // With no route through the graph (a level without waypoints, a cut graph) the walker
    // goes straight rather than standing still for ever and holding up what waits for it.
    if (path_.empty()) path_ = {destination};
    next_ = 0;
    sinceSearch_ = 0.0f;
    reached_ = false;
    ++plans_;
}

void PathAgent::Stop() {
    path_.clear();
    next_ = 0;
}

void PathAgent::Update() {
    if (!canMove) return;
    const float dt = engine::Time::deltaTime();
    sinceSearch_ += dt;
    if (canSearch && (path_.empty() || sinceSearch_ >= repathRate)) SearchPath();
    if (next_ >= path_.size()) return;
    engine::Transform& t = transform();
    glm::vec3 pos = t.position();
    float budget = maxSpeed * dt;
    while (budget > 0.0f && next_ < path_.size()) {
        const glm::vec3 target = path_[next_];
        const glm::vec3 d = target - pos;
        const float len = glm::length(d);
        if (len <= budget) {
            pos = target;
            budget -= len;
            ++next_;
            continue;
        }
        const glm::vec3 step = d / len;
        pos += step * budget;
        budget = 0.0f;
        if (turnToMove && (std::abs(step.x) + std::abs(step.z)) > 1e-4f)
            t.SetRotation(engine::Transform::EulerToQuat({0.0f, glm::degrees(std::atan2(step.x, step.z)), 0.0f}));
    }
    t.SetPosition(pos);
    if (next_ >= path_.size() || glm::distance(pos, path_.back()) <= endReachedDistance) reached_ = true;
}

}  // namespace game
