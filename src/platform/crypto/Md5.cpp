// SPDX-License-Identifier: MIT
#include "platform/crypto/Md5.h"

#include <memory>

#ifndef __EMSCRIPTEN__
#include <openssl/evp.h>
#endif

#include "platform/log/Log.h"

namespace engine {

#ifdef __EMSCRIPTEN__
Md5Digest Md5(std::span<const std::uint8_t> bytes) { return Md5Portable(bytes); }
#else
Md5Digest Md5(std::span<const std::uint8_t> bytes) {
    Md5Digest digest{};
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned int length = 0;
    const bool ok = context && EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) == 1 &&
                    EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) == 1 &&
                    EVP_DigestFinal_ex(context.get(), digest.data(), &length) == 1 && length == digest.size();
    if (!ok) {
        // Only an allocation failure inside OpenSSL gets here; a zero digest is still 32 digits.
        LogError("MD5 digest failed");
        digest.fill(0);
    }
    return digest;
}
#endif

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
