// SPDX-License-Identifier: MIT
#include "core/FileUtility.h"

#include <cstdlib>
#include <string>

#include "platform/log/Log.h"
#include "platform/prefs/Settings.h"

namespace {

// XORs a buffer in place with one key byte taken from the settings. Encypt asks m_key once per
// buffer, m_key looks the setting up, and ParseKey turns a number or a text into a byte.
constexpr const char* kKeySetting = "bundle.xorKey";

// A number 0..255 from the settings file or from a "key=value" on the command line.
bool ParseKey(const nlohmann::json& value, std::uint8_t& key) {
    long long number = -1;
    if (value.is_number_integer()) {
        number = value.get<long long>();
    } else if (value.is_string()) {
        const std::string text = value.get<std::string>();
        char* end = nullptr;
        // Base 0 lets the prefix choose the base: "0x5A" and "90" both give 90, while "010" is
        // octal and gives 8.
        number = std::strtoll(text.c_str(), &end, 0);
        if (text.empty() || end == nullptr || *end != '\0') number = -1;
    }
    // Text too large for a long long is also refused here, because strtoll clamps it to the type's
    // limit.
    if (number < 0 || number > 255) return false;
    key = static_cast<std::uint8_t>(number);
    return true;
}

}  // namespace

std::uint8_t FileUtility::m_key() {
    const auto& settings = engine::Settings::Get();
    if (!settings.Has(kKeySetting)) return kDefaultKey;
    const nlohmann::json* value = &settings.values();
    // The const operator[] of json cannot add a missing key, so the Has check must come first.
    for (const char* part : {"bundle", "xorKey"}) value = &(*value)[part];
    std::uint8_t key = kDefaultKey;
    if (!ParseKey(*value, key)) {
        engine::LogError(std::string("Setting ") + kKeySetting + " must be a number from 0 to 255; using the default");
        return kDefaultKey;
    }
    return key;
}

void FileUtility::Encypt(std::span<std::uint8_t> targetData) {
    if (targetData.empty()) return;
    const std::uint8_t key = m_key();
    for (auto& byte : targetData) byte ^= key;
}
