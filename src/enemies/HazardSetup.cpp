// SPDX-License-Identifier: MIT
#include "enemies/HazardSetup.h"

#include "enemies/AiBulletPool.h"
#include "enemies/EfPool.h"
#include "enemies/EnemyPool.h"
#include "enemies/HazardLayers.h"
#include "enemies/HazardTemplates.h"
#include "enemies/HazardWiring.h"
#include "enemies/ItemObsPool.h"
#include "enemies/ObstaclesPool.h"
#include "platform/scene/GameObject.h"

namespace game {
namespace {

// Assembles the pool owners of a scene in a fixed order: each becomes a component on a new object
// named by its kOwnerName, and the templates are filled in through the returned references before
// the wiring and the asset check are set up.
template <class Owner>
Owner& Make(engine::World& world, engine::Transform* parent) {
    return engine::GameObject::Create(world, Owner::kOwnerName, parent).template AddComponent<Owner>();
}

}  // namespace

void HazardSetup::Build(engine::World& world, engine::Transform* parent) {
    HazardLayers::NameLayers();
    auto& obstacles = Make<ObstaclesPool>(world, parent);
    auto& enemies = Make<EnemyPool>(world, parent);
    auto& itemObs = Make<ItemObsPool>(world, parent);
    // The returned reference is dropped, because FillPools takes no bullet pool.
    Make<AiBulletPool>(world, parent);
    auto& effects = Make<EfPool>(world, parent);
    HazardTemplates::FillPools(&obstacles, &itemObs, &enemies, &effects);
    HazardWiring::Connect();
    HazardTemplates::RegisterAssetCheck();
}

}  // namespace game
