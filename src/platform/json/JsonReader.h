// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Limits every JSON text the game reads is held to. The serializer and the code that walks
// a document recurse once per level, so a file nested thousands deep would overflow the
// stack long after it parsed; a huge file would take the memory first. The defaults leave
// ample room above every shipped file and every save the game writes.
struct JsonLimits {
    int maxDepth = 32;
    std::size_t maxBytes = 8u << 20;
};

// The one reader of JSON texts: a strict parse that stops at the first level past
// `maxDepth` and refuses texts over `maxBytes`, without ever building the deep value.
// On failure the result is discarded (`is_discarded()`) and `error`, when given, says why.
nlohmann::json ParseJson(std::string_view text, std::string* error = nullptr, const JsonLimits& limits = {});
nlohmann::ordered_json ParseOrderedJson(std::string_view text, std::string* error = nullptr,
                                        const JsonLimits& limits = {});

// Reads and parses a whole file under the same limits; a file over the size limit is not
// read past it. On failure the result is discarded and `error` names the reason.
nlohmann::json ReadJsonFile(const std::filesystem::path& file, std::string* error = nullptr,
                            const JsonLimits& limits = {});
nlohmann::ordered_json ReadOrderedJsonFile(const std::filesystem::path& file, std::string* error = nullptr,
                                           const JsonLimits& limits = {});

// The nesting depth of a value: 0 for a plain value, 1 for a flat array or object.
int JsonDepth(const nlohmann::json& value);

}  // namespace engine
