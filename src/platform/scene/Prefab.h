// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "platform/scene/GameObject.h"

namespace engine {

// A template of a scene object: a name and a builder that fills a fresh object with its
// components and children. Instantiate names the result after the template with the
// engine's copy suffix, as pools and screens expect.
struct Prefab {
    std::string name;
    std::function<void(GameObject&)> build;
    bool active = true;  // whether copies start active

    // The builder runs on an inactive object, so every component exists before the
    // first Awake, as with a copied template.
    GameObject& Instantiate(Transform* parent = nullptr) const {
        GameObject& object = GameObject::Create(name + std::string(GameObject::kCloneSuffix), parent);
        object.SetActive(false);
        if (build) build(object);
        object.SetActive(active);
        return object;
    }
};

}  // namespace engine
