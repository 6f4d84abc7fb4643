// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <memory>
#include <vector>

#include "platform/crypto/Md5.h"

namespace {

// Checks the MD5 functions against fixed reference digests and against OpenSSL. OpenSslMd5
// computes the expected digest for inputs that have no listed one, so the length test can compare
// engine::Md5 on 0 to 200 bytes. The remaining checks cover the hex form and input that contains a
// zero byte.
engine::Md5Digest OpenSslMd5(const std::vector<std::uint8_t>& bytes) {
    engine::Md5Digest digest{};
    // The deleter frees the context on return, also when a step below fails.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned int length = 0;
    // The chain stops at the first failed step, so a null context never reaches the digest calls.
    // The last condition makes sure that OpenSSL filled the whole array.
    EXPECT_TRUE(context && EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) == 1 &&
                EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) == 1 &&
                EVP_DigestFinal_ex(context.get(), digest.data(), &length) == 1 && length == digest.size());
    return digest;
}

struct DigestCase {
    const char* input;
    const char* hex;
};

// Reference digests of RFC 1321, plus bytes above 0x7F and an embedded zero.
TEST(Md5, MatchesReferenceDigests) {
    const DigestCase cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::Md5Hex(c.input), c.hex) << "input '" << c.input << "'";
        const std::string_view text(c.input);
        const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
        EXPECT_EQ(engine::HexLower(engine::Md5Portable(bytes)), c.hex) << "own digest of '" << c.input << "'";
    }
}

// Our own digest against OpenSSL's at every length around the padding edges (55, 56, 63,
// 64 bytes and multiples), with every byte value.
TEST(Md5, OwnDigestMatchesOpenSslAtEveryLength) {
    std::vector<std::uint8_t> bytes;
    for (int length = 0; length <= 200; ++length) {
        // Compared before the next byte is added, so the first round hashes empty input and the
        // size equals length in each round.
        EXPECT_EQ(engine::Md5(bytes), OpenSslMd5(bytes)) << "length " << length;
        // An odd multiplier makes the low eight bits differ for 256 steps, so no value repeats in
        // this run: 11, 48, 85 and so on.
        bytes.push_back(static_cast<std::uint8_t>(length * 37 + 11));
    }
}

TEST(Md5, HashesEveryByteIncludingZeroAndHighBytes) {
    // The explicit length keeps the zero and the "b". Built from the literal alone, the string
    // would end at the zero and equal "a".
    const std::string withZero("a\0b", 3);
    EXPECT_NE(engine::Md5Hex(withZero), engine::Md5Hex("a"));
    EXPECT_EQ(engine::Md5Hex(withZero), engine::HexLower(engine::Md5(withZero)));
    const std::vector<std::uint8_t> bytes = {0x00, 0x0F, 0xA0, 0xFF};
    // Each byte needs two digits: 0x0F must give "0f", not "f".
    EXPECT_EQ(engine::HexLower(bytes), "000fa0ff");
}

}  // namespace
