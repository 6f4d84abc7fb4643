// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Material.h"
#include "platform/render/RenderFrame.h"
#include "platform/scene/Component.h"

namespace engine {

class Camera;
class Renderer;

// One piece of geometry a renderable hands over for the camera being drawn. The vertices
// are in world space and stay valid until the renderer has copied them (the end of the
// current camera's pass).
struct DrawItem {
    const Vertex3D* vertices;
    std::uint32_t vertexCount;
    const std::uint32_t* indices;  // relative to `vertices`
    std::uint32_t indexCount;
    const Texture* texture;  // null: white
    BlendMode blend;
    bool doubleSided;
    int queue;
    glm::vec3 center;       // for sorting blended items back to front
    bool depthTest = true;  // false: drawn over everything before it (labels that must stay readable)
    bool rim = false;       // some vertex carries a rim term (else it is drawn without its cost)
    float radius = 0.0f;    // of the bounds about `center`
    // Non-zero: the vertices' identity (NextContentStamp() when they were last built), with
    // their world bounds. 0: built every frame, compared by what they hold.
    std::uint64_t content = 0;
    glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
};

// A new identity for vertices just built, never handed out before in this process.
std::uint64_t NextContentStamp();

// What a renderable sees of the camera being drawn.
struct RenderContext {
    const Camera* camera;
    glm::vec3 cameraPosition;
    glm::vec3 cameraForward;
    glm::vec3 cameraRight;
    glm::vec3 cameraUp;
    glm::vec4 frustum[6];
    std::vector<DrawItem>* items;
    // Pixels a world unit spans at distance 1 along the view (perspective) or anywhere
    // (orthographic).
    float pixelsPerUnit = 0;
    bool orthographic = false;

    bool Visible(const glm::vec3& center, float radius) const;
    // On-screen radius in pixels of a sphere; very large when the camera is inside it.
    float PixelRadius(const glm::vec3& center, float radius) const;
    void Submit(const DrawItem& item) const { items->push_back(item); }
};

// Base of everything that draws in 3D (meshes, particles, trails, labels, shadows).
// Registers with the world's Renderer while active; the renderer asks it for geometry once
// per camera whose culling mask holds the object's layer, and ticks it once a frame.
class Renderable : public Component {
public:
    virtual void Collect(const RenderContext& context) = 0;
    // Once a frame after LateUpdate, in scaled game time (particles, trails).
    virtual void Tick(float /*deltaTime*/) {}

protected:
    void OnActivated() override;
    void OnDeactivated() override;
};

// Packs lit flag, rim and colours into a vertex.
Vertex3D MakeVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv, const glm::vec4& color,
                    bool lit = false);

}  // namespace engine
