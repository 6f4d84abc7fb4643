// SPDX-License-Identifier: MIT
#include "enemies/EnemyPool.h"

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

void EnemyPool::OnInitFirst() {
    PoolOwner::OnInitFirst();
    // Looks a scene may replace: a sick green and an icy blue, both with a glowing rim.
    if (p_MaterialList.empty()) {
        auto poison = engine::Material::Lit({0.45f, 0.95f, 0.3f, 1.0f});
        poison->rimStrength = 0.9f;
        poison->rimColor = {0.6f, 1.0f, 0.2f};
        p_MaterialList.push_back(poison);
    }
    if (i_MaterialList.empty()) {
        auto ice = engine::Material::Lit({0.55f, 0.85f, 1.0f, 1.0f});
        ice->rimStrength = 1.2f;
        ice->rimColor = {0.85f, 0.95f, 1.0f};
        i_MaterialList.push_back(ice);
    }
}

engine::GameObject* EnemyPool::CreateItem(int index, engine::Transform* startObj, engine::Transform* _parent) {
    Pooled_BehaviorUnit* unit = TakeUnit(index, _parent);
    if (!unit) return nullptr;
    PlaceLike(unit->transform(), startObj);
    SetLook(unit->gameObject(), Enums::MaterialType::N_Material);
    return &unit->gameObject();
}

void EnemyPool::SetLook(engine::GameObject& enemy, Enums::MaterialType type) const {
    const std::vector<std::shared_ptr<engine::Material>>* list = nullptr;
    if (type == Enums::MaterialType::P_Material) list = &p_MaterialList;
    if (type == Enums::MaterialType::I_Material) list = &i_MaterialList;
    const engine::Material* look = list && !list->empty() ? (*list)[0].get() : nullptr;
    if (list && !look) return;
    for (engine::MeshRenderer* mesh : enemy.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        if (!look) {
            mesh->ClearOverrides();
            continue;
        }
        // The body only: the cone, shadows and other see-through parts keep their colours.
        if (mesh->material && mesh->material->transparent()) continue;
        // Half the part's own colour stays, so the enemy is still recognisable.
        const glm::vec4 own = mesh->material ? mesh->material->color : glm::vec4(1.0f);
        mesh->SetColor(glm::vec4(glm::mix(glm::vec3(own), glm::vec3(look->color), 0.6f), own.a));
        mesh->SetRim(look->rimStrength, look->rimColor);
    }
}
