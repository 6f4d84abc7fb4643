// SPDX-License-Identifier: MIT
#include "core/CompUtil.h"

#include "platform/scene/GameObject.h"

// A null `parent` means the scene root; the local values set below are then the world values too.
engine::Transform& CompUtil::Create(engine::Transform* parent, std::string name) {
    engine::Transform& t = engine::GameObject::Create(std::move(name), parent).transform();
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalScale(glm::vec3(1.0f));
    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return t;
}
