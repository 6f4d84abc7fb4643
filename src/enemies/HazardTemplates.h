// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

#include "core/Enums.h"
#include "platform/scene/Prefab.h"

class EnemyPool;
class EfPool;
class ItemObsPool;
class ObstaclesPool;
class AiBulletPool;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The templates of board pieces and effects: obstacles of every kind with their models
// (assets/models/obstacles/<kind>.json) and hit boxes, blades, spikes and plates, boards,
// barrels and chests, and the effects by index. Each template
// is a builder, so a pool makes its units from it; nothing here lives beyond its call.
struct HazardTemplates {
    static constexpr int kEffectCount = 26;

    static engine::Prefab Obstacle(Enums::ObstaclesId id);
    static engine::Prefab ItemObstacle(Enums::ItemObsType type);
    // Boards, chests and barrels; other kinds get an empty template named after the kind.
    static engine::Prefab Prop(Enums::AiEnemyId id);
    static engine::Prefab Effect(int index);

    // The theme (0 forest, 1 snow, 2 office, 3 desert) an obstacle kind belongs to.
    static int ThemeOf(Enums::ObstaclesId id);

    // Fills each owner's template list in index order. Enemy kinds already set on the enemy
    // pool are kept; the props take their slots.
    static void FillPools(ObstaclesPool* obstacles, ItemObsPool* itemObs, EnemyPool* enemies, EfPool* effects);

    // A model from assets/models/<folder>/<name>.json under `parent`; a grey block with an
    // error logged when the file is missing or broken, so bad data never leaves a hole.
    static engine::GameObject& AddModel(engine::GameObject& parent, const std::string& folder, const std::string& name);

    // The content check of `--check-assets`: every obstacle, item and effect model loads and
    // the effects file is complete and clean. On failure `error` names the file and entry.
    static bool CheckAssets(const std::filesystem::path& assetsDir, std::string& error);
};

}  // namespace game
