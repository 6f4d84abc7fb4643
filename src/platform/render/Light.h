// SPDX-License-Identifier: MIT
#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace engine {

// The scene's directional light, shining along its object's forward axis. The renderer
// uses the first active one; with none, surfaces get only the ambient light.
class Light final : public Component {
public:
    glm::vec3 color{1.0f, 0.96f, 0.9f};
    float intensity = 1.0f;

    glm::vec3 direction() const;

protected:
    void OnActivated() override;
    void OnDeactivated() override;
};

}  // namespace engine
