// SPDX-License-Identifier: MIT
#include "run/GhostEffect.h"

#include <algorithm>
#include <unordered_map>

#include "platform/log/Log.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace {

// Bakes a model's current pose into a fading copy, ages the copies each frame and turns them into
// draw items. McachedSkinnedMeshRenderer has to name the source renderers before
// CreateGhostEffectObject can bake them into one world-space mesh. Update scales each copy's
// strengths by its remaining time and stores them in `drawn`, which Drawer::Collect reads; until
// its first Update a copy has zero alpha and rim and is skipped. Expired copies return their lists
// and baked meshes to spare pools that later copies take from.
glm::u8vec4 Pack(const glm::vec4& c) {
    // Adding 0.5 before the cast truncates rounds to the nearest step: 0.5 gives 127.5 + 0.5 =
    // 128, and 1.0 gives 255.5, stored as 255.
    const glm::vec4 v = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
    return glm::u8vec4(v);
}

}  // namespace

// Ids count up from 1 in order of first request, and a known name keeps its id. The map is a local
// static so that it exists when the static initialisers below call in.
int GhostEffect::PropertyToID(std::string_view name) {
    static std::unordered_map<std::string, int> ids;
    auto [it, added] = ids.try_emplace(std::string(name), static_cast<int>(ids.size()) + 1);
    return it->second;
}

const int GhostEffect::m_IdFresnelStrength = GhostEffect::PropertyToID("_FresnelStrength");
const int GhostEffect::m_IdFresnelColorStrength = GhostEffect::PropertyToID("_FresnelColorStrength");
const int GhostEffect::m_IdMainTexStrength = GhostEffect::PropertyToID("_MainTexStrength");
const int GhostEffect::m_IdMainTex = GhostEffect::PropertyToID("_MainTex");
const int GhostEffect::m_IdAlpha = GhostEffect::PropertyToID("_Alpha");
const int GhostEffect::m_IdColor = GhostEffect::PropertyToID("_Color");
GhostEffect::MaterialPropertyBlock GhostEffect::m_MaterialPropertyBlock;

// A flag marks the search as done, so a root without meshes is not searched again. A
// staticMeshRoot set after the first call takes effect only once CleanUp has reset the flag.
const std::vector<engine::MeshRenderer*>& GhostEffect::cachedMeshFilterList() {
    if (!meshFiltersGathered_) {
        meshFiltersGathered_ = true;
        if (staticMeshRoot) staticMeshRoot->GetComponentsInChildren(m_MeshFilterList, true);
    }
    return m_MeshFilterList;
}

// Made on first use and kept across CleanUp. The name is only tested for being empty, in which
// case the result is null and OnEnable disables the component.
const std::shared_ptr<engine::Material>& GhostEffect::ghostMaterial() {
    if (!m_GhostMaterial && !ghostShaderName.empty()) {
        // Translucent, unlit, drawn from both sides, with the rim term carrying the glow.
        m_GhostMaterial = engine::Material::Transparent(glm::vec4(1.0f), false);
        m_GhostMaterial->doubleSided = false;
        m_GhostMaterial->renderQueue = 3000;
        m_GhostMaterial->rimStrength = 1.0f;
    }
    return m_GhostMaterial;
}

// Replaces the earlier list; null leaves it empty, so later images get no baked pose. The list
// holds plain pointers, so it must be refilled or emptied before those renderers are destroyed.
void GhostEffect::McachedSkinnedMeshRenderer(engine::GameObject* sk) {
    m_SkinnedMeshRendererList = {};
    if (sk) sk->GetComponentsInChildren(m_SkinnedMeshRendererList, true);
}

void GhostEffect::CreateGhostEffectObject(const glm::vec4& color, float fresnelStrength, float fresnelColorStrength,
                                          float alpha, float fadeoutTime, float mainTexStrength) {
    // An after-image only shows; a headless run that draws nothing bakes none.
    if (const auto* renderer = world().FindService<engine::Renderer>(); renderer && !renderer->framesWanted()) return;
    GhostObject ghost;
    if (!spareMeshInfoLists_.empty()) {
        ghost.meshInfoList = std::move(spareMeshInfoLists_.back());
        spareMeshInfoLists_.pop_back();
    }
    // The pose is baked into one mesh in world space, each part keeping its own colour.
    std::shared_ptr<engine::Mesh> baked;
    if (!spareMeshes_.empty()) {
        baked = std::move(spareMeshes_.back());
        spareMeshes_.pop_back();
        // The parts below append and take their index offset from the current vertex count, so a
        // reused mesh must start empty.
        baked->Clear();
    } else {
        baked = std::make_shared<engine::Mesh>();
    }
    std::shared_ptr<engine::Material> sourceMaterial;
    // Shared by the counting and the baking loop, so that the reserved sizes match what is
    // written.
    auto bakes = [](const engine::MeshRenderer* r) { return r && r->isActiveAndEnabled() && r->mesh && r->material; };
    // Sized for the whole pose at once, so a reused mesh grows once at most.
    size_t vertexCount = 0;
    size_t indexCount = 0;
    for (const engine::MeshRenderer* r : m_SkinnedMeshRendererList) {
        if (!bakes(r)) continue;
        const engine::Mesh& m = r->drawnDetail();
        vertexCount += m.vertices.size();
        // Drops an incomplete last triangle as the baking loop does: 10 indices count as 9.
        indexCount += m.triangles.size() - m.triangles.size() % 3;
    }
    baked->vertices.reserve(vertexCount);
    baked->normals.reserve(vertexCount);
    baked->colors.reserve(vertexCount);
    baked->triangles.reserve(indexCount);
    for (engine::MeshRenderer* r : m_SkinnedMeshRendererList) {
        if (!bakes(r)) continue;
        // The baked mesh has a single material slot, so the first baked part's material stands for
        // all of them.
        if (!sourceMaterial) sourceMaterial = r->material;
        // The detail the hero is drawn with: a fading copy needs no finer shape.
        const engine::Mesh& m = r->drawnDetail();
        const glm::mat4 world = r->DrawMatrix();
        // The inverse transpose keeps normals perpendicular to their surface under uneven scaling.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
        // Shifts the part's indices past the vertices already baked: after a part of 100 vertices,
        // index 5 becomes 105.
        const auto base = static_cast<std::uint32_t>(baked->vertices.size());
        const glm::vec4 partColor = r->color();
        for (size_t i = 0; i < m.vertices.size(); ++i) {
            baked->vertices.push_back(glm::vec3(world * glm::vec4(m.vertices[i], 1.0f)));
            const glm::vec3 n = i < m.normals.size() ? normalMatrix * m.normals[i] : glm::vec3(0, 1, 0);
            const float len = glm::length(n);
            baked->normals.push_back(len > 1e-8f ? n / len : glm::vec3(0, 1, 0));
            baked->colors.push_back(i < m.colors.size() ? partColor * m.colors[i] : partColor);
        }
        // A negative determinant means the matrix mirrors the part and reverses its winding;
        // swapping the last two indices, (0, 1, 2) to (0, 2, 1), turns it back.
        const bool mirrored = glm::determinant(glm::mat3(world)) < 0;
        for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
            baked->triangles.push_back(base + m.triangles[i]);
            baked->triangles.push_back(base + m.triangles[mirrored ? i + 2 : i + 1]);
            baked->triangles.push_back(base + m.triangles[mirrored ? i + 1 : i + 2]);
        }
    }
    if (!baked->triangles.empty()) {
        baked->MarkChanged();
        // The vertices are already in world space, hence the identity matrix. This entry goes in
        // first because Update takes the texture from the front one.
        ghost.meshInfoList.push_back(MeshInfo{baked, glm::mat4(1.0f), false, sourceMaterial});
    } else {
        spareMeshes_.push_back(std::move(baked));
    }
    for (engine::MeshRenderer* r : cachedMeshFilterList()) {
        if (!r || !r->mesh) continue;
        // The mesh is shared, but its matrix is captured now, so the copy stays in place when the
        // source moves on.
        ghost.meshInfoList.push_back(MeshInfo{r->mesh, r->DrawMatrix(), true, r->material});
    }
    ghost.color = color;
    ghost.fresnelStrength = fresnelStrength;
    ghost.mainTexStrength = mainTexStrength;
    ghost.totalTime = ghost.remainingTime = fadeoutTime;
    ghost.originFresnelColorStrength = fresnelColorStrength;
    ghost.originAlpha = alpha;
    ghost.originMainTexStrength = mainTexStrength;
    m_GhostShadowList.push_back(std::move(ghost));
}

// Empties the image but leaves it in m_GhostShadowList; the callers remove it there.
void GhostEffect::DestroyGhostShadowObj(GhostObject& obj) {
    // Baked meshes belong to the after-image alone (made here, so not really const) and
    // serve the next one; shared ones stay with the scene.
    for (MeshInfo& info : obj.meshInfoList) {
        // Only a mesh with no other holder may be reused, since the next bake overwrites its
        // contents.
        if (!info.isSharedMesh && info.mesh.use_count() == 1)
            spareMeshes_.push_back(std::const_pointer_cast<engine::Mesh>(std::move(info.mesh)));
        info.mesh.reset();
    }
    obj.meshInfoList.clear();
    spareMeshInfoLists_.push_back(std::move(obj.meshInfoList));
    obj.meshInfoList.clear();
}

// The spare pools survive, but the registered renderers do not: after a disable,
// McachedSkinnedMeshRenderer must run again before new images show the model.
void GhostEffect::CleanUp() {
    for (GhostObject& g : m_GhostShadowList) DestroyGhostShadowObj(g);
    m_GhostShadowList.clear();
    m_SkinnedMeshRendererList = {};
    m_MeshFilterList = {};
    meshFiltersGathered_ = false;
}

void GhostEffect::OnEnable() {
    // The layer is static and looked up while still negative; max turns a negative lookup result
    // into layer 0, which also ends the retries.
    if (m_DefaultLayer < 0) m_DefaultLayer = std::max(0, engine::LayerMask::NameToLayer("Default"));
    m_MaterialPropertyBlock.Clear();
    if (!ghostMaterial()) {
        engine::LogError("[GhostEffect](OnEnable) ghostMaterial is null:[" + gameObject().name() + "]");
        SetEnabled(false);
        return;
    }
    // Added once and then only switched on and off, so repeated enabling does not stack up
    // drawers.
    if (!drawer_) drawer_ = &gameObject().AddComponent<Drawer>(*this);
    drawer_->SetEnabled(true);
}

void GhostEffect::OnDisable() {
    CleanUp();
    if (drawer_) drawer_->SetEnabled(false);
}

void GhostEffect::Update() {
    const float dt = engine::Time::deltaTime();
    for (size_t i = 0; i < m_GhostShadowList.size();) {
        GhostObject& g = m_GhostShadowList[i];
        g.remainingTime -= dt;
        // Falls from 1 to 0 over the image's life: with 0.05 of 0.2 seconds left it is 0.25, so an
        // alpha of 0.5 is drawn at 0.125. A total time of zero gives 0 instead of a division by
        // zero.
        const float t = g.totalTime > 0.0f ? std::clamp(g.remainingTime / g.totalTime, 0.0f, 1.0f) : 0.0f;
        MaterialPropertyBlock& block = m_MaterialPropertyBlock;
        block.Clear();
        block.fresnelStrength = g.fresnelStrength;
        block.fresnelColorStrength = g.originFresnelColorStrength * t;
        block.alpha = g.originAlpha * t;
        block.color = g.color;
        if (g.originMainTexStrength * t > 0.0f) {
            block.hasMainTexStrength = true;
            block.mainTexStrength = g.originMainTexStrength * t;
            const auto& source = g.meshInfoList.empty() ? nullptr : g.meshInfoList.front().material;
            if (source && source->texture) block.mainTex = source->texture.get();
        }
        // The block is shared and refilled for the next image, so each image keeps its own copy
        // for Collect.
        g.drawn = block;
        if (g.remainingTime <= 0.0f) {
            DestroyGhostShadowObj(g);
            // Erasing moves the next image into slot i, so the index must not advance here.
            m_GhostShadowList.erase(m_GhostShadowList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

// Rebuilds all geometry on each call, first filling the arrays and then submitting ranges of them.
void GhostEffect::Drawer::Collect(const engine::RenderContext& context) {
    vertices_.clear();
    indices_.clear();
    ranges_.clear();
    for (const GhostObject& g : effect_.m_GhostShadowList) {
        const MaterialPropertyBlock& p = g.drawn;
        if (p.alpha <= 0.0f && p.fresnelColorStrength <= 0.0f) continue;
        const glm::u8vec4 rim = Pack(glm::vec4(glm::vec3(p.color), std::clamp(p.fresnelColorStrength, 0.0f, 1.0f)));
        // The strength is packed into a byte in sixteenths: 2.5 becomes 40, and values from about
        // 15.9 up are held at 255.
        const glm::u8vec4 params(0, static_cast<std::uint8_t>(std::clamp(p.fresnelStrength * 16.0f, 1.0f, 255.0f)), 0,
                                 0);
        for (const MeshInfo& info : g.meshInfoList) {
            if (!info.mesh) continue;
            const engine::Mesh& m = *info.mesh;
            // Taken before this mesh is appended, so the current sizes are its starting offsets.
            Range r{static_cast<std::uint32_t>(vertices_.size()), static_cast<std::uint32_t>(m.vertices.size()),
                    static_cast<std::uint32_t>(indices_.size()), static_cast<std::uint32_t>(m.triangles.size()),
                    glm::vec3(info.matrix * glm::vec4(m.boundsCenter(), 1.0f))};
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(info.matrix)));
            for (size_t i = 0; i < m.vertices.size(); ++i) {
                engine::Vertex3D v;
                v.position = glm::vec3(info.matrix * glm::vec4(m.vertices[i], 1.0f));
                v.normal = i < m.normals.size() ? glm::normalize(normalMatrix * m.normals[i]) : glm::vec3(0, 1, 0);
                v.uv = i < m.uv.size() ? m.uv[i] : glm::vec2(0.0f);
                // The source colour shows through as much as the main texture strength asks.
                const glm::vec4 source = i < m.colors.size() ? m.colors[i] : glm::vec4(1.0f);
                // Zero gives the plain image colour and 1 the fully tinted source: at 0.5, white
                // over a source channel of 0.2 gives 0.6.
                const float mix = p.hasMainTexStrength ? std::clamp(p.mainTexStrength, 0.0f, 1.0f) : 0.0f;
                glm::vec4 c = glm::mix(p.color, source * p.color, mix);
                c.a = p.alpha;
                v.color = Pack(c);
                v.rim = rim;
                v.params = params;
                vertices_.push_back(v);
            }
            // Indices are copied unshifted because each draw item's vertex pointer already starts
            // at its own mesh's first vertex.
            indices_.insert(indices_.end(), m.triangles.begin(), m.triangles.end());
            ranges_.push_back(r);
        }
    }
    const auto& material = effect_.ghostMaterial();
    // Submitted only now because the items point into both arrays, and further appending could
    // move their storage.
    for (const Range& r : ranges_)
        context.Submit(engine::DrawItem{vertices_.data() + r.firstVertex, r.vertexCount, indices_.data() + r.firstIndex,
                                        r.indexCount, nullptr, engine::BlendMode::Alpha, false,
                                        material ? material->renderQueue : 3000, r.center, true, true});
}
