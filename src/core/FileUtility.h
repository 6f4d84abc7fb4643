// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The byte scrambler of packaged content bundles: every byte XOR one key byte, so the same
// call scrambles and unscrambles. The key is the setting "bundle.xorKey" (0 to 255, or a
// text such as "0x5A"), shared with the tool that packs bundles. Static.
class FileUtility {
public:
    // Used when the setting is missing or unusable.
    static constexpr std::uint8_t kDefaultKey = 0x5A;

    // The key in force, read from the settings on every call.
    static std::uint8_t m_key();

    static void Encypt(std::vector<std::uint8_t>& targetData) { Encypt(std::span<std::uint8_t>(targetData)); }
    static void Encypt(std::span<std::uint8_t> targetData);
};
