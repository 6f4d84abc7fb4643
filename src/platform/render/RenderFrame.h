// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Camera.h"
#include "platform/render/Draw2D.h"
#include "platform/render/Material.h"

namespace engine {

class Texture;

// A vertex of the 3D batches, already in world space with its material baked in, so that
// many objects with one texture and blend mode go to the GPU in a single draw.
struct Vertex3D {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::u8vec4 color;   // material colour x vertex colour x overrides
    glm::u8vec4 rim;     // rim colour, alpha = strength
    glm::u8vec4 params;  // x: 255 when lit; y: rim power x 16
};

struct DrawBatch3D {
    const Texture* texture;
    BlendMode blend;
    bool doubleSided;
    std::uint32_t firstIndex;
    std::uint32_t indexCount;
    bool depthTest = true;
    bool rim = false;  // some vertex carries a rim term
};

// One draw of a camera pass as far as its pixels go, so that finding what changed from one
// frame to the next compares draws instead of vertices. In drawing order; its vertices and
// indices are ranges of the frame's arrays.
struct DrawRecord3D {
    // Identifies the draw's vertices: two records with the same non-zero value carry the same
    // vertices (a mesh's bake stamp, new with every bake). 0: rebuilt every frame, compared
    // by what they hold.
    std::uint64_t content = 0;
    std::uint32_t firstVertex = 0, vertexCount = 0;
    std::uint32_t firstIndex = 0, indexCount = 0;
    glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};  // world space; given with `content`
    const Texture* texture = nullptr;
    BlendMode blend = BlendMode::Opaque;
    bool doubleSided = false;
    bool depthTest = true;
    bool rim = false;
};

struct Lighting {
    glm::vec3 sky{0.78f, 0.84f, 0.95f};
    glm::vec3 equator{0.58f, 0.58f, 0.62f};
    glm::vec3 ground{0.36f, 0.32f, 0.30f};
    glm::vec3 towardsLight{0.0f, 1.0f, 0.0f};  // unit vector towards the light
    glm::vec3 lightColor{0.0f};                // colour x intensity; zero when there is no light
};

// One camera's part of a frame: its viewport, clearing, matrices, 3D batches and the
// interface lists drawn over them.
struct CameraPass {
    Rect2D viewport;  // pixels, bottom-left origin
    CameraClearFlags clear;
    glm::vec4 clearColor;
    glm::mat4 viewProjection;
    glm::vec3 cameraPosition;
    std::uint32_t firstBatch = 0;
    std::uint32_t batchCount = 0;
    std::uint32_t firstDraw = 0;  // in the frame's draws
    std::uint32_t drawCount = 0;
    std::vector<const Draw2D*> overlays;
};

// Everything a backend needs to draw one image. Rebuilt every frame by the Renderer;
// the arrays keep their capacity.
struct RenderFrame {
    int width = 0;
    int height = 0;
    Lighting lighting;
    std::vector<Vertex3D> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawBatch3D> batches;
    std::vector<DrawRecord3D> draws;  // what the batches are made of, draw by draw
    std::vector<CameraPass> passes;
    std::vector<const Draw2D*> screenOverlays;  // lists without a camera, over everything

    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
        draws.clear();
        passes.clear();
        screenOverlays.clear();
    }
    // Draw calls this frame costs: one per 3D batch and per 2D batch.
    int DrawCallCount() const;
    // Triangles of those draws, 3D and interface.
    long long TriangleCount() const;
};

}  // namespace engine
