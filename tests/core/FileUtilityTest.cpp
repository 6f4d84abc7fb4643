// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "core/FileUtility.h"
#include "platform/prefs/Settings.h"

namespace {

// Checks the XOR coding of byte buffers and the setting its key is read from. One call both
// encodes and decodes, so applying it twice with an unchanged key gives back the data. The
// settings are shared by the whole process, so they are cleared after each test.
struct FileUtilityTest : ::testing::Test {
    void TearDown() override { engine::Settings::Get().Clear(); }
};

TEST_F(FileUtilityTest, EncyptTwiceRestoresTheBytesAndLeavesEmptyDataEmpty) {
    engine::Settings::Get().Set("bundle.xorKey", 0x3C);
    const std::vector<std::uint8_t> original = {0x00, 0x3C, 0xFF, 0x10, 0x3C};
    std::vector<std::uint8_t> data = original;
    FileUtility::Encypt(data);
    // Each byte is XORed with 0x3C: 0x00 becomes 0x3C, 0xFF becomes 0xC3, and a byte equal to the
    // key becomes 0.
    EXPECT_EQ(data, (std::vector<std::uint8_t>{0x3C, 0x00, 0xC3, 0x2C, 0x00}));
    FileUtility::Encypt(data);
    EXPECT_EQ(data, original);
    std::vector<std::uint8_t> empty;
    FileUtility::Encypt(empty);
    EXPECT_TRUE(empty.empty());
}

TEST_F(FileUtilityTest, KeyComesFromTheSettingAndFallsBackOnBadValues) {
    struct Case {
        nlohmann::json value;
        std::uint8_t key;
    };
    // A key may be a whole number from 0 to 255, or a string holding one in decimal or 0x form;
    // 256, -1, fractions and other texts give the default.
    const Case cases[] = {
        {7, 7},
        {255, 255},
        {"0x5a", 0x5A},
        {"17", 17},
        {256, FileUtility::kDefaultKey},
        {-1, FileUtility::kDefaultKey},
        {"seven", FileUtility::kDefaultKey},
        {1.5, FileUtility::kDefaultKey},
        {"", FileUtility::kDefaultKey},
    };
    for (const auto& c : cases) {
        engine::Settings::Get().Set("bundle.xorKey", c.value);
        EXPECT_EQ(FileUtility::m_key(), c.key) << c.value.dump();
    }
    engine::Settings::Get().Clear();
    EXPECT_EQ(FileUtility::m_key(), FileUtility::kDefaultKey);
}

}  // namespace
