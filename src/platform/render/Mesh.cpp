// SPDX-License-Identifier: MIT
#include "platform/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

// Builds and maintains triangle meshes on the CPU. The shape builders append to a Mesh, offsetting
// their indices by the vertices already there, so CreatePrimitive can join a lathed side and its
// caps in one mesh. Clear, CreatePrimitive and Transformed all finish in MarkChanged, which drops
// bad triangles, recomputes the bounds and bumps the version that users of a mesh compare.
// Primitive caches the shared shapes and gives the round ones coarser versions, from which
// ForPixelRadius picks by on-screen size.
void Mesh::MarkChanged() {
    const auto n = static_cast<std::uint32_t>(vertices.size());
    // Cuts an incomplete last triangle (7 indices become 6), so the loop can read three at a time.
    // These leftovers do not count as dropped.
    triangles.resize(triangles.size() - triangles.size() % 3);
    size_t kept = 0;
    dropped_ = 0;
    for (size_t i = 0; i < triangles.size(); i += 3) {
        if (triangles[i] >= n || triangles[i + 1] >= n || triangles[i + 2] >= n) {
            ++dropped_;
            continue;
        }
        // Compacts in place: kept never runs ahead of i, so a write only lands on indices already
        // read.
        for (int k = 0; k < 3; ++k) triangles[kept++] = triangles[i + k];
    }
    triangles.resize(kept);
    glm::vec3 lo(0.0f), hi(0.0f);
    // Starts from a real vertex, so a mesh far from the origin does not get bounds stretched to
    // it. An empty mesh keeps a zero radius at the origin.
    if (!vertices.empty()) lo = hi = vertices[0];
    for (const auto& v : vertices) lo = glm::min(lo, v), hi = glm::max(hi, v);
    boundsCenter_ = (lo + hi) * 0.5f;
    // Half the box's diagonal reaches every vertex but is not the tightest sphere: about 0.87 for
    // the unit box.
    boundsRadius_ = glm::length(hi - lo) * 0.5f;
    ++version_;
}

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
    MarkChanged();
}

namespace {

// Corners go bottom left, bottom right, top right, top left as seen from the front; the index
// order then makes both triangles clockwise. The four vertices are the quad's own, so box faces
// keep flat normals at shared edges.
void AddQuad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (auto p : {a, b, c, d}) m.vertices.push_back(p), m.normals.push_back(n);
    m.uv.insert(m.uv.end(), {{0, 1}, {1, 1}, {1, 0}, {0, 0}});
    m.triangles.insert(m.triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

void Box(Mesh& m) {
    const float h = 0.5f;
    // Each face wound clockwise seen from outside (left-handed world, front faces clockwise).
    AddQuad(m, {-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {0, 0, -1});  // back (-z)
    AddQuad(m, {h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});       // front (+z)
    AddQuad(m, {-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-1, 0, 0});  // left
    AddQuad(m, {h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}, {1, 0, 0});       // right
    AddQuad(m, {-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, {0, 1, 0});       // top
    AddQuad(m, {-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0});  // bottom
}

// A surface of revolution around y from a profile of (radius, y) points with their normals.
void Lathe(Mesh& m, const std::vector<glm::vec2>& profile, const std::vector<glm::vec2>& profileNormals, int segments) {
    // Each ring has segments + 1 vertices: the last repeats the first position with u = 1 instead
    // of 0, so the texture does not run backwards across the seam.
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    const int rings = static_cast<int>(profile.size());
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s <= segments; ++s) {
            const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            const float ca = std::cos(a), sa = std::sin(a);
            m.vertices.emplace_back(profile[r].x * ca, profile[r].y, profile[r].x * sa);
            // The tiny upward nudge keeps normalize from dividing by zero if a profile normal has
            // no length.
            m.normals.push_back(
                glm::normalize(glm::vec3(profileNormals[r].x * ca, profileNormals[r].y, profileNormals[r].x * sa) +
                               glm::vec3(0, 1e-6f, 0)));
            m.uv.emplace_back(static_cast<float>(s) / static_cast<float>(segments),
                              static_cast<float>(r) / static_cast<float>(std::max(1, rings - 1)));
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r + 1 < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // With base 0 and 20 segments the stride is 21, so the first cell has corners 0, 1, 21
            // and 22 and gives triangles (0, 21, 1) and (1, 21, 22).
            const std::uint32_t i0 = base + r * stride + s, i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
            // Profile runs bottom to top, angle runs from +x towards +z: clockwise from outside.
            m.triangles.insert(m.triangles.end(), {i0, i2, i1, i1, i2, i3});
        }
    }
}

// A flat disc cap at height y facing up (+1) or down (-1).
void Cap(Mesh& m, float y, float radius, float facing, int segments) {
    // The cap has its own rim vertices, because its normals point along y while those of the side
    // point outwards.
    const auto centre = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.emplace_back(0, y, 0);
    m.normals.emplace_back(0, facing, 0);
    m.uv.emplace_back(0.5f, 0.5f);
    for (int s = 0; s <= segments; ++s) {
        const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        m.vertices.emplace_back(radius * std::cos(a), y, radius * std::sin(a));
        m.normals.emplace_back(0, facing, 0);
        m.uv.emplace_back(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a));
    }
    for (int s = 0; s < segments; ++s) {
        const std::uint32_t a = centre + 1 + s, b = a + 1;
        // The same rim order looks clockwise from one side and anticlockwise from the other, so
        // the two facings swap a and b.
        if (facing > 0)
            m.triangles.insert(m.triangles.end(), {centre, b, a});
        else
            m.triangles.insert(m.triangles.end(), {centre, a, b});
    }
}

void Sphere(Mesh& m, int segments, float radius, float stretch) {
    // stretch > 0 splits the sphere at its equator and pulls the halves apart (capsule).
    std::vector<glm::vec2> profile, normals;
    // The ring count is made even so that one ring falls exactly on the equator, where the capsule
    // is split. 20 segments give 10 steps from pole to pole, and fewer than 8 still give 4.
    const int rings = std::max(4, segments / 2) & ~1;
    for (int r = 0; r <= rings; ++r) {
        const float t = -glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        const float y = std::sin(t) * radius;
        const glm::vec2 n(std::cos(t), std::sin(t));
        // The equator goes in twice with the same outward normal, and the band between the two
        // rings becomes the capsule's straight side. With radius and stretch both 0.5 the poles
        // end at y = -1 and 1.
        if (stretch > 0 && r == rings / 2) {
            profile.emplace_back(radius, -stretch), normals.push_back(n);
            profile.emplace_back(radius, stretch), normals.push_back(n);
            continue;
        }
        profile.emplace_back(std::cos(t) * radius, y + (r < rings / 2 ? -stretch : stretch));
        normals.push_back(n);
    }
    Lathe(m, profile, normals, segments);
}

}  // namespace

std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type, int segments) {
    auto mesh = std::make_shared<Mesh>();
    Mesh& m = *mesh;
    // Fewer than three segments would enclose no area.
    segments = std::max(3, segments);
    switch (type) {
        case PrimitiveType::Box: Box(m); break;
        case PrimitiveType::Quad:
            AddQuad(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
            break;
        case PrimitiveType::Cylinder:
            Lathe(m, {{0.5f, -0.5f}, {0.5f, 0.5f}}, {{1, 0}, {1, 0}}, segments);
            Cap(m, 0.5f, 0.5f, 1, segments);
            Cap(m, -0.5f, 0.5f, -1, segments);
            break;
        case PrimitiveType::Cone: {
            // The side runs inwards by 0.5 while rising by 1, so its outward perpendicular is (1,
            // 0.5) before normalising.
            const glm::vec2 n = glm::normalize(glm::vec2(1.0f, 0.5f));
            Lathe(m, {{0.5f, -0.5f}, {0.0f, 0.5f}}, {n, n}, segments);
            Cap(m, -0.5f, 0.5f, -1, segments);
            break;
        }
        case PrimitiveType::Sphere: Sphere(m, segments, 0.5f, 0); break;
        case PrimitiveType::Capsule: Sphere(m, segments, 0.5f, 0.5f); break;
    }
    m.MarkChanged();
    return mesh;
}

// Takes the first version whose limit is not exceeded, so coarser must be sorted by rising limit.
// The reference points to this mesh or one it holds, so this mesh must outlive its use.
const Mesh& Mesh::ForPixelRadius(float pixels) const {
    for (const Detail& d : coarser)
        if (pixels <= d.pixels) return *d.mesh;
    return *this;
}

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
    static std::array<std::shared_ptr<const Mesh>, 6> cache;
    auto& slot = cache[static_cast<size_t>(type)];
    if (slot) return slot;
    auto mesh = CreatePrimitive(type);
    if (type != PrimitiveType::Box && type != PrimitiveType::Quad) {
        // A circle of n segments strays from the true outline by r (1 - cos(pi / n)); each
        // coarser version serves while that stays under kStray pixels, less than the stair
        // steps of an edge drawn without multisampling, so the switch is not seen. Software GL
        // pays for every small triangle far more than for its pixels. Above the last, the
        // full 20 segments as always.
        constexpr float kStray = 1.5f;
        // The limits come out near 19.7, 44 and 78 pixels, so a radius of 30 draws with 12
        // segments. They must be added in this rising order for ForPixelRadius.
        for (int segments : {8, 12, 16})
            mesh->coarser.push_back({kStray / (1.0f - std::cos(glm::pi<float>() / static_cast<float>(segments))),
                                     CreatePrimitive(type, segments)});
    }
    slot = std::move(mesh);
    return slot;
}

std::shared_ptr<Mesh> Mesh::Transformed(const Mesh& mesh, const glm::mat4& transform) {
    auto out = std::make_shared<Mesh>(mesh);
    // The copy still shares its coarser meshes with the source, so each is replaced by a
    // transformed copy instead of being changed in place.
    for (Detail& d : out->coarser) d.mesh = Transformed(*d.mesh, transform);
    // Normals need the inverse transpose to stay perpendicular under uneven scaling: doubling x
    // turns a normal along (1, 1) towards (0.5, 1). The transform must be invertible.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (auto& v : out->vertices) v = glm::vec3(transform * glm::vec4(v, 1.0f));
    for (auto& n : out->normals) n = glm::normalize(normalMatrix * n);
    // A mirroring transform turns the winding inside out.
    if (glm::determinant(glm::mat3(transform)) < 0) {
        for (size_t i = 0; i + 2 < out->triangles.size(); i += 3)
            std::swap(out->triangles[i + 1], out->triangles[i + 2]);
    }
    out->MarkChanged();
    return out;
}

}  // namespace engine
