// SPDX-License-Identifier: MIT
#pragma once

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace game {

// Puts the run's pieces into the game scene in one call: the five pool owners (under
// `parent`, as children "ObstaclesPool", "EnemyPool", "ItemObsPool", "AiBulletPool",
// "EfPool") with the obstacle, item-obstacle, prop and effect templates, the layer names,
// the seams to the hero and run, and the content check. The enemy and projectile templates
// are filled by the enemies' own set-up, before or after. The owners live with the scene.
struct HazardSetup {
    static void Build(engine::World& world, engine::Transform* parent = nullptr);
};

}  // namespace game
