// SPDX-License-Identifier: MIT
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"

namespace engine {

namespace {
// Turns meshes, materials and per-object overrides into world-space vertices and submits them for
// drawing. MeshRenderer::Collect picks a level of detail, calls BakeMesh only when one of its
// inputs changed, then culls and submits the cached result. A content stamp tells later stages
// whether the baked geometry really differs from the last bake. BlobShadow takes a simpler path,
// rebuilding one textured quad on the floor whenever it is visible.
glm::vec4 DrawnColor(const Material& material, const DrawProperties& p) {
    glm::vec4 c = p.color ? *p.color : material.color;
    c.a *= p.alpha;
    return c;
}
}  // namespace

// An override wins even when it is 0, so one object can switch off the rim its shared material
// has.
bool HasRim(const Material& material, const DrawProperties& p) {
    return (p.rimStrength ? *p.rimStrength : material.rimStrength) > 0.0f;
}

// Opaque materials count as visible even at alpha 0, since they do not blend. A blended one needs
// some alpha or a rim: a body faded to alpha 0 with rim 0.5 is still drawn.
bool ShowsAnything(const Material& material, const DrawProperties& p) {
    const float rim = p.rimStrength ? *p.rimStrength : material.rimStrength;
    return DrawnColor(material, p).a > 0.0f || !material.transparent() || rim > 0.0f;
}

// Overwrites all of out, so a caller can pass the same BakedMesh again and reuse its storage.
// Colours, rim and lighting flags go into each vertex, which leaves nothing of the material's
// colouring to be set per draw.
void BakeMesh(const Mesh& m, const Material& mat, const glm::mat4& world, const DrawProperties& p, BakedMesh& out) {
    const glm::mat3 linear(world);
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    const glm::vec4 base = DrawnColor(mat, p);
    const float rim = p.rimStrength ? *p.rimStrength : mat.rimStrength;
    const glm::vec3 rimColor = p.rimColor ? *p.rimColor : mat.rimColor;
    const float rimPower = p.rimPower ? *p.rimPower : mat.rimPower;
    // The strength travels in the packed colour's alpha, so anything above 1 looks the same as 1.
    const glm::u8vec4 rimPacked = PackColor(glm::vec4(rimColor, glm::clamp(rim, 0.0f, 1.0f)));
    // The rim power is stored in sixteenths to fit a byte: 2.0 becomes 32, and the largest that
    // fits is just under 16. The lower clamp keeps it from becoming 0.
    const glm::u8vec4 params(mat.lit ? 255 : 0, static_cast<std::uint8_t>(glm::clamp(rimPower * 16.0f, 1.0f, 255.0f)),
                             0, 0);
    const size_t n = m.vertices.size();
    out.vertices.resize(n);
    glm::vec3 lo(0.0f), hi(0.0f);
    for (size_t i = 0; i < n; ++i) {
        Vertex3D& v = out.vertices[i];
        v.position = glm::vec3(world * glm::vec4(m.vertices[i], 1.0f));
        // The first vertex seeds the box; starting from zero would stretch it to the world origin.
        lo = i == 0 ? v.position : glm::min(lo, v.position);
        hi = i == 0 ? v.position : glm::max(hi, v.position);
        // Optional arrays may be empty or shorter than the positions, so each is checked per
        // vertex and has a default.
        const glm::vec3 normal = i < m.normals.size() ? normalMatrix * m.normals[i] : glm::vec3(0, 1, 0);
        const float len = glm::length(normal);
        // A normal with no length falls back to straight up instead of dividing by zero.
        v.normal = len > 1e-8f ? normal / len : glm::vec3(0, 1, 0);
        v.uv = i < m.uv.size() ? m.uv[i] : glm::vec2(0.0f);
        const glm::vec4 c = (mat.useVertexColors && i < m.colors.size()) ? base * m.colors[i] : base;
        v.color = PackColor(c);
        v.rim = rimPacked;
        v.params = params;
    }
    out.boundsMin = lo;
    out.boundsMax = hi;
    out.indices = m.triangles;
    // A mirroring scale turns the winding inside out; put it right so culling keeps the outside.
    if (glm::determinant(linear) < 0)
        for (size_t i = 0; i + 2 < out.indices.size(); i += 3) std::swap(out.indices[i + 1], out.indices[i + 2]);
    // The columns' lengths are the scales along the three axes. The largest is used so the sphere
    // still covers an unevenly scaled shape: scales 1, 3 and 1 triple the radius.
    const float scale = std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
    out.center = glm::vec3(world * glm::vec4(m.boundsCenter(), 1.0f));
    out.radius = m.boundsRadius() * scale;
}

// Measures the vertices after the matrix has moved them, so the bounds fit the placed shape in the
// object's space. Collect then needs only the object's own matrix to take them to the world.
std::shared_ptr<const MeshPlacement> MeshPlacement::Of(const Mesh& mesh, const glm::mat4& matrix) {
    auto out = std::make_shared<MeshPlacement>();
    out->matrix = matrix;
    glm::vec3 lo(0.0f), hi(0.0f);
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const glm::vec3 v(matrix * glm::vec4(mesh.vertices[i], 1.0f));
        lo = i == 0 ? v : glm::min(lo, v);
        hi = i == 0 ? v : glm::max(hi, v);
    }
    out->center = (lo + hi) * 0.5f;
    out->radius = glm::length(hi - lo) * 0.5f;
    return out;
}

// The placement acts on the vertices first and the object's transform second, the same order
// Collect bakes with.
glm::mat4 MeshRenderer::DrawMatrix() const {
    const glm::mat4& world = transform().localToWorldMatrix();
    return placement ? world * placement->matrix : world;
}

glm::vec4 MeshRenderer::color() const {
    return material ? DrawnColor(*material, properties_) : glm::vec4(1, 1, 1, properties_.alpha);
}

void MeshRenderer::Collect(const RenderContext& context) {
    if (!mesh || !material || mesh->triangles.empty()) return;
    if (!ShowsAnything(*material, properties_)) return;
    const glm::mat4& objectMatrix = transform().localToWorldMatrix();
    const glm::mat4 world = placement ? objectMatrix * placement->matrix : objectMatrix;
    // Bounds of what is drawn, in the object's space: the placed shape's where there is one.
    const glm::vec3 localCenter = placement ? placement->center : mesh->boundsCenter();
    const float localRadius = placement ? placement->radius : mesh->boundsRadius();
    const Mesh* drawn = mesh.get();
    // Detail is chosen before the cache check because a different level is a different mesh and
    // forces a new bake. The object's matrix is used alone here, since localCenter and localRadius
    // already include the placement.
    if (!mesh->coarser.empty()) {
        const glm::mat3 linear(objectMatrix);
        const float scale = std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
        const glm::vec3 center(objectMatrix * glm::vec4(localCenter, 1.0f));
        pixelRadius_ = context.PixelRadius(center, localRadius * scale);
        drawn = &mesh->ForPixelRadius(pixelRadius_);
    }
    // The matrix is compared bit for bit, so even the smallest movement bakes again, while an
    // object at rest reuses its vertices.
    if (bakedMesh_ != drawn || bakedMeshVersion_ != drawn->version() || bakedMaterial_ != material.get() ||
        bakedMaterialVersion_ != material->version() || bakedOverrideVersion_ != overrideVersion_ ||
        std::memcmp(&bakedMatrix_, &world, sizeof(glm::mat4)) != 0) {
        // Into the spare, so the last bake is there to compare with: a bake that comes out as
        // it was (a cone refreshed to the same outline) keeps its stamp, and its pixels count
        // as unchanged.
        BakeMesh(*drawn, *material, world, properties_, spare_);
        // A zero stamp means nothing was baked yet. The vertex counts must match before memcmp, or
        // it could read past the end of the shorter array.
        const bool same =
            bakeStamp_ != 0 && spare_.vertices.size() == baked_.vertices.size() && spare_.indices == baked_.indices &&
            std::memcmp(spare_.vertices.data(), baked_.vertices.data(), baked_.vertices.size() * sizeof(Vertex3D)) == 0;
        // After the swap the previous bake becomes the spare, so its storage serves the next bake.
        std::swap(spare_, baked_);
        // BakeMesh derived the sphere from the mesh's own bounds; the placed shape's replaces it,
        // so culling uses the same sphere as the choice of detail.
        if (placement) {
            const glm::mat3 linear(objectMatrix);
            baked_.center = glm::vec3(objectMatrix * glm::vec4(placement->center, 1.0f));
            baked_.radius =
                placement->radius * std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
        }
        bakedMatrix_ = world;
        bakedMesh_ = drawn;
        bakedMeshVersion_ = drawn->version();
        bakedMaterial_ = material.get();
        bakedMaterialVersion_ = material->version();
        bakedOverrideVersion_ = overrideVersion_;
        if (!same) bakeStamp_ = NextContentStamp();
    }
    if (!context.Visible(baked_.center, baked_.radius)) return;
    const Texture* texture = properties_.texture ? properties_.texture.get() : material->texture.get();
    // The item holds pointers into baked_, not copies, so those arrays must stay untouched for as
    // long as the item is in use.
    context.Submit(DrawItem{baked_.vertices.data(), static_cast<std::uint32_t>(baked_.vertices.size()),
                            baked_.indices.data(), static_cast<std::uint32_t>(baked_.indices.size()), texture,
                            material->blend, material->doubleSided, material->renderQueue, baked_.center, true,
                            HasRim(*material, properties_), baked_.radius, bakeStamp_, baked_.boundsMin,
                            baked_.boundsMax});
}

// Built on the first call and shared by all blob shadows. The texels are white and only their
// alpha varies, so the vertex colour decides the tint.
const std::shared_ptr<Texture>& BlobShadow::DiscTexture() {
    static const std::shared_ptr<Texture> texture = [] {
        constexpr int kSize = 64;
        std::vector<std::uint8_t> px(kSize * kSize * 4);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Samples at texel centres, which keeps the disc symmetrical: columns 0 and 63 map
                // to about -0.98 and 0.98.
                const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
                const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
                // Alpha is full up to a distance of 0.35, about half at 0.675 and zero from 1 on,
                // so the quad's corners stay invisible.
                const float d = std::sqrt(dx * dx + dy * dy);
                // Smooth falloff: a soft edge with a darker core.
                const float a = glm::clamp(1.0f - glm::smoothstep(0.35f, 1.0f, d), 0.0f, 1.0f);
                std::uint8_t* p = &px[(y * kSize + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<std::uint8_t>(a * 255.0f);
            }
        return std::make_shared<Texture>(kSize, kSize, px.data());
    }();
    return texture;
}

void BlobShadow::Collect(const RenderContext& context) {
    const glm::vec3 p = transform().position();
    const float height = p.y - groundHeight;
    // With a fadeHeight of 4, an object 1 above the ground gets 0.75; one below the ground is
    // clamped to 1. A fadeHeight of 0 or less turns fading off and avoids the division.
    const float fade = fadeHeight > 0 ? glm::clamp(1.0f - height / fadeHeight, 0.0f, 1.0f) : 1.0f;
    if (fade <= 0.0f || opacity <= 0.0f) return;
    // The shadow widens as it fades, by up to 30 percent: at a fade of 0.75 and size 1 the radius
    // is 0.5375.
    const float r = size * 0.5f * (1.0f + 0.3f * (1.0f - fade));
    const float y = groundHeight + 0.012f;  // just above the floor so it never fights its depth
    const glm::vec3 c(p.x, y, p.z);
    if (!context.Visible(c, r)) return;
    const glm::vec4 colour(0.05f, 0.05f, 0.1f, opacity * fade);
    const glm::vec3 up(0, 1, 0);
    // The corners live in a member because the submitted item points to them after this call
    // returns; the indices are static for the same reason.
    vertices_[0] = MakeVertex(c + glm::vec3(-r, 0, -r), up, {0, 1}, colour);
    vertices_[1] = MakeVertex(c + glm::vec3(r, 0, -r), up, {1, 1}, colour);
    vertices_[2] = MakeVertex(c + glm::vec3(r, 0, r), up, {1, 0}, colour);
    vertices_[3] = MakeVertex(c + glm::vec3(-r, 0, r), up, {0, 0}, colour);
    static const std::uint32_t kIndices[6] = {0, 2, 1, 0, 3, 2};
    // Shadows sit below other blended things on the floor (fans, trails).
    context.Submit(DrawItem{vertices_, 4, kIndices, 6, DiscTexture().get(), BlendMode::Alpha, true, -10, c});
}

}  // namespace engine
