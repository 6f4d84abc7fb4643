// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/BaseBehavior.h"
#include "platform/scene/Object.h"
#include "platform/scene/Prefab.h"
#include "ui/UIPoolItem.h"

class Pool_Comp;

// The pool of interface items of a scene: one object pool per item template (named
// "Pool_" and the template's name), items placed under the caller's parent and handed back
// all at once by RestoreAll. One per scene, reached through instance().
class UIPool : public BaseBehavior {
public:
    static UIPool* instance();

    engine::Ref<Pool_Comp> m_Pool;
    std::vector<engine::Prefab> itemPrefab;
    std::vector<engine::Ref<UIPoolItem>> itemList;
    glm::vec3 startV0{0.0f};
    glm::vec3 scaleV3{1.0f};
    glm::quat startQu{1.0f, 0.0f, 0.0f, 0.0f};
    std::string _name;
    glm::quat qu0{0.0f, 0.0f, 0.0f, 0.0f};

    // An item made from template `index`, under `_target` when given; null (and an error
    // in the log) for an index without a template.
    engine::GameObject* CreateItem(int index, engine::Transform* _target);
    void RestoreAll();

protected:
    void OnInitFirst() override;
};
