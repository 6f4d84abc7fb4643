// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/BaseBehavior.h"
#include "core/Pool_Comp.h"
#include "core/Singletons.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Transform.h"

namespace game {

// What the five pool owners of a run share: a list of templates by index, the units handed
// out and not yet returned, and the way a unit is taken. Each template has its own pool,
// "Pool_" + the template's name, placed under the owner; its units are reused first in,
// first out. `Derived` is the owner (for its `instance()`), `Unit` the unit type its pools
// hand out. The owner lives as long as the run scene.
template <class Derived, class Unit>
class PoolOwner : public BaseBehavior {
public:
    // The live owner, set when it is created.
    static Derived* instance() { return instance_.Get(); }

    Pool_Comp* m_Pool = nullptr;              // the pool used last
    std::vector<engine::Prefab> itemPrefab;   // templates by index
    std::vector<engine::Ref<Unit>> itemList;  // handed out, not yet returned
    glm::vec3 startV0{0.0f};
    glm::vec3 scaleV3{1.0f};
    std::string _name;          // the pool name used last
    glm::quat qu0{1, 0, 0, 0};  // rest rotation of effects and bullets

    // Returns every unit handed out to its pool and starts an empty list.
    void RestoreAll() {
        std::vector<engine::Ref<Unit>> units;
        units.swap(itemList);
        for (auto& ref : units)
            if (Unit* u = ref.Get()) u->restore();
    }

    // Forgets a unit that ends itself; a unit not in the list changes nothing.
    void Remove(const Unit* unit) {
        std::erase_if(itemList, [unit](const engine::Ref<Unit>& r) { return !r || r.Get() == unit; });
    }

    bool Holds(const Unit* unit) const {
        return std::any_of(itemList.begin(), itemList.end(), [unit](const auto& r) { return r.Get() == unit; });
    }

protected:
    void OnInitFirst() override { instance_ = engine::Ref<Derived>(static_cast<Derived*>(this)); }

    // Takes a unit of template `index`, parented to `parent` when given, and lists it.
    // Null (and logged) for an index without a template.
    Unit* TakeUnit(int index, engine::Transform* parent) {
        if (index < 0 || index >= static_cast<int>(itemPrefab.size())) {
            engine::LogError(std::string(ShortName()) + ": no template " + std::to_string(index));
            return nullptr;
        }
        const engine::Prefab& prefab = itemPrefab[static_cast<size_t>(index)];
        _name = "Pool_" + prefab.name;
        m_Pool = Singletons::Get<Pool_Comp>(_name);
        if (!m_Pool) return nullptr;
        auto& list = m_Pool->template getList<Unit>();
        if (!list.getTemplate() || list.getTemplate()->name != prefab.name) list.setTemplate(prefab);
        if (m_Pool->transform().parent() != &transform()) m_Pool->transform().SetParent(&transform(), false);
        Unit* unit = m_Pool->template takeUnit<Unit>();
        m_Pool->transform().SetLocalPosition(glm::vec3(0.0f));
        m_Pool->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        m_Pool->transform().SetLocalScale(scaleV3);
        if (!unit) return nullptr;
        if (parent) unit->transform().SetParent(parent, false);
        itemList.emplace_back(unit);
        return unit;
    }

    // Placement of board pieces: `startObj`'s local scale, world position and rotation.
    static void PlaceLike(engine::Transform& unit, const engine::Transform* startObj) {
        if (!startObj) return;
        unit.SetLocalScale(startObj->localScale());
        unit.SetPositionAndRotation(startObj->position(), startObj->rotation());
    }

private:
    static const char* ShortName() { return Derived::kOwnerName; }
    static inline engine::Ref<Derived> instance_;
};

}  // namespace game
