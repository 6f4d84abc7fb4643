// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Mesh.h"

using namespace engine;

namespace {

// Checks the geometry that drawing relies on: outward winding and size for the built-in shapes,
// the cleanup MarkChanged does on a hand-filled mesh, and winding after a mirroring transform. The
// fixture carries just the shape, so one test body runs for the six listed below it, while the
// plain tests build their own meshes. Facing is judged by comparing a triangle's cross product
// with its stored normals.
class PrimitiveShape : public ::testing::TestWithParam<PrimitiveType> {};

// Every triangle winds clockwise seen from outside (the renderer culls the other side),
// which for the left-handed world means cross(b - a, c - a) points along the outward normal.
TEST_P(PrimitiveShape, TrianglesFaceOutwardAndStayInTheUnitBox) {
    auto mesh = Mesh::Primitive(GetParam());
    ASSERT_FALSE(mesh->triangles.empty());
    ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
    ASSERT_EQ(mesh->uv.size(), mesh->vertices.size());
    int inward = 0, checked = 0;
    for (size_t i = 0; i < mesh->triangles.size(); i += 3) {
        const glm::vec3 a = mesh->vertices[mesh->triangles[i]], b = mesh->vertices[mesh->triangles[i + 1]],
                        c = mesh->vertices[mesh->triangles[i + 2]];
        const glm::vec3 face = glm::cross(b - a, c - a);
        // Corners that meet at a pole leave a face with almost no area and no usable direction;
        // the count of checked faces proves the skip did not pass over everything.
        if (glm::length(face) < 1e-7f) continue;  // degenerate at a pole
        const glm::vec3 n = mesh->normals[mesh->triangles[i]] + mesh->normals[mesh->triangles[i + 1]] +
                            mesh->normals[mesh->triangles[i + 2]];
        ++checked;
        inward += glm::dot(face, n) <= 0 ? 1 : 0;
    }
    EXPECT_GT(checked, 0);
    EXPECT_EQ(inward, 0);
    // The capsule reaches from -1 to 1 in y, the other shapes from -0.5 to 0.5.
    const float halfHeight = GetParam() == PrimitiveType::Capsule ? 1.0f : 0.5f;
    for (const auto& v : mesh->vertices) {
        EXPECT_LE(std::abs(v.x), 0.5f + 1e-4f);
        EXPECT_LE(std::abs(v.y), halfHeight + 1e-4f);
        EXPECT_LE(std::abs(v.z), 0.5f + 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(All, PrimitiveShape,
                         ::testing::Values(PrimitiveType::Box, PrimitiveType::Cylinder, PrimitiveType::Sphere,
                                           PrimitiveType::Capsule, PrimitiveType::Cone, PrimitiveType::Quad));

TEST(Mesh, IndicesPastTheVerticesAreDroppedNotDrawn) {
    Mesh mesh;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Index 7 is past the three vertices, so its whole triangle goes and is counted; the trailing
    // 2, 1 goes uncounted.
    mesh.triangles = {0, 1, 2, 0, 1, 7, 2, 1};  // a bad triangle and a stray pair
    const auto before = mesh.version();
    mesh.MarkChanged();
    EXPECT_EQ(mesh.triangles, (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(mesh.droppedTriangles(), 1u);
    EXPECT_GT(mesh.version(), before);
    // The bounds are centred on (0.5, 0.5, 0), so the radius is sqrt(0.5), about 0.707.
    EXPECT_NEAR(mesh.boundsRadius(), std::sqrt(2.0f) / 2, 1e-5f);
}

// One negative axis turns triangles inside out, so the copy must reverse their winding to pass.
TEST(Mesh, MirroredCopyKeepsFacingOutward) {
    const auto mirrored = Mesh::Transformed(*Mesh::Primitive(PrimitiveType::Box),
                                            glm::scale(glm::mat4(1.0f), glm::vec3(-2.0f, 1.0f, 1.0f)));
    for (size_t i = 0; i < mirrored->triangles.size(); i += 3) {
        const glm::vec3 a = mirrored->vertices[mirrored->triangles[i]],
                        b = mirrored->vertices[mirrored->triangles[i + 1]],
                        c = mirrored->vertices[mirrored->triangles[i + 2]];
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), mirrored->normals[mirrored->triangles[i]]), 0.0f);
    }
    EXPECT_NEAR(mirrored->boundsRadius(), glm::length(glm::vec3(2, 1, 1)) / 2, 1e-5f);
}

}  // namespace
