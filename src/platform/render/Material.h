// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <glm/glm.hpp>

namespace engine {

class Texture;

enum class BlendMode { Opaque, Alpha, Additive };

// How a surface looks: a colour (times vertex colours and a texture), lit by the scene's
// lights or not, opaque or blended, and a rim term (fresnel glow at grazing angles) used by
// the hero's after-images. Shared through shared_ptr by the renderers that use it; a change
// shows on all of them. For one object's tint use MeshRenderer's property overrides.
class Material {
public:
    Material() = default;
    explicit Material(glm::vec4 c, bool isLit = true) : color(c), lit(isLit) {}

    static std::shared_ptr<Material> Lit(glm::vec4 color) { return std::make_shared<Material>(color, true); }
    static std::shared_ptr<Material> Unlit(glm::vec4 color) { return std::make_shared<Material>(color, false); }
    static std::shared_ptr<Material> Transparent(glm::vec4 color, bool lit = false) {
        auto m = std::make_shared<Material>(color, lit);
        m->blend = BlendMode::Alpha;
        return m;
    }

    glm::vec4 color{1.0f};
    bool useVertexColors = true;
    std::shared_ptr<Texture> texture;
    BlendMode blend = BlendMode::Opaque;
    bool lit = true;
    bool doubleSided = false;
    float rimStrength = 0.0f;  // 0: no rim
    float rimPower = 2.0f;
    glm::vec3 rimColor{1.0f};
    // Drawn after lower queues; blended materials also sort back to front within a queue.
    int renderQueue = 0;

    bool transparent() const { return blend != BlendMode::Opaque; }
    // Bump after changing fields so cached geometry picks the change up.
    void MarkChanged() { ++version_; }
    std::uint64_t version() const { return version_; }

private:
    std::uint64_t version_ = 1;
};

// Values laid over a material for one object or one draw (a hit flash, a fading
// after-image), leaving the shared material as it is.
struct DrawProperties {
    std::optional<glm::vec4> color;  // replaces the material colour
    float alpha = 1.0f;              // multiplies the colour's alpha
    std::optional<float> rimStrength;
    std::optional<float> rimPower;
    std::optional<glm::vec3> rimColor;
    std::shared_ptr<Texture> texture;  // null: the material's
};

}  // namespace engine
