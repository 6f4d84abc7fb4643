// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// MD5, computed by our own code (Md5Portable) on every platform. Used for the fallback
// device id and for checksums; it is not a security measure.
using Md5Digest = std::array<std::uint8_t, 16>;

Md5Digest Md5(std::span<const std::uint8_t> bytes);
// The digest as our own code computes it (what Md5 returns).
Md5Digest Md5Portable(std::span<const std::uint8_t> bytes);
Md5Digest Md5(std::string_view text);

// The digest of the bytes of `text` as 32 lower-case hex digits.
std::string Md5Hex(std::string_view text);

// Each byte as two lower-case hex digits, concatenated.
std::string HexLower(std::span<const std::uint8_t> bytes);

}  // namespace engine
