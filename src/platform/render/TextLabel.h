// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Font.h"
#include "platform/render/Renderable.h"

namespace engine {

class Font;

// Text standing in the world (names over heads, damage numbers, a sign on the board):
// UTF-8 laid out with the game's Font, centred on its object, facing the camera when
// `billboard` is set or lying in the object's xy plane otherwise. Unlit and blended.
class TextLabel final : public Renderable {
public:
    std::string text;
    int fontSize = 48;            // pixels of the glyph atlas; sharper when larger
    float characterSize = 0.01f;  // world units per font pixel
    glm::vec4 color{1.0f};
    glm::vec2 anchor{0.5f, 0.5f};  // point of the text block on the object: 0 left/bottom, 1 right/top
    bool billboard = true;
    int outline = 0;           // pixels of a dark outline under the glyphs
    bool alwaysOnTop = false;  // drawn over the scene instead of hidden behind what stands in front
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.8f};

    void Collect(const RenderContext& context) override;

private:
    void AddGlyphs(Font& font, const glm::vec3& origin, const glm::vec3& right, const glm::vec3& up,
                   const glm::vec4& colour, const glm::vec3& normal);
    // Decoded and laid out every frame into kept storage.
    std::u32string decoded_;
    TextLayout layout_;
    std::vector<Vertex3D> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Vertex3D> outlineVertices_;
    std::vector<std::uint32_t> outlineIndices_;
};

}  // namespace engine
