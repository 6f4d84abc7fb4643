// SPDX-License-Identifier: MIT
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of the 32 object layers as bits, and the table of layer names. Layers 0 "Default",
// 2 "Ignore Raycast" and 5 "UI" are named from the start; the game names the rest once at
// start-up. The table lives for the whole process.
struct LayerMask {
    static constexpr int kLayerCount = 32;
    static constexpr int kAll = ~0;

    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && ((static_cast<unsigned>(value) >> layer) & 1u) != 0;
    }

    // The layer index of a name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    // The name of a layer, or "" when it has none (or the index is out of range).
    static std::string LayerToName(int layer);
    // Names (or renames) a layer; false for an index outside 0..31.
    static bool SetLayerName(int layer, std::string name);
    // The bits of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static int GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }
};

}  // namespace engine
