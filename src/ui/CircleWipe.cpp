// SPDX-License-Identifier: MIT
#include "ui/CircleWipe.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace game {

// Opaque black by default. It takes no raycasts, so the stretched wipe does not swallow taps meant
// for the screens beneath it.
CircleWipe::CircleWipe() {
    color_ = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    raycastTarget = false;
}

void CircleWipe::Populate(engine::Draw2D& out, const glm::mat4& matrix, const engine::Rect2D& rect, glm::vec4 tint) {
    // The centre-to-corner distance, the unit of the radius: a 720 x 1280 rectangle gives about
    // 734, so a radius of 0.5 opens a circle of about 367.
    const float halfDiagonal = 0.5f * std::sqrt(rect.w * rect.w + rect.h * rect.h);
    if (radius_ >= 1.0f || halfDiagonal <= 0.0f) return;  // fully open: nothing covered
    const glm::vec2 centre{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
    // A negative radius counts as 0: the inner points then meet in the centre and the ring becomes
    // a full disc, the closed state.
    const float inner = halfDiagonal * std::max(radius_, 0.0f);
    // The ring's outer edge is a polygon whose sides cut inside its circle. With 64 segments a
    // side's middle lies at 1.01 * cos(pi / 64), about 1.009 half diagonals, so the corners stay
    // covered.
    const float outer = halfDiagonal * 1.01f;  // past every corner
    const glm::vec4 c = color_ * tint;
    const glm::u8vec4 rgba(static_cast<unsigned char>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f),
                           static_cast<unsigned char>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f),
                           static_cast<unsigned char>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f),
                           static_cast<unsigned char>(std::clamp(c.a, 0.0f, 1.0f) * 255.0f));
    auto toCanvas = [&](glm::vec2 p) { return glm::vec2(matrix * glm::vec4(p, 0.0f, 1.0f)); };
    // A ring of quads between the open circle and a circle beyond the corners.
    std::vector<engine::Vertex2D> vertices;
    const int n = std::max(segments_, 8);
    vertices.reserve(static_cast<std::size_t>(n) * 6);
    constexpr float kTau = 6.28318530718f;
    for (int i = 0; i < n; ++i) {
        const float a0 = kTau * static_cast<float>(i) / static_cast<float>(n);
        const float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(n);
        const glm::vec2 d0{std::cos(a0), std::sin(a0)};
        const glm::vec2 d1{std::cos(a1), std::sin(a1)};
        const glm::vec2 p[4] = {toCanvas(centre + d0 * inner), toCanvas(centre + d0 * outer),
                                toCanvas(centre + d1 * outer), toCanvas(centre + d1 * inner)};
        // Two triangles per segment share the edge from p[0] to p[2]. The texture coordinates are
        // all zero because the triangles are drawn without a texture.
        for (int k : {0, 1, 2, 0, 2, 3}) vertices.push_back(engine::Vertex2D{p[k], glm::vec2(0.0f), rgba});
    }
    const glm::vec2 lo = toCanvas({rect.x, rect.y});
    const glm::vec2 hi = toCanvas({rect.xMax(), rect.yMax()});
    // The matrix may flip an axis, so the corners are sorted to keep the clip's width and height
    // from going negative. The clip is needed because the ring reaches well beyond the rectangle's
    // sides.
    const glm::vec2 mn = glm::min(lo, hi);
    const glm::vec2 mx = glm::max(lo, hi);
    out.PushClip(engine::Rect2D{mn.x, mn.y, mx.x - mn.x, mx.y - mn.y});
    out.Triangles(vertices.data(), vertices.size(), nullptr);
    out.PopClip();
}

}  // namespace game
