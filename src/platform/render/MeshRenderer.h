// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderable.h"

namespace engine {

// Draws a Mesh with a Material at its object's transform. The world-space vertices are
// cached and rebuilt only when the transform, mesh, material or overrides change, so still
// scenery costs a copy per frame. Overrides tint one object without touching the shared
// material (a flash on a hit enemy, a fading after-image).
class MeshRenderer final : public Renderable {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> m, std::shared_ptr<Material> mat)
        : mesh(std::move(m)), material(std::move(mat)) {}

    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<Material> material;

    // Per-draw property overrides.
    void SetColor(const glm::vec4& color) { colorOverride_ = color, ++overrideVersion_; }
    void SetAlpha(float alpha) { alpha_ = alpha, ++overrideVersion_; }
    void SetRim(float strength, const glm::vec3& color) { rimOverride_ = {strength, color}, ++overrideVersion_; }
    void ClearOverrides() { colorOverride_.reset(), rimOverride_.reset(), alpha_ = 1.0f, ++overrideVersion_; }
    glm::vec4 color() const;  // the colour drawn: override or material colour, times alpha
    float alpha() const { return alpha_; }

    void Collect(const RenderContext& context) override;

private:
    void Bake(const glm::mat4& world);

    std::optional<glm::vec4> colorOverride_;
    std::optional<std::pair<float, glm::vec3>> rimOverride_;
    float alpha_ = 1.0f;
    std::uint64_t overrideVersion_ = 1;

    // Cache of the last bake
    std::vector<Vertex3D> baked_;
    std::vector<std::uint32_t> indices_;
    glm::mat4 bakedMatrix_{0.0f};
    const Mesh* bakedMesh_ = nullptr;
    std::uint64_t bakedMeshVersion_ = 0;
    const Material* bakedMaterial_ = nullptr;
    std::uint64_t bakedMaterialVersion_ = 0;
    std::uint64_t bakedOverrideVersion_ = 0;
    glm::vec3 center_{0.0f};
    float radius_ = 0;
};

// A soft dark disc on the ground under its object, fading as the object rises.
class BlobShadow final : public Renderable {
public:
    float size = 1.0f;          // diameter at ground level
    float groundHeight = 0.0f;  // the shadow lies on this plane
    float opacity = 0.45f;
    float fadeHeight = 4.0f;  // gone at this height above the ground

    void Collect(const RenderContext& context) override;
    static const std::shared_ptr<class Texture>& DiscTexture();

private:
    Vertex3D vertices_[4];
};

}  // namespace engine
