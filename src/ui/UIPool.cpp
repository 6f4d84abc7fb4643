// SPDX-License-Identifier: MIT
#include "ui/UIPool.h"

#include "core/Pool_Comp.h"
#include "core/Singletons.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace {
// Hands out interface items from named object pools, one pool per prefab, and takes them all back
// in one sweep. OnInitFirst has to run before instance() can return the pool, because it fills the
// reference both share. CreateItem notes each item it gives out in itemList, and RestoreAll walks
// that list and then empties it.
engine::Ref<UIPool>& Instance() {
    static engine::Ref<UIPool> instance;
    return instance;
}
}  // namespace

UIPool* UIPool::instance() { return Instance().Get(); }

void UIPool::OnInitFirst() { Instance() = this; }

engine::GameObject* UIPool::CreateItem(int index, engine::Transform* _target) {
    if (index < 0 || static_cast<std::size_t>(index) >= itemPrefab.size()) {
        engine::LogError("UIPool has no item template " + std::to_string(index));
        return nullptr;
    }
    const engine::Prefab& prefab = itemPrefab[static_cast<std::size_t>(index)];
    _name = "Pool_" + prefab.name;
    Pool_Comp* pool = Singletons::Get<Pool_Comp>(_name);
    if (!pool) {
        engine::LogError("UIPool: " + _name + " is not a pool");
        return nullptr;
    }
    m_Pool = pool;
    pool->getList<UIPoolItem>().setTemplate(prefab);
    pool->transform().SetParent(&transform());
    UIPoolItem* item = pool->takeUnit<UIPoolItem>();
    pool->transform().SetPosition(glm::vec3(0.0f));
    pool->transform().SetLocalScale(scaleV3);
    // The pool has already been reparented and rescaled here, so those changes stay even when no
    // unit came out; itemList is untouched in that case.
    if (!item) return nullptr;
    if (_target) item->transform().SetParent(_target);
    item->transform().SetLocalScale(scaleV3);
    item->transform().SetLocalPosition(startV0);
    item->transform().SetRotation(startQu);
    itemList.emplace_back(item);
    item->Init(index);
    return &item->gameObject();
}

void UIPool::RestoreAll() {
    for (const auto& item : itemList) {
        if (UIPoolItem* unit = item.Get()) unit->restore();
    }
    itemList.clear();
}
