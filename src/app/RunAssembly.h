// SPDX-License-Identifier: MIT
#pragma once

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace game {

// Puts the run into the game scene: the board camera and light, the hero with its strike
// cone, the five pool owners with every template, the level layouts, the level controller
// with its tuning record and ground, and the seams between the run's parts. Everything
// lives with the game scene.
void BuildRunScene(engine::World& world);

// The five pool owners under `parent` ("EnemyPool", "AiBulletPool", "ObstaclesPool",
// "ItemObsPool", "EfPool") with every enemy, projectile, obstacle, prop and effect template,
// and the names of the board's layers. Part of the run scene; tests build their pools here.
void BuildPools(engine::World& world, engine::Transform& parent);

}  // namespace game
