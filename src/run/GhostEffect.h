// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Renderable.h"
#include "platform/scene/Behaviour.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
class Texture;
}  // namespace engine

// Fading after-images of the hero: each one is a frozen copy of the shown model's pose,
// drawn translucent with a bright rim and fading out over `fadeoutTime`. They are drawn
// directly every frame and never become scene objects. On the hero, as long as it lives;
// disabling it drops every after-image.
class GhostEffect : public engine::Behaviour {
public:
    // The per-draw values of one after-image, filled anew for each one every frame.
    struct MaterialPropertyBlock {
        float fresnelStrength = 0.0f;
        float fresnelColorStrength = 0.0f;
        float alpha = 0.0f;
        glm::vec4 color{1.0f};
        float mainTexStrength = 0.0f;
        const engine::Texture* mainTex = nullptr;
        bool hasMainTexStrength = false;
        void Clear() { *this = MaterialPropertyBlock{}; }
    };
    struct MeshInfo {
        std::shared_ptr<const engine::Mesh> mesh;
        glm::mat4 matrix{1.0f};
        bool isSharedMesh = false;
        std::shared_ptr<engine::Material> material;
    };
    struct GhostObject {
        std::vector<MeshInfo> meshInfoList;
        glm::vec4 color{1.0f};
        float fresnelStrength = 0.0f;
        float mainTexStrength = 0.0f;
        float totalTime = 0.0f;
        float remainingTime = 0.0f;
        float originFresnelColorStrength = 0.0f;
        float originAlpha = 0.0f;
        float originMainTexStrength = 0.0f;
        MaterialPropertyBlock drawn;  // what this frame draws
    };

    static int PropertyToID(std::string_view name);
    static const int m_IdFresnelStrength, m_IdFresnelColorStrength, m_IdMainTexStrength, m_IdMainTex, m_IdAlpha,
        m_IdColor;
    static inline int m_DefaultLayer = -1;
    static MaterialPropertyBlock m_MaterialPropertyBlock;

    std::vector<GhostObject> m_GhostShadowList;
    std::vector<engine::MeshRenderer*> m_SkinnedMeshRendererList;
    // The name the after-image material is made from; an empty name cannot be made.
    std::string ghostShaderName = "Shaders/GhostShadow";
    // Where the static meshes copied by reference live; null: none.
    engine::GameObject* staticMeshRoot = nullptr;

    const std::vector<engine::MeshRenderer*>& cachedMeshFilterList();
    const std::shared_ptr<engine::Material>& ghostMaterial();

    // Registers the shown model: every renderer under it is copied into the after-images.
    void McachedSkinnedMeshRenderer(engine::GameObject* sk);
    void CreateGhostEffectObject(const glm::vec4& color, float fresnelStrength, float fresnelColorStrength, float alpha,
                                 float fadeoutTime, float mainTexStrength);
    void DestroyGhostShadowObj(GhostObject& obj);
    void CleanUp();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    class Drawer;
    // Storage of faded after-images, reused by the next ones: sliding makes one every few
    // frames, and each would otherwise build its lists and baked mesh from scratch.
    std::vector<std::vector<MeshInfo>> spareMeshInfoLists_;
    std::vector<std::shared_ptr<engine::Mesh>> spareMeshes_;
    std::vector<engine::MeshRenderer*> m_MeshFilterList;
    bool meshFiltersGathered_ = false;
    std::shared_ptr<engine::Material> m_GhostMaterial;
    Drawer* drawer_ = nullptr;
};

// Hands the after-images of its GhostEffect to the renderer. Added by the effect.
class GhostEffect::Drawer final : public engine::Renderable {
public:
    explicit Drawer(GhostEffect& effect) : effect_(effect) {}
    void Collect(const engine::RenderContext& context) override;
    size_t lastVertexCount() const { return vertices_.size(); }

private:
    GhostEffect& effect_;
    std::vector<engine::Vertex3D> vertices_;
    std::vector<std::uint32_t> indices_;
    struct Range {
        std::uint32_t firstVertex, vertexCount, firstIndex, indexCount;
        glm::vec3 center;
    };
    std::vector<Range> ranges_;
};
