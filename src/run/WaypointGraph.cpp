// SPDX-License-Identifier: MIT
#include "run/WaypointGraph.h"

#include <algorithm>
#include <limits>
#include <queue>

#include "platform/physics/Physics.h"
#include "platform/scene/Transform.h"

namespace game {

// Turns waypoints into a visibility graph and finds walking routes over it. Scan collects
// positions and hands them to Build, which links the pairs that Clear finds unobstructed. FindPath
// tries the straight line first, then joins both ends to the graph through NearestNode and lets
// AStar choose the nodes between. Edges are computed only in Build, so obstacles that move later
// are not reflected in them, although FindPath's own Clear tests use the current physics state.
void WaypointGraph::Scan(const engine::Transform* root, int blockMask) {
    std::vector<glm::vec3> points;
    if (root)
        for (int i = 0; i < root->childCount(); ++i) points.push_back(root->GetChild(i)->position());
    Build(std::move(points), blockMask);
}

void WaypointGraph::Build(std::vector<glm::vec3> points, int blockMask) {
    nodes_ = std::move(points);
    blockMask_ = blockMask;
    edges_.assign(nodes_.size(), {});
    // Brings physics up to date with transforms moved earlier, so the rays below meet the pieces
    // where they now stand.
    engine::Physics::SyncTransforms();
    // Each pair is tested once and linked both ways, so n nodes cost n(n-1)/2 rays: 45 for 10
    // nodes.
    for (size_t a = 0; a < nodes_.size(); ++a)
        for (size_t b = a + 1; b < nodes_.size(); ++b)
            if (Clear(nodes_[a], nodes_[b])) {
                edges_[a].push_back(static_cast<int>(b));
                edges_[b].push_back(static_cast<int>(a));
            }
}

bool WaypointGraph::Clear(const glm::vec3& a, const glm::vec3& b) const {
    const glm::vec3 d = b - a;
    const float len = glm::length(d);
    // Coinciding points count as clear, which also avoids dividing by a near-zero length below.
    if (len < 1e-4f) return true;
    // Rays are cast at the walkers' height so flat floor pieces never block.
    const glm::vec3 lift(0.0f, 0.5f, 0.0f);
    return !engine::Physics::Raycast(a + lift, d / len, len, blockMask_);
}

// Tracks the nearest node and the nearest one in clear view, preferring the latter: a blocked node
// at distance 2 loses to a clear one at 5. Returns -1 when there are no nodes.
int WaypointGraph::NearestNode(const glm::vec3& point) const {
    int best = -1, bestClear = -1;
    float bestD = std::numeric_limits<float>::max(), bestClearD = bestD;
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const float d = glm::distance(point, nodes_[i]);
        if (d < bestD) bestD = d, best = static_cast<int>(i);
        // The distance is compared first, so a ray is cast only for a node that could improve the
        // result.
        if (d < bestClearD && Clear(point, nodes_[i])) bestClearD = d, bestClear = static_cast<int>(i);
    }
    return bestClear >= 0 ? bestClear : best;
}

std::vector<glm::vec3> WaypointGraph::FindPath(const glm::vec3& from, const glm::vec3& to) const {
    if (Clear(from, to)) return {to};
    const int start = NearestNode(from), goal = NearestNode(to);
    if (start < 0 || goal < 0) return {};
    const std::vector<int> route = AStar(nodes_, edges_, start, goal);
    if (route.empty()) return {};
    std::vector<glm::vec3> path;
    path.reserve(route.size() + 1);
    for (int i : route) path.push_back(nodes_[static_cast<size_t>(i)]);
    // The path starts at the entry node, not at from, and ends at the exact target rather than the
    // goal node.
    path.push_back(to);
    return path;
}

std::vector<int> WaypointGraph::AStar(const std::vector<glm::vec3>& nodes, const std::vector<std::vector<int>>& edges,
                                      int start, int goal) {
    const int n = static_cast<int>(nodes.size());
    // Bad indices or too few edge lists give an empty route; later indexing relies on this check.
    if (start < 0 || goal < 0 || start >= n || goal >= n || static_cast<int>(edges.size()) < n) return {};
    const float inf = std::numeric_limits<float>::max();
    std::vector<float> g(static_cast<size_t>(n), inf);
    std::vector<int> came(static_cast<size_t>(n), -1);
    std::vector<bool> closed(static_cast<size_t>(n), false);
    using Entry = std::pair<float, int>;  // f, node
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    // Edges cost their straight length, so this straight-line estimate never exceeds the true
    // remainder, and a closed node need not be reopened. For nodes at (0,0), (3,0) and (3,4)
    // joined in a row, the start has f = 5 and the middle node f = 3 + 4 = 7, the real cost.
    auto h = [&](int i) { return glm::distance(nodes[static_cast<size_t>(i)], nodes[static_cast<size_t>(goal)]); };
    g[static_cast<size_t>(start)] = 0;
    open.push({h(start), start});
    while (!open.empty()) {
        const int cur = open.top().second;
        open.pop();
        // A node is pushed again when a cheaper way is found, so its older entries surface later
        // and are skipped here.
        if (closed[static_cast<size_t>(cur)]) continue;
        if (cur == goal) {
            std::vector<int> route;
            // The start keeps came = -1, which ends the walk back; the list is then reversed into
            // walking order.
            for (int at = goal; at >= 0; at = came[static_cast<size_t>(at)]) route.push_back(at);
            std::reverse(route.begin(), route.end());
            return route;
        }
        closed[static_cast<size_t>(cur)] = true;
        for (int next : edges[static_cast<size_t>(cur)]) {
            if (next < 0 || next >= n || closed[static_cast<size_t>(next)]) continue;
            const float cost = g[static_cast<size_t>(cur)] +
                               glm::distance(nodes[static_cast<size_t>(cur)], nodes[static_cast<size_t>(next)]);
            if (cost < g[static_cast<size_t>(next)]) {
                g[static_cast<size_t>(next)] = cost;
                came[static_cast<size_t>(next)] = cur;
                open.push({cost + h(next), next});
            }
        }
    }
    return {};
}

}  // namespace game
