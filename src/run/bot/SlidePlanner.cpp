// SPDX-License-Identifier: MIT
#include "run/bot/SlidePlanner.h"

#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <tuple>

namespace game {

namespace {

// Distance ahead and aside of `p` for a walker at `from` looking along `d`.
std::pair<float, float> Along(const glm::vec3& from, const glm::vec3& d, const glm::vec3& p) {
    const glm::vec3 v(p.x - from.x, 0.0f, p.z - from.z);
    const float t = v.x * d.x + v.z * d.z;
    const float side = std::abs(v.x * d.z - v.z * d.x);
    return {t, side};
}

float SegmentDistance(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec2 P(p.x, p.z), A(a.x, a.z), B(b.x, b.z);
    const glm::vec2 ab = B - A;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0.0f ? glm::clamp(glm::dot(P - A, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(P - (A + t * ab));
}

// Nearest distance between two segments on the board (sampled; both are short).
float SegmentsDistance(const glm::vec3& a0, const glm::vec3& a1, const glm::vec3& b0, const glm::vec3& b1) {
    float best = 1e9f;
    for (int i = 0; i <= 16; ++i) {
        const glm::vec3 p = a0 + (a1 - a0) * (static_cast<float>(i) / 16.0f);
        best = std::min(best, SegmentDistance(p, b0, b1));
    }
    return best;
}

}  // namespace

glm::vec3 SlidePlanner::Direction(int dir) {
    static const glm::vec3 dirs[4] = {{-1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    return dirs[dir & 3];
}

std::optional<SlidePlanner::Slide> SlidePlanner::Simulate(const glm::vec3& from, int dir, const RayStop& stop) const {
    std::optional<glm::vec3> end = stop(from, dir);
    if (!end) return std::nullopt;
    Slide out;
    glm::vec3 at = from;
    std::vector<bool> used(plates.size(), false);
    for (int leg = 0; leg < 8; ++leg) {
        const glm::vec3 d = Direction(dir);
        const float length = std::abs(end->x - at.x) + std::abs(end->z - at.z);
        float cut = length;
        int plate = -1;
        for (size_t i = 0; i < plates.size(); ++i) {
            if (used[i]) continue;
            auto [t, side] = Along(at, d, plates[i].position);
            if (t > 1e-4f && t <= cut + 1e-4f && side < halfWidth) cut = t, plate = static_cast<int>(i);
        }
        const float reachTo = cut + (plate < 0 ? reach : 0.0f);
        for (size_t i = 0; i < targets.size(); ++i) {
            auto [t, side] = Along(at, d, targets[i]);
            if (t > 1e-4f && t <= reachTo + 1e-4f && side < halfWidth) out.struck.push_back(static_cast<int>(i));
        }
        const glm::vec3 legEnd = at + d * cut;
        // Walk the leg: inside a watcher's sight before its owner is struck means a hit taken.
        for (const Watcher& w : watchers) {
            float strikeAt = 1e9f;
            if (w.target >= 0 && w.target < static_cast<int>(targets.size())) {
                auto [t, side] = Along(at, d, targets[static_cast<size_t>(w.target)]);
                if (t > 1e-4f && t <= reachTo + 1e-4f && side < halfWidth) strikeAt = t - reach;
            }
            for (float s = 0.0f; s <= cut && s < strikeAt; s += 0.25f) {
                const glm::vec3 p = at + d * s;
                const glm::vec3 v(p.x - w.position.x, 0.0f, p.z - w.position.z);
                const float dist = glm::length(v);
                if (dist > w.range + 0.4f) continue;
                const glm::vec3 f = glm::normalize(glm::vec3(w.facing.x, 0.0f, w.facing.z) + glm::vec3(1e-6f));
                const float cosAngle = dist > 1e-4f ? glm::dot(v / dist, f) : 1.0f;
                if (cosAngle >= std::cos(glm::radians(w.halfAngle + 10.0f))) {
                    out.deadly = true;
                    break;
                }
            }
        }
        for (const Danger& danger : dangers)
            if (SegmentsDistance(at, legEnd, danger.a, danger.b) < danger.radius) out.deadly = true;
        if (plate < 0 || out.deadly) {
            out.end = legEnd;
            return out;
        }
        used[static_cast<size_t>(plate)] = true;
        at = plates[static_cast<size_t>(plate)].position;
        dir = plates[static_cast<size_t>(plate)].direction;
        end = stop(at, dir);
        if (!end) {
            out.end = at;
            return out;
        }
    }
    out.end = at;
    return out;
}

std::optional<int> SlidePlanner::NextMove(const glm::vec3& from, const RayStop& stop) const {
    if (targets.empty() || targets.size() > 63) return std::nullopt;
    using Key = std::tuple<long, long, std::uint64_t>;
    auto key = [](const glm::vec3& p, std::uint64_t left) {
        return Key{std::lround(p.x * 100.0f), std::lround(p.z * 100.0f), left};
    };
    struct Node {
        glm::vec3 at;
        std::uint64_t left;
        int first;
        int depth;
    };
    const std::uint64_t all = (std::uint64_t{1} << targets.size()) - 1;
    std::map<Key, bool> seen;
    // Slides from one spot do not depend on what is left standing: cache them.
    std::map<std::tuple<long, long, int>, std::optional<Slide>> slides;
    std::deque<Node> open{{from, all, -1, 0}};
    seen[key(from, all)] = true;
    int bestFirst = -1;
    size_t bestStruck = 0;
    while (!open.empty()) {
        const Node n = open.front();
        open.pop_front();
        if (n.depth >= maxMoves) continue;
        for (int dir = 0; dir < 4; ++dir) {
            const auto sk = std::make_tuple(std::lround(n.at.x * 100.0f), std::lround(n.at.z * 100.0f), dir);
            auto it = slides.find(sk);
            if (it == slides.end()) it = slides.emplace(sk, Simulate(n.at, dir, stop)).first;
            const std::optional<Slide>& s = it->second;
            if (!s || s->deadly) continue;
            std::uint64_t left = n.left;
            for (int i : s->struck) left &= ~(std::uint64_t{1} << i);
            const int first = n.first < 0 ? dir : n.first;
            if (n.depth == 0 && s->struck.size() > bestStruck) bestStruck = s->struck.size(), bestFirst = dir;
            if (left == 0) return first;
            if (seen.emplace(key(s->end, left), true).second) open.push_back({s->end, left, first, n.depth + 1});
        }
    }
    if (bestFirst >= 0) return bestFirst;
    return std::nullopt;
}

}  // namespace game
