// SPDX-License-Identifier: MIT
#include "run/LevelSolver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <tuple>

#include "run/bot/SlidePlanner.h"

namespace game {

namespace {

// Plays swipes on a flat x/z copy of a layout and searches the resting places they lead to. Read
// turns the layout into a Board once per search; Slide then plays one swipe, taking the stopping
// point from RayHit and using Along to find what lies on the way. Solve searches breadth-first
// over position, targets left and chests opened, while Pocket floods positions alone. A direction
// is an index into kDirs throughout, so PlateDirection and DirectionName must keep the same order.
// A non-empty error string ends either search at once.
constexpr float kDirs[4][2] = {{-1.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}};
// The walls are one unit thick, their origins kBoundaryStandOff beyond the stop lines.
constexpr float kWallFace = LevelBoard::kBoundaryStandOff - 0.5f;
constexpr float kEps = 1e-6f;

// Centre, half extents after turning, and `des`, the gap the hero keeps from the face it stops at.
struct Box {
    float x, z, hx, hz, des;
};
struct Point {
    float x, z;
};
// The segment the blade covers; both ends are equal for one that stays put.
struct Blade {
    Point a, b;
};
struct Plate {
    Point at;
    int dir;
};

// The index of a target or chest here is its bit number in the search masks, so the lists must not
// change order during a search.
struct Board {
    std::vector<Box> boxes;
    std::vector<Point> targets;
    std::vector<Point> chests;
    std::vector<Point> spikes;
    std::vector<Blade> blades;
    std::vector<Plate> plates;
};

// `dist` runs to the surface itself, `end` is where the hero stops short of it, so the two differ
// by the stand-off.
struct Hit {
    float dist;
    Point end;
};

// (distance ahead, distance aside) of p seen from `from` along d.
std::pair<float, float> Along(Point from, int d, Point p) {
    const float dx = kDirs[d][0], dz = kDirs[d][1];
    // A dot product gives the signed distance ahead (negative behind), a cross product the offset
    // to either side; both are in world units because the directions have length one.
    return {(p.x - from.x) * dx + (p.z - from.z) * dz, std::fabs((p.x - from.x) * dz - (p.z - from.z) * dx)};
}

Hit RayHit(const Board& b, Point p, int d) {
    const float dx = kDirs[d][0], dz = kDirs[d][1];
    std::optional<Hit> best;
    for (const Box& o : b.boxes) {
        float dist;
        Point end;
        if (dx != 0.0f) {
            // A line that only grazes the box's edge passes by.
            if (std::fabs(p.z - o.z) >= o.hz) continue;
            // The face turned towards the hero: a box at x = 3 with hx = 0.5, met going +x from 0,
            // has its face at 2.5, so the distance is 2.5 and the stop 2.5 − des.
            const float face = o.x - o.hx * dx;
            dist = (face - p.x) * dx;
            end = {face - o.des * dx, p.z};
        } else {
            if (std::fabs(p.x - o.x) >= o.hx) continue;
            const float face = o.z - o.hz * dz;
            dist = (face - p.z) * dz;
            end = {p.x, face - o.des * dz};
        }
        // Negative distances are faces already behind the start; of the rest the nearest wins.
        if (dist >= 0.0f && (!best || dist < best->dist)) best = Hit{dist, end};
    }
    // The boundary closes the board on each side, so there is a hit even when no box is in the
    // way.
    Hit wall;
    if (dx != 0.0f) {
        const float stop = dx > 0 ? LevelBoard::kMaxX : LevelBoard::kMinX;
        wall = {(stop + kWallFace * dx - p.x) * dx, {stop, p.z}};
    } else {
        const float stop = dz > 0 ? LevelBoard::kMaxZ : LevelBoard::kMinZ;
        wall = {(stop + kWallFace * dz - p.z) * dz, {p.x, stop}};
    }
    return best && best->dist < wall.dist ? *best : wall;
}

// Projects p on the segment and clamps to its ends; a segment of zero length, as a still blade
// has, would otherwise divide by zero.
float PointSegment(Point p, Point a, Point b) {
    const float vx = b.x - a.x, vz = b.z - a.z, ll = vx * vx + vz * vz;
    const float t = ll == 0.0f ? 0.0f : std::clamp(((p.x - a.x) * vx + (p.z - a.z) * vz) / ll, 0.0f, 1.0f);
    return std::hypot(p.x - a.x - t * vx, p.z - a.z - t * vz);
}

// Zero when each segment's ends lie on opposite sides of the other. Otherwise the shortest
// distance involves at least one end point, so the four end-to-segment distances are enough.
float SegmentDistance(Point a, Point b, Point c, Point e) {
    const auto cross = [](Point o, Point p, Point q) { return (p.x - o.x) * (q.z - o.z) - (p.z - o.z) * (q.x - o.x); };
    const float d1 = cross(c, e, a), d2 = cross(c, e, b), d3 = cross(a, b, c), d4 = cross(a, b, e);
    if (((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0))) return 0.0f;
    return std::min({PointSegment(a, c, e), PointSegment(b, c, e), PointSegment(c, a, b), PointSegment(e, a, b)});
}

// Plate yaw 0, 90, 180, 270 sends the hero −z, −x, +z, +x.
int PlateDirection(float yaw) {
    // The second modulo brings negative yaws into 0 … 3: −90 rounds to −1, becomes 3 and gives +x,
    // just as 270 does.
    const int q = ((static_cast<int>(std::lround(yaw / 90.0f)) % 4) + 4) % 4;
    constexpr int dirs[4] = {3, 0, 2, 1};
    return dirs[q];
}

Board Read(const LevelLayout& layout) {
    Board b;
    for (const ObstaclePlacement& o : layout.obstacles) {
        // An odd number of quarter turns swaps the sides: scale x 3, z 1 at yaw 90 gives hx 0.5
        // and hz 1.5.
        const bool turned = ((static_cast<int>(std::lround(o.yaw / 90.0f)) % 2) + 2) % 2 == 1;
        const float hx = (turned ? o.scale.z : o.scale.x) / 2.0f, hz = (turned ? o.scale.x : o.scale.z) / 2.0f;
        b.boxes.push_back({o.position.x, o.position.z, hx, hz, o.des});
    }
    // Chests are kept apart from the targets: they stop a slide but need not be struck to clear
    // the board.
    for (const EnemyPlacement& e : layout.enemies)
        (e.kind == Enums::AiEnemyId::XiangZi ? b.chests : b.targets).push_back({e.position.x, e.position.z});
    for (const ItemObsPlacement& p : layout.itemObstacles) {
        const Point at{p.position.x, p.position.z};
        switch (p.type) {
            case Enums::ItemObsType::ItemObs0:
                b.blades.push_back({at, p.itemObs0.moveBool ? Point{p.end.x, p.end.z} : at});
                break;
            case Enums::ItemObsType::ItemObs1: b.spikes.push_back(at); break;
            case Enums::ItemObsType::ItemObs2: b.plates.push_back({at, PlateDirection(p.yaw)}); break;
        }
    }
    return b;
}

// What one swipe did over all its legs; `struck` has bit i set for targets[i].
struct Outcome {
    Point end;
    std::uint64_t struck = 0;
    int opened = -1;  // the chest this slide stops at
    bool dead = false;
    float length = 0.0f;
};

// One swipe from p along d with the targets `left` and chests `opened`; none when it starts no slide.
std::optional<Outcome> Slide(const Board& b, Point p, int d, std::uint64_t left, std::uint64_t opened,
                             std::string& error) {
    const Hit first = RayHit(b, p, d);
    // Within a thousandth of kMinSlide, rounding would decide whether the slide starts, so it is
    // an error: 0.9995 is refused, 0.99 simply starts no slide. Both return nothing, so callers
    // must look at `error` first.
    if (std::fabs(first.dist - LevelSolver::kMinSlide) < 1e-3f) {
        error = std::string("a swipe ") + LevelSolver::DirectionName(d) + " from (" + std::to_string(p.x) + ", 0, " +
                std::to_string(p.z) + ") meets a surface exactly 1 away";
        return std::nullopt;
    }
    if (first.dist < LevelSolver::kMinSlide) return std::nullopt;
    Outcome out;
    std::vector<bool> seenPlates(b.plates.size(), false);
    Point end = first.end;
    // Each pass plays one straight leg, which ends at a surface, a chest or a turn plate.
    for (;;) {
        const float length = std::fabs(end.x - p.x) + std::fabs(end.z - p.z);
        float cut = length;
        int plate = -1, chest = -1;
        for (std::size_t i = 0; i < b.plates.size(); ++i) {
            const auto [t, side] = Along(p, d, b.plates[i].at);
            // `cut` shrinks with each plate found, so the nearest one is left at the end. The
            // lower bound skips the plate the hero has just turned on, which lies at distance 0.
            if (t > kEps && t <= cut + kEps && side < LevelSolver::kTargetHalfWidth)
                cut = t, plate = static_cast<int>(i), chest = -1;
        }
        for (std::size_t i = 0; i < b.chests.size(); ++i) {
            if (opened >> i & 1u) continue;
            const auto [t, side] = Along(p, d, b.chests[i]);
            // A closed chest halts the hero kReach before it: 4 ahead on a leg of 6 cuts the leg
            // to 3 and drops a plate found farther on. One nearer than kReach is opened without
            // moving.
            if (t > 0.0f && t <= cut + LevelSolver::kReach && side < LevelSolver::kTargetHalfWidth &&
                t - LevelSolver::kReach < cut)
                cut = std::max(0.0f, t - LevelSolver::kReach), chest = static_cast<int>(i), plate = -1;
        }
        // Only a leg that ends at a surface strikes beyond its end; at a plate or chest the
        // strikes stop with the leg.
        const float reach = cut + (plate < 0 && chest < 0 ? LevelSolver::kReach : 0.0f);
        for (std::size_t i = 0; i < b.targets.size(); ++i) {
            if (!(left >> i & 1u)) continue;
            const auto [t, side] = Along(p, d, b.targets[i]);
            if (t > kEps && t <= reach + kEps && side < LevelSolver::kTargetHalfWidth)
                out.struck |= std::uint64_t{1} << i;
        }
        const Point legEnd{p.x + kDirs[d][0] * cut, p.z + kDirs[d][1] * cut};
        out.end = legEnd;
        out.length += cut;
        for (Point s : b.spikes) {
            const auto [t, side] = Along(p, d, s);
            if (t > kEps && t <= cut + kEps && side < LevelSolver::kSpikeRadius) out.dead = true;
        }
        // The leg is held against the blade's whole path, whatever the timing, so a slide that
        // might slip past a moving blade counts as deadly.
        for (const Blade& blade : b.blades)
            if (SegmentDistance(p, legEnd, blade.a, blade.b) < LevelSolver::kBladeRadius) out.dead = true;
        if (out.dead || plate < 0) {
            out.opened = chest;
            return out;
        }
        // A plate sends the hero on from the same spot in the same direction each time, so a
        // second visit would repeat without end.
        if (seenPlates[static_cast<std::size_t>(plate)]) {
            error = "turn plates send the hero round in a loop";
            return std::nullopt;
        }
        seenPlates[static_cast<std::size_t>(plate)] = true;
        // The next leg starts from the plate's own centre, which may be up to half a unit off the
        // line just travelled. It needs no minimum length.
        p = b.plates[static_cast<std::size_t>(plate)].at;
        d = b.plates[static_cast<std::size_t>(plate)].dir;
        end = RayHit(b, p, d).end;
    }
}

}  // namespace

const char* LevelSolver::DirectionName(int dir) {
    constexpr const char* names[4] = {"left", "right", "up", "down"};
    return names[dir & 3];
}

std::optional<glm::vec3> LevelSolver::Pocket(const LevelLayout& layout, std::string& error) {
    error.clear();
    const Board b = Read(layout);
    // Rounding to 1/10000 makes spots that differ only by float error count as one.
    const auto key = [](Point p) { return std::pair{std::lround(p.x * 1e4f), std::lround(p.z * 1e4f)}; };
    std::map<std::pair<long, long>, bool> seen{{key({0.0f, 0.0f}), true}};
    std::vector<Point> open{{0.0f, 0.0f}};
    std::optional<glm::vec3> pocket;
    while (!open.empty()) {
        const Point p = open.back();
        open.pop_back();
        bool leaves = false;
        for (int d = 0; d < 4; ++d) {
            // With no targets left and no chest opened, nothing is struck and each chest still
            // stops the hero.
            const std::optional<Outcome> o = Slide(b, p, d, 0, 0, error);
            if (!error.empty()) return std::nullopt;
            // A deadly swipe is no way out, so it neither adds a spot nor saves this one from
            // being a pocket.
            if (!o || o->dead) continue;
            if (key(o->end) != key(p)) leaves = true;
            if (seen.emplace(key(o->end), true).second) open.push_back(o->end);
        }
        // The first in board order, so that a report names the same spot every time.
        const glm::vec3 at(p.x, 0.0f, p.z);
        if (!leaves && (!pocket || std::tie(at.x, at.z) < std::tie(pocket->x, pocket->z))) pocket = at;
    }
    return pocket;
}

std::optional<LevelSolver::Solution> LevelSolver::Solve(const LevelLayout& layout, std::string& error, int maxMoves) {
    error.clear();
    const Board b = Read(layout);
    // Each target and chest needs its own bit in a 64-bit mask.
    if (b.targets.size() > 63 || b.chests.size() > 63) {
        error = "more than 63 targets or chests";
        return std::nullopt;
    }
    struct State {
        Point at;
        std::uint64_t left, opened;
    };
    using Key = std::tuple<long, long, std::uint64_t, std::uint64_t>;
    const auto key = [](const State& s) {
        return Key{std::lround(s.at.x * 1e4f), std::lround(s.at.z * 1e4f), s.left, s.opened};
    };
    struct Came {
        Key from;
        int dir;
        float length;
        int depth;
    };
    // One bit per target: three give ~0 >> 61 = 7. None is handled apart, because a shift by 64 is
    // undefined.
    const State start{{0.0f, 0.0f}, b.targets.empty() ? 0 : (~std::uint64_t{0} >> (64 - b.targets.size())), 0};
    std::map<Key, Came> seen;
    // Direction −1 marks the start, where the walk back along the moves ends.
    seen.emplace(key(start), Came{key(start), -1, 0.0f, 0});
    std::deque<State> open{start};
    while (!open.empty()) {
        const State s = open.front();
        open.pop_front();
        const Key k = key(s);
        // States leave the queue in order of depth, so the first one with nothing left has the
        // fewest swipes.
        if (s.left == 0) {
            Solution solution;
            solution.seconds = kReadySeconds;
            for (Key at = k; seen.at(at).dir >= 0; at = seen.at(at).from) {
                solution.moves.insert(solution.moves.begin(), seen.at(at).dir);
                solution.seconds += kThinkSeconds + SlidePlanner::SlideSeconds(seen.at(at).length);
            }
            return solution;
        }
        const int depth = seen.at(k).depth;
        // A state at the limit may still be the solution above, but is not played further.
        if (depth >= maxMoves) continue;
        for (int d = 0; d < 4; ++d) {
            const std::optional<Outcome> o = Slide(b, s.at, d, s.left, s.opened, error);
            if (!error.empty()) return std::nullopt;
            if (!o || o->dead) continue;
            const State next{o->end, s.left & ~o->struck,
                             o->opened >= 0 ? s.opened | std::uint64_t{1} << o->opened : s.opened};
            // The first arrival at a state is also the shallowest, so later ones are dropped.
            if (seen.emplace(key(next), Came{k, d, o->length, depth + 1}).second) open.push_back(next);
        }
    }
    // `error` is still empty here: the board is unambiguous but has no clear within the limit.
    return std::nullopt;
}

}  // namespace game
