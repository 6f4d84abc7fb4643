// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class PrimitiveType { Box, Cylinder, Sphere, Capsule, Cone, Quad };

// Triangles with positions, normals, texture coordinates and optional colours, in the
// object's local space. Built once for primitives (shared between renderers) or replaced
// every frame for shapes that change (the vision fans); the renderer notices changes
// through `version`. Shared through shared_ptr by the renderers that draw it.
class Mesh {
public:
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;        // empty: flat normals are not computed, lighting uses +y
    std::vector<glm::vec2> uv;             // empty: all zero
    std::vector<glm::vec4> colors;         // empty: white
    std::vector<std::uint32_t> triangles;  // three indices per triangle

    // Call after changing the arrays: validates indices and bumps the version.
    void MarkChanged();
    void Clear();
    std::uint64_t version() const { return version_; }
    // Centre and radius of a sphere around all vertices.
    glm::vec3 boundsCenter() const { return boundsCenter_; }
    float boundsRadius() const { return boundsRadius_; }
    // Triangles whose indices point past the vertices are dropped by MarkChanged.
    size_t droppedTriangles() const { return dropped_; }

    // Coarser versions of a round shape, smallest first, each good up to `pixels` of
    // on-screen radius: a small or distant sphere needs far fewer triangles for the same
    // outline, and software GL pays for every one. Empty: one detail for every size.
    struct Detail {
        float pixels;
        std::shared_ptr<const Mesh> mesh;
    };
    std::vector<Detail> coarser;
    // The version to draw at an on-screen radius of `pixels`.
    const Mesh& ForPixelRadius(float pixels) const;

    // Unit-sized primitives centred on the origin (box 1 x 1 x 1, cylinder and cone of
    // height 1 and radius 0.5, sphere of diameter 1, capsule 1 wide and 2 tall, quad 1 x 1 in
    // the xy plane facing -z). Shared: never modify the returned mesh.
    static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);
    static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveType type, int segments = 20);
    // A copy with every vertex moved through `transform` (normals follow), coarser versions too.
    static std::shared_ptr<Mesh> Transformed(const Mesh& mesh, const glm::mat4& transform);

private:
    std::uint64_t version_ = 1;
    glm::vec3 boundsCenter_{0.0f};
    float boundsRadius_ = 0;
    size_t dropped_ = 0;
};

}  // namespace engine
