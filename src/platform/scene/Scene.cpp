// SPDX-License-Identifier: MIT
#include "platform/scene/Scene.h"

#include "platform/scene/GameObject.h"

namespace engine {

// The constructor and destructor are defined here, where GameObject is a complete type, because
// freeing the owned roots needs its full definition.
Scene::Scene(World& world, std::string name) : world_(world), name_(std::move(name)) {}
Scene::~Scene() = default;

}  // namespace engine
