// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/World.h"

namespace engine {
class Transform;
}

namespace game {

// The level's small path-finding graph: one node per waypoint (the children of the
// level's waypoint container), an edge wherever a ray between two nodes meets nothing on
// the blocking layers. Rebuilt by Scan on every level build; one per world.
class WaypointGraph final : public engine::WorldService {
public:
    explicit WaypointGraph(engine::World& world) : world_(world) {}

    // Nodes from the children of `root` (world positions, in child order); edges tested
    // with rays against `blockMask`. A null root leaves the graph empty.
    void Scan(const engine::Transform* root, int blockMask);
    // The same from plain points (tests and tools).
    void Build(std::vector<glm::vec3> points, int blockMask);

    const std::vector<glm::vec3>& nodes() const { return nodes_; }
    const std::vector<std::vector<int>>& edges() const { return edges_; }
    int blockMask() const { return blockMask_; }

    // Whether a straight walk from `a` to `b` meets nothing on the blocking layers.
    bool Clear(const glm::vec3& a, const glm::vec3& b) const;
    // Points to walk from `from` to `to`, ending at `to`: straight when the line is clear,
    // otherwise through the nodes by A* (entry and exit at the nearest nodes seen clearly,
    // or simply the nearest). Empty when no route exists.
    std::vector<glm::vec3> FindPath(const glm::vec3& from, const glm::vec3& to) const;

    // A* over any node list and adjacency: node indices from `start` to `goal`, both
    // included; empty when unreachable.
    static std::vector<int> AStar(const std::vector<glm::vec3>& nodes, const std::vector<std::vector<int>>& edges,
                                  int start, int goal);

private:
    int NearestNode(const glm::vec3& point) const;

    engine::World& world_;
    std::vector<glm::vec3> nodes_;
    std::vector<std::vector<int>> edges_;
    int blockMask_ = 0;
};

}  // namespace game
