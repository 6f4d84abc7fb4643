// SPDX-License-Identifier: MIT
#include "platform/crypto/Md5.h"

namespace engine {

// Our own digest everywhere: a start then loads no TLS library for the few bytes of a
// checksum (the tests check it against OpenSSL's).
Md5Digest Md5(std::span<const std::uint8_t> bytes) { return Md5Portable(bytes); }

Md5Digest Md5(std::string_view text) {
    return Md5(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string HexLower(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0x0F]);
    }
    return out;
}

std::string Md5Hex(std::string_view text) { return HexLower(Md5(text)); }

}  // namespace engine
