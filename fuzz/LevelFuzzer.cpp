// SPDX-License-Identifier: MIT
// The bytes are a level file. Reading never crashes or throws; a layout that loads keeps
// every piece on the board with sane sizes and stand-offs; a failure names the file.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/json/JsonReader.h"
#include "run/LevelLayout.h"

namespace {

// Aborting makes the fuzzer report a crash and keep the input that caused it. Unlike assert, the
// check also works in builds with NDEBUG.
void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

// The margin of 0.001 allows for float rounding at the edges. Height only has to be finite. A NaN
// in x or z fails too, since every comparison with it is false.
bool OnBoard(const glm::vec3& p) {
    using game::LevelBoard;
    return std::isfinite(p.y) && p.x >= LevelBoard::kMinX - 1e-3f && p.x <= LevelBoard::kMaxX + 1e-3f &&
           p.z >= LevelBoard::kMinZ - 1e-3f && p.z <= LevelBoard::kMaxZ + 1e-3f;
}

// No separate finite test is needed: NaN fails the first comparisons and infinity the limit of 20.
bool Sized(const glm::vec3& s) { return s.x > 0 && s.y > 0 && s.z > 0 && s.x <= 20 && s.y <= 20 && s.z <= 20; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Input nested deeper than 8 levels or longer than 1,048,576 bytes is outside what this target
    // explores.
    const nlohmann::json root = engine::ParseJson(text, nullptr, {.maxDepth = 8, .maxBytes = 1u << 20});
    if (root.is_discarded()) return 0;
    game::LevelLayout layout;
    std::string error;
    if (!game::ParseLevelLayout(root, "fuzz.json", layout, error)) {
        // The name expected here is the one passed to ParseLevelLayout, so the two must change
        // together.
        Check(error.starts_with("fuzz.json"), "a failure names the file");
        return 0;
    }
    Check(!layout.name.empty(), "a layout has a name");
    for (const auto& o : layout.obstacles) {
        Check(OnBoard(o.position) && Sized(o.scale), "obstacles stand on the board with a sane size");
        Check(o.des >= 0 && o.des <= 3 && std::isfinite(o.yaw), "stand-offs and turns are in range");
    }
    for (const auto& e : layout.enemies)
        Check(OnBoard(e.position) && std::isfinite(e.yaw), "enemies stand on the board");
    for (const auto& p : layout.waypoints) Check(OnBoard(p), "waypoints lie on the board");
    for (const auto& i : layout.itemObstacles) {
        // An item has two points, position and end, and both must lie on the board.
        Check(OnBoard(i.position) && OnBoard(i.end) && Sized(i.scale), "items stand on the board");
        // Speeds may have any sign or size here, as long as they are finite.
        Check(std::isfinite(i.itemObs0.moveSpeed) && std::isfinite(i.itemObs1.speed) && std::isfinite(i.itemObs2.speed),
              "item speeds are finite");
    }
    return 0;
}
