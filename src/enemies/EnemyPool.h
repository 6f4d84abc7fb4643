// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <vector>

#include "core/Enums.h"
#include "enemies/PoolOwner.h"

namespace engine {
class Material;
}

// Hands out the enemies and props of a level, one template per `Enums::AiEnemyId`; a unit
// is the enemy controller or, for boards, barrels and chests, an `OtherItem`. It also holds
// whether enemies may walk, and the looks of normal, poisoned and frozen enemies.
class EnemyPool : public game::PoolOwner<EnemyPool, Pooled_BehaviorUnit> {
public:
    static constexpr const char* kOwnerName = "EnemyPool";

    bool aiMoveBool = false;  // enemies may walk
    // One material each: its colour tints the enemy's parts and its rim term glows on them.
    std::vector<std::shared_ptr<engine::Material>> n_MaterialList, p_MaterialList, i_MaterialList;

    // An enemy or prop of kind `index` placed like `startObj`, under `_parent` when given.
    engine::GameObject* CreateItem(int index, engine::Transform* startObj, engine::Transform* _parent);

    // Dresses every mesh under `enemy` in the look of `type`: normal clears the tint,
    // poisoned and frozen take their list's first material (nothing when the list is empty).
    void SetLook(engine::GameObject& enemy, Enums::MaterialType type) const;

protected:
    void OnInitFirst() override;
};
