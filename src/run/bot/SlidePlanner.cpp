// SPDX-License-Identifier: MIT
#include "run/bot/SlidePlanner.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <tuple>

namespace game {

namespace {

// Sight is tested with a little slack: the cone's rays meet the hero's body, not its centre.
constexpr float kSightMargin = 0.4f;
constexpr float kAngleMargin = 10.0f;  // degrees
constexpr float kStep = 0.25f;         // units between sight tests along a slide
// A walker that goes on this many seconds more will be elsewhere a few swipes on.
constexpr float kLaxWalk = 0.5f;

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

SlidePlanner::Risk Worse(SlidePlanner::Risk a, SlidePlanner::Risk b) { return a > b ? a : b; }

// Longer than any slide across the board, walls included.
constexpr float kLongestSlide = 64.0f;

// How many steps of `step` sample [0, span]: counted in whole steps, so a huge or
// non-finite span from bad content cannot make a float loop that never ends.
int Samples(float span, float step) {
    constexpr int kMostSamples = 4096;
    if (!(span > 0.0f)) return 0;
    const float n = span / step + 1e-3f;
    return n >= static_cast<float>(kMostSamples) ? kMostSamples : static_cast<int>(n);
}

}  // namespace

glm::vec3 SlidePlanner::Direction(int dir) {
    static const glm::vec3 dirs[4] = {{-1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    return dirs[dir & 3];
}

float SlidePlanner::SlideSeconds(float length) {
    // The hero's slide: 18 units a second, 1.5 faster every frame.
    float speed = 18.0f, gone = 0.0f;
    int frames = 0;
    while (gone < length - 0.1f && frames < 600) {
        speed += 1.5f;
        gone += speed / 60.0f;
        ++frames;
    }
    return static_cast<float>(frames) / 60.0f;
}

glm::vec3 SlidePlanner::Watcher::At(float seconds) const {
    return position + velocity * glm::clamp(seconds, 0.0f, walkFor);
}

bool SlidePlanner::Watcher::Sees(const glm::vec3& p, float seconds, float margin) const {
    const glm::vec3 eye = At(seconds);
    const glm::vec3 v(p.x - eye.x, 0.0f, p.z - eye.z);
    const float dist = glm::length(v);
    if (dist > range + margin) return false;
    if (dist < 0.5f) return true;  // standing on it: any turn sees the hero
    glm::vec3 f(facing.x, 0.0f, facing.z);
    const float fl = glm::length(f);
    if (!(fl > 1e-4f)) return true;
    f /= fl;
    return glm::dot(v / dist, f) >= std::cos(glm::radians(std::min(halfAngle + kAngleMargin, 180.0f)));
}

bool SlidePlanner::Exposed(const glm::vec3& p, float seconds) const {
    const int samples = Samples(seconds, 0.1f);
    for (const Watcher& w : watchers)
        for (int i = 0; i <= samples; ++i)
            if (w.Sees(p, static_cast<float>(i) * 0.1f, kSightMargin)) return true;
    return false;
}

bool SlidePlanner::UnderFire(const glm::vec3& p) const {
    for (const Danger& d : shots)
        if (SegmentDistance(p, d.a, d.b) < d.radius) return true;
    return false;
}

std::optional<SlidePlanner::Slide> SlidePlanner::Simulate(const glm::vec3& from, int dir, const RayStop& stop,
                                                          float at0, bool lax) const {
    std::optional<glm::vec3> end = stop(from, dir);
    if (!end) return std::nullopt;
    Slide out;
    glm::vec3 at = from;
    float clock = at0;
    std::vector<bool> used(plates.size(), false);
    std::vector<bool> struck(targets.size(), false);
    auto finish = [&](const glm::vec3& p) {
        out.end = p;
        out.seconds = clock - at0;
        if (out.risk == Risk::none && at0 > 0.0f && UnderFire(p)) out.risk = Risk::seenAtEnd;
        // Standing at the end until the next swipe: an enemy walking up sees the hero there.
        if (out.risk == Risk::none && !lax)
            for (const Watcher& w : watchers) {
                if (w.target >= 0 && w.target < static_cast<int>(struck.size()) &&
                    struck[static_cast<size_t>(w.target)])
                    continue;
                for (int i = 0, n = Samples(standSeconds, 0.1f); i <= n; ++i)
                    if (w.Sees(p, clock + static_cast<float>(i) * 0.1f, kSightMargin)) {
                        out.risk = Risk::seenAtEnd;
                        break;
                    }
            }
        return out;
    };
    for (int leg = 0; leg < 8; ++leg) {
        const glm::vec3 d = Direction(dir);
        // No slide is longer than the board; a stop beyond it comes from a bad stand-off.
        const float length = std::min(std::abs(end->x - at.x) + std::abs(end->z - at.z), kLongestSlide);
        float cut = length;
        int plate = -1;
        for (size_t i = 0; i < plates.size(); ++i) {
            if (used[i]) continue;
            auto [t, side] = Along(at, d, plates[i].position);
            if (t > 1e-4f && t <= cut + 1e-4f && side < halfWidth) cut = t, plate = static_cast<int>(i);
        }
        const float reachTo = cut + (plate < 0 ? reach : 0.0f);
        const float legSeconds = SlideSeconds(cut);
        auto timeAt = [&](float s) { return clock + (cut > 1e-4f ? legSeconds * s / cut : 0.0f); };
        const std::vector<bool> before = struck;
        for (size_t i = 0; i < targets.size(); ++i) {
            if (struck[i]) continue;
            auto [t, side] = Along(at, d, targets[i]);
            if (t > 1e-4f && t <= reachTo + 1e-4f && side < halfWidth) {
                struck[i] = true;
                out.struck.push_back(static_cast<int>(i));
            }
        }
        const glm::vec3 legEnd = at + d * cut;
        // Walk the leg: inside a watcher's sight before its owner is struck costs a hit.
        for (const Watcher& w : watchers) {
            if (lax && !w.fatal && w.walkFor > kLaxWalk) continue;
            float strikeAt = 1e9f;
            if (w.target >= 0 && w.target < static_cast<int>(targets.size())) {
                const auto t = static_cast<size_t>(w.target);
                // Struck on an earlier leg: knocked away, its sight is gone for this one.
                if (before[t]) continue;
                if (struck[t]) strikeAt = Along(at, d, targets[t]).first - reach;
            }
            for (int i = 0, n = Samples(cut, kStep); i <= n; ++i) {
                const float s = static_cast<float>(i) * kStep;
                if (s > cut || s >= strikeAt) break;
                if (w.Sees(at + d * s, timeAt(s), kSightMargin)) {
                    out.risk = Worse(out.risk, w.fatal ? Risk::fatal : Risk::hurt);
                    break;
                }
            }
        }
        for (const Danger& danger : dangers)
            if (SegmentsDistance(at, legEnd, danger.a, danger.b) < danger.radius)
                out.risk = Worse(out.risk, danger.fatal ? Risk::fatal : Risk::hurt);
        clock += legSeconds;
        if (plate < 0 || out.deadly()) return finish(legEnd);
        used[static_cast<size_t>(plate)] = true;
        at = plates[static_cast<size_t>(plate)].position;
        dir = plates[static_cast<size_t>(plate)].direction;
        end = stop(at, dir);
        if (!end) return finish(at);
    }
    return finish(at);
}

SlidePlanner::Choice SlidePlanner::Search(const glm::vec3& from, const RayStop& stop, int banned, bool lax) const {
    Choice choice;
    if (targets.size() > 63) return choice;
    // The first swipe is tested on the time line; the later ones on the board as it stands.
    std::optional<Slide> first[4];
    for (int dir = 0; dir < 4; ++dir)
        if (dir != banned) first[dir] = Simulate(from, dir, stop, startSeconds);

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
    const std::uint64_t all = targets.empty() ? 0 : (std::uint64_t{1} << targets.size()) - 1;
    std::map<Key, bool> seen;
    std::map<std::tuple<long, long, int>, std::optional<Slide>> slides;
    std::deque<Node> open;
    seen[key(from, all)] = true;
    int bestLeft = std::popcount(all);
    int bestDepth = 1 << 30;
    for (int dir = 0; dir < 4; ++dir) {
        const std::optional<Slide>& s = first[dir];
        if (!s || s->risk != Risk::none) continue;
        std::uint64_t left = all;
        for (int i : s->struck) left &= ~(std::uint64_t{1} << i);
        if (left == 0 && !targets.empty()) return {dir, true, Risk::none, static_cast<int>(targets.size())};
        const int n = std::popcount(left);
        if (n < bestLeft) bestLeft = n, bestDepth = 1, choice = {dir, false, Risk::none, std::popcount(all) - n};
        if (seen.emplace(key(s->end, left), true).second) open.push_back({s->end, left, dir, 1});
    }
    while (!open.empty()) {
        const Node n = open.front();
        open.pop_front();
        if (n.depth >= maxMoves) continue;
        for (int dir = 0; dir < 4; ++dir) {
            const auto sk = std::make_tuple(std::lround(n.at.x * 100.0f), std::lround(n.at.z * 100.0f), dir);
            auto it = slides.find(sk);
            if (it == slides.end()) it = slides.emplace(sk, Simulate(n.at, dir, stop, 0.0f, lax)).first;
            const std::optional<Slide>& s = it->second;
            if (!s || s->deadly()) continue;
            std::uint64_t left = n.left;
            for (int i : s->struck) left &= ~(std::uint64_t{1} << i);
            if (left == 0) return {n.first, true, Risk::none, static_cast<int>(targets.size())};
            const int count = std::popcount(left);
            if (count < bestLeft || (count == bestLeft && n.depth + 1 < bestDepth))
                bestLeft = count, bestDepth = n.depth + 1,
                choice = {n.first, false, Risk::none, std::popcount(all) - count};
            if (seen.emplace(key(s->end, left), true).second) open.push_back({s->end, left, n.first, n.depth + 1});
        }
    }
    if (choice.move >= 0 || lax) return choice;
    // No safe swipe: the least risky one that moves, striking most among equals.
    for (int dir = 0; dir < 4; ++dir) {
        const std::optional<Slide>& s = first[dir];
        if (!s) continue;
        const int struckCount = static_cast<int>(s->struck.size());
        if (choice.move < 0 || s->risk < choice.risk || (s->risk == choice.risk && struckCount > choice.struck))
            choice = {dir, false, s->risk, struckCount};
    }
    return choice;
}

SlidePlanner::Choice SlidePlanner::Choose(const glm::vec3& from, const RayStop& stop, int banned) const {
    const Choice strict = Search(from, stop, banned, false);
    if (strict.complete) return strict;
    // Enemies walk on: a plan through where they stand now is worth a try, as long as its
    // first swipe is safe now.
    const Choice lax = Search(from, stop, banned, true);
    if (lax.complete) return lax;
    if (!strict.idle() && strict.risk == Risk::none) return strict;
    if (!lax.idle() && lax.move >= 0) return lax;
    return strict;
}

std::optional<int> SlidePlanner::NextMove(const glm::vec3& from, const RayStop& stop) const {
    const Choice c = Choose(from, stop);
    if (c.move < 0 || c.risk != Risk::none) return std::nullopt;
    return c.move;
}

}  // namespace game
