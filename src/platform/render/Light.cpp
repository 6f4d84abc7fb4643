// SPDX-License-Identifier: MIT
#include "platform/render/Light.h"

#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"

namespace engine {

// Lights up the scene by joining the world's Renderer on activation and leaving it on
// deactivation, unless that service is gone.
glm::vec3 Light::direction() const { return transform().forward(); }

void Light::OnActivated() { world().Service<Renderer>().Add(*this); }
void Light::OnDeactivated() {
    if (auto* r = world().FindService<Renderer>()) r->Remove(*this);
}

}  // namespace engine
