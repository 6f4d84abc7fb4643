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

// A mesh moved into world space with its material and per-draw values baked into the vertices.
struct BakedMesh {
    std::vector<Vertex3D> vertices;
    std::vector<std::uint32_t> indices;
    glm::vec3 center{0.0f};  // bounding sphere
    float radius = 0;
    glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};  // of the vertices
};
void BakeMesh(const Mesh& mesh, const Material& material, const glm::mat4& world, const DrawProperties& properties,
              BakedMesh& out);
// Whether a draw with these values has a rim term.
bool HasRim(const Material& material, const DrawProperties& properties);
// Whether a draw with these values would show anything at all.
bool ShowsAnything(const Material& material, const DrawProperties& properties);

// Where a shared mesh stands within its object: a model part draws the one unit primitive of
// its shape through its own offset, turn and size, so no part keeps a moved copy of the shape
// (with its coarser versions, a few KiB each over thousands of parts). `center` and `radius`
// bound the placed shape in the object's space, as the moved copy's own bounds would.
struct MeshPlacement {
    glm::mat4 matrix{1.0f};
    glm::vec3 center{0.0f};
    float radius = 0;
    // The placement of `mesh` through `matrix`, bounds worked out from its vertices.
    static std::shared_ptr<const MeshPlacement> Of(const Mesh& mesh, const glm::mat4& matrix);
};

// Draws a Mesh with a Material at its object's transform. The world-space vertices are
// cached and rebuilt only when the transform, mesh, material or overrides change, so still
// scenery costs a copy per frame. Overrides tint one object without touching the shared
// material (a flash on a hit enemy, a fading after-image).
class MeshRenderer final : public Renderable {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> m, std::shared_ptr<Material> mat,
                 std::shared_ptr<const MeshPlacement> place = nullptr)
        : mesh(std::move(m)), material(std::move(mat)), placement(std::move(place)) {}

    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<Material> material;
    // Null: the mesh stands in the object's own space.
    std::shared_ptr<const MeshPlacement> placement;
    // Mesh space to world: the object's matrix, then the placement's.
    glm::mat4 DrawMatrix() const;

    // Per-draw property overrides.
    void SetColor(const glm::vec4& color) { properties_.color = color, ++overrideVersion_; }
    void SetAlpha(float alpha) { properties_.alpha = alpha, ++overrideVersion_; }
    void SetRim(float strength, const glm::vec3& color) {
        properties_.rimStrength = strength, properties_.rimColor = color, ++overrideVersion_;
    }
    void SetProperties(const DrawProperties& properties) { properties_ = properties, ++overrideVersion_; }
    void ClearOverrides() { properties_ = DrawProperties{}, ++overrideVersion_; }
    const DrawProperties& properties() const { return properties_; }
    glm::vec4 color() const;  // the colour drawn: override or material colour, times alpha
    float alpha() const { return properties_.alpha; }

    void Collect(const RenderContext& context) override;
    // The detail of `mesh` the last camera drew (the mesh itself before any draw): copies of
    // the object, such as after-images, need no finer shape than the object shows.
    const Mesh& drawnDetail() const { return mesh->ForPixelRadius(pixelRadius_); }

private:
    DrawProperties properties_;
    float pixelRadius_ = 1e9f;
    std::uint64_t overrideVersion_ = 1;

    // Cache of the last bake, and the one before it (its storage reused by the next)
    BakedMesh baked_, spare_;
    glm::mat4 bakedMatrix_{0.0f};
    const Mesh* bakedMesh_ = nullptr;
    std::uint64_t bakedMeshVersion_ = 0;
    const Material* bakedMaterial_ = nullptr;
    std::uint64_t bakedMaterialVersion_ = 0;
    std::uint64_t bakedOverrideVersion_ = 0;
    std::uint64_t bakeStamp_ = 0;  // NextContentStamp() of the last bake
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
