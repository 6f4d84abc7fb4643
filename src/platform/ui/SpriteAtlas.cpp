// SPDX-License-Identifier: MIT
#include "platform/ui/SpriteAtlas.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/json/JsonNode.h"
#include "platform/json/JsonReader.h"
#include "platform/log/Log.h"
#include "platform/prefs/Paths.h"
#include "platform/render/Texture.h"

namespace engine {

namespace {

// How far in from its edges a sprite is opaque: the deepest pixel that is not, plus the half
// texel a filtered draw blends with its neighbours.
float MeasureOpaqueInset(const Texture& texture, const Rect2D& pixels) {
    const auto& rgba = texture.pixels();
    const int x0 = static_cast<int>(pixels.x), y0 = static_cast<int>(pixels.y);
    const int w = static_cast<int>(pixels.w), h = static_cast<int>(pixels.h);
    if (rgba.size() < static_cast<size_t>(texture.width()) * texture.height() * 4) return -1.0f;
    int depth = 0;
    for (int j = 0; j < h; ++j) {
        const std::uint8_t* row = &rgba[(static_cast<size_t>(y0 + j) * texture.width() + x0) * 4];
        for (int i = 0; i < w; ++i)
            if (row[i * 4 + 3] != 255) depth = std::max(depth, std::min({i, j, w - 1 - i, h - 1 - j}) + 1);
    }
    if (2 * depth >= std::min(w, h)) return -1.0f;
    return static_cast<float>(depth) + 0.5f;
}

// Whether every texel of the sprite holds one colour, and which.
bool MeasureFlat(const Texture& texture, const Rect2D& pixels, glm::vec4& colour) {
    const auto& rgba = texture.pixels();
    const int x0 = static_cast<int>(pixels.x), y0 = static_cast<int>(pixels.y);
    const int w = static_cast<int>(pixels.w), h = static_cast<int>(pixels.h);
    if (w <= 0 || h <= 0 || x0 < 0 || y0 < 0 || x0 + w > texture.width() || y0 + h > texture.height()) return false;
    if (rgba.size() < static_cast<size_t>(texture.width()) * texture.height() * 4) return false;
    const std::uint8_t* first = &rgba[(static_cast<size_t>(y0) * texture.width() + x0) * 4];
    for (int j = 0; j < h; ++j) {
        const std::uint8_t* row = &rgba[(static_cast<size_t>(y0 + j) * texture.width() + x0) * 4];
        for (int i = 0; i < w; ++i)
            if (!std::equal(first, first + 4, row + static_cast<size_t>(i) * 4)) return false;
    }
    colour = glm::vec4(first[0], first[1], first[2], first[3]) / 255.0f;
    return true;
}

// Whether the texels of `area` (in the texture) vary along one axis only, each line across
// it one colour and the lines a straight ramp (within a step of rounding); `corners` then
// get the ramp's colours at the area's edges less `inset` texels: top-left, top-right,
// bottom-right, bottom-left.
bool MeasureRamp(const Texture& texture, const Rect2D& area, float inset, glm::vec4 corners[4]) {
    const auto& rgba = texture.pixels();
    const int x0 = static_cast<int>(area.x), y0 = static_cast<int>(area.y);
    const int w = static_cast<int>(area.w), h = static_cast<int>(area.h);
    if (w < 1 || h < 1 || x0 < 0 || y0 < 0 || x0 + w > texture.width() || y0 + h > texture.height()) return false;
    if (rgba.size() < static_cast<size_t>(texture.width()) * texture.height() * 4) return false;
    auto at = [&](int x, int y) {
        const std::uint8_t* p = &rgba[(static_cast<size_t>(y0 + y) * texture.width() + x0 + x) * 4];
        return glm::ivec4(p[0], p[1], p[2], p[3]);
    };
    auto close = [](glm::ivec4 a, glm::ivec4 b) {
        const glm::ivec4 d = glm::abs(a - b);
        return std::max({d.x, d.y, d.z, d.w}) <= 1;
    };
    // Down the picture (every row one colour) or across it (every column).
    for (const bool down : {true, false}) {
        const int lines = down ? h : w, along = down ? w : h;
        auto texel = [&](int line, int i) { return down ? at(i, line) : at(line, i); };
        bool ok = lines >= 2;
        for (int line = 0; ok && line < lines; ++line)
            for (int i = 1; ok && i < along; ++i) ok = texel(line, i) == texel(line, 0);
        const glm::vec4 first(texel(0, 0)), last(texel(lines - 1, 0));
        auto ramp = [&](float line) { return first + (last - first) * (line / static_cast<float>(lines - 1)); };
        for (int line = 1; ok && line + 1 < lines; ++line)
            ok = close(texel(line, 0), glm::ivec4(glm::round(ramp(static_cast<float>(line)))));
        if (!ok) continue;
        // Texel centres lie half a texel in from the area's edges.
        const glm::vec4 start = ramp(inset - 0.5f) / 255.0f,
                        end = ramp(static_cast<float>(lines) - inset - 0.5f) / 255.0f;
        if (down) {
            corners[0] = corners[1] = start;
            corners[2] = corners[3] = end;
        } else {
            corners[0] = corners[3] = start;
            corners[1] = corners[2] = end;
        }
        return true;
    }
    return false;
}

}  // namespace

bool Sprite::MiddleRamp() const {
    if (middleRamp < 0) {
        // left, bottom, right, top; the middle with one texel more all round.
        const Rect2D area{pixels.x + border.x - 1, pixels.y + border.w - 1, pixels.w - border.x - border.z + 2,
                          pixels.h - border.y - border.w + 2};
        middleRamp = texture && border.x >= 1 && border.y >= 1 && border.z >= 1 && border.w >= 1 &&
                             MeasureRamp(*texture, area, 1.0f, middleCorners)
                         ? 1
                         : 0;
    }
    return middleRamp == 1;
}

bool Sprite::Flat() const {
    if (flat < 0) flat = texture && MeasureFlat(*texture, pixels, flatColor) ? 1 : 0;
    return flat == 1;
}

float Sprite::OpaqueInset() const {
    if (opaqueInset == kNotMeasured) opaqueInset = texture ? MeasureOpaqueInset(*texture, pixels) : -1.0f;
    return opaqueInset;
}

SpriteAtlas::SpriteAtlas() = default;
SpriteAtlas::~SpriteAtlas() {
    // The texture may outlive the atlas (whoever drew it holds it); its hook must not.
    if (texture_) texture_->AllowRelease();
}

SpriteAtlas& SpriteAtlas::Default() {
    static SpriteAtlas atlas;
    static std::filesystem::path loadedFrom;
    static bool loaded = false;
    // Loaded once per assets folder (tests and tools may point the game elsewhere); asked
    // for by every sprite change, so the check itself builds no path.
    if (!loaded || Paths::assets() != loadedFrom) {
        loaded = true;
        loadedFrom = Paths::assets();
        const auto index = Paths::assets() / "ui" / "atlas.json";
        std::string error;
        if (!atlas.Load(index, &error)) LogError("Interface atlas: " + error);
    }
    return atlas;
}

bool SpriteAtlas::Load(const std::filesystem::path& indexFile, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = indexFile.string() + ": " + why;
        return false;
    };
    std::string parseError;
    const nlohmann::json index = ReadJsonFile(indexFile, &parseError);
    if (index.is_discarded()) return fail("cannot read the atlas index: " + parseError);
    std::shared_ptr<Texture> texture;
    std::unordered_map<std::string, Sprite> loaded;
    try {
        const JsonNode root = JsonNode(index, indexFile.string()).Object();
        std::string textureError;
        texture = Texture::LoadLater(indexFile.parent_path() / root["image"].String(), &textureError);
        if (!texture) return fail(textureError);
        const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
        constexpr float kMax = 1 << 16;
        for (const auto& [name, s] : root["sprites"].Members()) {
            s.Object();
            Sprite sprite;
            sprite.name = name;
            sprite.texture = texture.get();
            sprite.pixels = Rect2D{s.Float("x", 0, 0, kMax), s.Float("y", 0, 0, kMax), s.Float("w", 0, 0, kMax),
                                   s.Float("h", 0, 0, kMax)};
            const Rect2D& p = sprite.pixels;
            if (p.w <= 0 || p.h <= 0 || p.xMax() > tw || p.yMax() > th)
                return fail("sprite \"" + name + "\" lies outside the atlas image");
            sprite.uv = Rect2D{p.x / tw, p.y / th, p.w / tw, p.h / th};
            if (auto border = s.Find("border")) {
                border->Array(4, 4);
                for (size_t i = 0; i < 4; ++i) sprite.border[i] = border->At(i).Float(0, kMax);
            }
            loaded.emplace(name, std::move(sprite));
        }
    } catch (const JsonContentError& e) {
        if (error) *error = e.what();
        return false;
    }
    if (texture_) texture_->AllowRelease();
    texture_ = std::move(texture);
    sprites_ = std::move(loaded);
    // Once the GL backend holds the image, the CPU copy goes (4 MiB for the game's atlas): every
    // sprite is measured then, so no later first use needs the pixels back.
    texture_->AllowRelease([this](const Texture&) {
        for (const auto& [name, sprite] : sprites_) {
            sprite.OpaqueInset();
            sprite.Flat();
            sprite.MiddleRamp();
        }
    });
    return true;
}

const Sprite* SpriteAtlas::Find(std::string_view name) const {
    auto it = sprites_.find(std::string(name));
    return it == sprites_.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteAtlas::names() const {
    std::vector<std::string> out;
    out.reserve(sprites_.size());
    for (const auto& [name, s] : sprites_) out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
