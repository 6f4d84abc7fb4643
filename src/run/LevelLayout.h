// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include "core/Enums.h"
#include "enemies/ItemObs0.h"
#include "enemies/ItemObs1.h"
#include "enemies/ItemObs2.h"

namespace game {

// The board every layout is authored on, in world units. The hero starts at the origin and
// slides along x and z; it stops on the lines below at the boundary (the boundary walls'
// origins lie kBoundaryStandOff beyond them) and `des` in front of an obstacle's surface.
// Layouts use a grid of kCell: five columns x = −3 … 3 and nine rows z = −3 … 9, so an
// obstacle of footprint 1 × 1 with stand-off 1 stops the hero exactly one cell before it.
struct LevelBoard {
    static constexpr float kMinX = -3.0f;
    static constexpr float kMaxX = 3.0f;
    static constexpr float kMinZ = -3.0f;
    static constexpr float kMaxZ = 9.0f;
    static constexpr float kCell = 1.5f;
    static constexpr float kBoundaryStandOff = 0.75f;
    // The exit the hero walks to after a win, in the gap of the far wall, and the five
    // waypoints the level controller appends to every layout's waypoints to reach it.
    static constexpr glm::vec3 kExit{0.0f, 0.0f, 11.25f};
    static constexpr glm::vec3 kExitNodes[5] = {
        {0.0f, 0.0f, 9.0f}, {0.0f, 0.0f, 9.75f}, {0.0f, 0.0f, 10.5f}, {0.0f, 0.0f, 11.25f}, {0.0f, 0.0f, 12.0f}};
};

struct ObstaclePlacement {
    Enums::ObstaclesId kind = Enums::ObstaclesId::Obstacles0;
    glm::vec3 position{0.0f};
    float yaw = 0.0f;  // degrees about +y
    glm::vec3 scale{1.0f};
    float des = 1.0f;  // stand-off in front of the surface
};

struct EnemyPlacement {
    Enums::AiEnemyId kind = Enums::AiEnemyId::aiEnemy0;
    bool moveBool = true;  // an enemy that patrols; false: a prop or a standing enemy
    glm::vec3 position{0.0f};
    float yaw = 0.0f;
};

struct ItemObsPlacement {
    Enums::ItemObsType type = Enums::ItemObsType::ItemObs0;
    glm::vec3 position{0.0f};
    float yaw = 0.0f;
    glm::vec3 scale{1.0f};
    ItemObs0 itemObs0;    // `endObj` is left empty: the shuttle end is `end`
    glm::vec3 end{0.0f};  // world position of a blade's shuttle end
    ItemObs1 itemObs1;
    ItemObs2 itemObs2;
};

// One authored level as read from its file: what the level controller's placeholders are
// made of. Plain data; the library owns the layouts for the whole run.
struct LevelLayout {
    std::string name;  // "Lv_1" … "Lv_60", or "Lv_Test1" … "Lv_Test3"
    std::vector<ObstaclePlacement> obstacles;
    std::vector<EnemyPlacement> enemies;
    std::vector<glm::vec3> waypoints;  // path-finding nodes, also the jump points of bosses
    std::vector<ItemObsPlacement> itemObstacles;
};

// Reads one layout from parsed JSON. On failure returns false and sets `error` to one line
// naming `file` and the entry at fault ("levels/forest/Lv_3.json: obstacles[2].kind: …").
bool ParseLevelLayout(const nlohmann::json& json, const std::string& file, LevelLayout& layout, std::string& error);

// Reads and parses a layout file; `file` is the name used in errors.
bool LoadLevelLayoutFile(const std::filesystem::path& path, const std::string& file, LevelLayout& layout,
                         std::string& error);

}  // namespace game
