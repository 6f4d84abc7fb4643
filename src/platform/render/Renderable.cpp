// SPDX-License-Identifier: MIT
#include "platform/render/Renderable.h"

#include <atomic>

#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"

namespace engine {

void Renderable::OnActivated() { world().Service<Renderer>().Add(*this); }
void Renderable::OnDeactivated() {
    if (auto* r = world().FindService<Renderer>()) r->Remove(*this);
}

std::uint64_t NextContentStamp() {
    // Worlds may step on threads of their own (tests); a stamp must never repeat.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

Vertex3D MakeVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv, const glm::vec4& color,
                    bool lit) {
    return Vertex3D{position, normal, uv, PackColor(color), glm::u8vec4(0), glm::u8vec4(lit ? 255 : 0, 32, 0, 0)};
}

}  // namespace engine
