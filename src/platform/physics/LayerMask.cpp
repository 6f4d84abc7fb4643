// SPDX-License-Identifier: MIT
#include "platform/physics/LayerMask.h"

#include <array>

namespace engine {
namespace {
// Maps layer names to indices and bit masks through one process-wide table. The table is a
// function-local static, filled on first use, and both lookups and renames go through the same
// reference.
std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n;
        n[0] = "Default";
        n[2] = "Ignore Raycast";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match layer 1.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i) {
        // When two layers share a name, the lower index wins.
        if (names[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[static_cast<size_t>(layer)];
}

bool LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) return false;
    Names()[static_cast<size_t>(layer)] = std::move(name);
    return true;
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned bits = 0;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        // The unsigned shift lets layer 31 use the top bit; "Default" with "UI" gives 1 | 32 = 33.
        if (layer >= 0) bits |= 1u << layer;
    }
    return static_cast<int>(bits);
}

}  // namespace engine
