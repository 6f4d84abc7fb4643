// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Draw2D.h"

namespace engine {

class Texture;

// One picture of the interface atlas: its place in the texture, and the border widths
// (left, bottom, right, top, in pixels) that stay unstretched when it is drawn sliced.
struct Sprite {
    std::string name;
    const Texture* texture = nullptr;
    Rect2D pixels;  // in the texture, from its top-left
    Rect2D uv;      // the same in 0..1
    glm::vec4 border{0.0f};
    // Sprite pixels to leave at every side for the rest to be fully opaque, half a texel for
    // filtering included; below 0 when no part is. Measured on first use.
    float OpaqueInset() const;
    mutable float opaqueInset = kNotMeasured;
    static constexpr float kNotMeasured = -2.0f;
    // Every texel the same colour: the sprite draws as that colour times its own, sampling
    // nothing, which software GL does for every pixel it covers (the atlas's transparent
    // padding no longer fades its outer half texel, which a stretched backdrop showed as
    // lighter screen edges). Measured on first use.
    bool Flat() const;
    // The colour of every texel, 0..1; white when the sprite is not flat.
    glm::vec4 FlatColor() const { return Flat() ? flatColor : glm::vec4(1.0f); }
    // Flat and opaque white: the sprite's own colour is the image's.
    bool Plain() const { return Flat() && flatColor == glm::vec4(1.0f); }
    mutable int flat = -1;
    mutable glm::vec4 flatColor{1.0f};
    // A sliced sprite whose middle part (with the texel round it that filtering reads) is a
    // straight ramp along one axis, as a panel's fill is: the middle draws as a quad of its
    // corners' colours (top-left, top-right, bottom-right, bottom-left of the picture), and
    // sampling nothing there costs software GL much less. Measured on first use.
    bool MiddleRamp() const;
    mutable int middleRamp = -1;
    mutable glm::vec4 middleCorners[4] = {};
    glm::vec2 size() const { return {pixels.w, pixels.h}; }
};

// The interface's sprites, packed into one texture by the atlas tool: an index (JSON) and
// a PNG beside it. The game's atlas is loaded once on first use and kept for the run.
class SpriteAtlas {
public:
    SpriteAtlas();
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // assets/ui/atlas.json; when it cannot be read, an empty atlas (reported once).
    static SpriteAtlas& Default();

    // Reads an index and its image; false with `error` set when either is unusable.
    bool Load(const std::filesystem::path& indexFile, std::string* error = nullptr);
    const Sprite* Find(std::string_view name) const;
    std::vector<std::string> names() const;
    const std::shared_ptr<Texture>& texture() const { return texture_; }

private:
    std::shared_ptr<Texture> texture_;
    std::unordered_map<std::string, Sprite> sprites_;
};

}  // namespace engine
