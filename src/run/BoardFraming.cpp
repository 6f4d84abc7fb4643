// SPDX-License-Identifier: MIT
#include "run/BoardFraming.h"

#include <algorithm>
#include <cmath>

#include "run/LevelLayout.h"

namespace game {

namespace {

// A cell is 1.5 wide, so the board's outer edge is half a cell beyond the outer lines.
constexpr float kHalfCell = 0.75f;
// The gate's posts stand about a metre either side of the exit and two metres tall.
constexpr float kGateHalfWidth = 1.2f;
constexpr float kGateHeight = 2.0f;
// Air left between the board and the free band's edges, in fractions of the band.
constexpr float kMargin = 0.02f;

struct View {
    glm::vec3 forward, up;
};

View ViewOf(float pitch) {
    const float p = glm::radians(pitch);
    return {{0.0f, -std::sin(p), std::cos(p)}, {0.0f, std::cos(p), std::sin(p)}};
}

struct Extent {
    float minY = 1e9f, maxY = -1e9f, maxX = 0.0f;
};

// Extents of the board points in normalised device units (-1..1).
Extent Measure(const glm::vec3& camera, const View& view, float tanHalf, float aspect) {
    Extent e;
    for (const glm::vec3& p : BoardFraming::Points()) {
        const glm::vec3 r = p - camera;
        const float depth = std::max(glm::dot(r, view.forward), 1e-3f);
        const float y = glm::dot(r, view.up) / (depth * tanHalf);
        const float x = std::abs(r.x) / (depth * tanHalf * aspect);
        e.minY = std::min(e.minY, y);
        e.maxY = std::max(e.maxY, y);
        e.maxX = std::max(e.maxX, x);
    }
    return e;
}

}  // namespace

const std::array<glm::vec3, 8>& BoardFraming::Points() {
    static const std::array<glm::vec3, 8> points = [] {
        const float x = LevelBoard::kMaxX + kHalfCell;
        const float nearZ = LevelBoard::kMinZ - kHalfCell, farZ = LevelBoard::kMaxZ + kHalfCell;
        const float gateZ = LevelBoard::kMaxZ + LevelBoard::kBoundaryStandOff;
        return std::array<glm::vec3, 8>{glm::vec3(-x, 0, nearZ),
                                        glm::vec3(x, 0, nearZ),
                                        glm::vec3(-x, 0, farZ),
                                        glm::vec3(x, 0, farZ),
                                        glm::vec3(-kGateHalfWidth, kGateHeight, gateZ),
                                        glm::vec3(kGateHalfWidth, kGateHeight, gateZ),
                                        glm::vec3(-kGateHalfWidth, 0, gateZ),
                                        glm::vec3(kGateHalfWidth, 0, gateZ)};
    }();
    return points;
}

glm::vec3 BoardFraming::CameraPosition(float pitch, float fieldOfView, float aspect, float freeBottom, float freeTop) {
    const View view = ViewOf(pitch);
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // The free band in device units, trimmed by the margin.
    const float bottom = freeBottom * 2.0f - 1.0f, top = freeTop * 2.0f - 1.0f;
    const float pad = (top - bottom) * kMargin;
    const float lo = bottom + pad, hi = top - pad, side = 1.0f - 2.0f * kMargin;
    const glm::vec3 centre(0.0f, 0.0f, (LevelBoard::kMinZ + LevelBoard::kMaxZ) * 0.5f);

    // For a distance along the view, slide the camera along the board until the points sit
    // centred in the band; then the distance is searched until they just fit.
    auto place = [&](float distance) {
        float a = -20.0f, b = 20.0f;
        glm::vec3 camera{};
        for (int i = 0; i < 40; ++i) {
            const float shift = (a + b) * 0.5f;
            camera = centre + glm::vec3(0, 0, shift) - view.forward * distance;
            const Extent e = Measure(camera, view, tanHalf, aspect);
            // Moving the camera towards the far side lowers everything on screen.
            if ((e.minY + e.maxY) * 0.5f > (lo + hi) * 0.5f)
                a = shift;
            else
                b = shift;
        }
        return camera;
    };
    auto fits = [&](const glm::vec3& camera) {
        const Extent e = Measure(camera, view, tanHalf, aspect);
        return e.minY >= lo && e.maxY <= hi && e.maxX <= side;
    };
    float nearD = 2.0f, farD = 80.0f;
    for (int i = 0; i < 40; ++i) {
        const float d = (nearD + farD) * 0.5f;
        if (fits(place(d)))
            farD = d;
        else
            nearD = d;
    }
    return place(farD);
}

glm::vec3 BoardFraming::Project(const glm::vec3& point, const glm::vec3& position, float pitch, float fieldOfView,
                                float aspect) {
    const View view = ViewOf(pitch);
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    const glm::vec3 r = point - position;
    const float depth = glm::dot(r, view.forward);
    const float y = glm::dot(r, view.up) / (depth * tanHalf);
    const float x = r.x / (depth * tanHalf * aspect);
    return {(x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f, depth};
}

}  // namespace game
