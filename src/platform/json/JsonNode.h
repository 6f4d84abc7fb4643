// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// A wrong type, a missing key or a value out of its range in a content file: the message
// names the file and the JSON path ("assets/models/hero.json: parts[2].scale[1]: ...").
class JsonContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Typed reading of one value of a content file, carrying the file and the JSON path so
// every complaint says where it stands. Readers of content walk a document through these
// accessors instead of nlohmann's own, whose type errors name neither. A node is a view:
// the document outlives it.
class JsonNode {
public:
    JsonNode(const nlohmann::json& value, std::string file, std::string path = "");

    const nlohmann::json& raw() const { return *value_; }
    const std::string& file() const { return file_; }
    // "" for the document itself, else "key", "list[3].key" and so on.
    const std::string& path() const { return path_; }
    std::string Where() const;

    bool IsObject() const { return value_->is_object(); }
    bool IsArray() const { return value_->is_array(); }
    bool IsString() const { return value_->is_string(); }
    bool IsNumber() const { return value_->is_number(); }
    bool Has(std::string_view key) const;

    // Children: a required key of an object, an optional one, an entry of an array.
    JsonNode operator[](std::string_view key) const;
    std::optional<JsonNode> Find(std::string_view key) const;
    JsonNode At(std::size_t index) const;
    // Entries of an array, or members of an object, in order.
    std::vector<JsonNode> Items() const;
    std::vector<std::pair<std::string, JsonNode>> Members() const;
    std::size_t Size() const;  // of an array or object

    // Checks of the kind itself; they throw when it is another kind.
    const JsonNode& Object() const;
    const JsonNode& Array() const;
    const JsonNode& Array(std::size_t minSize, std::size_t maxSize) const;

    // Typed values; a number must be finite and lie in [low, high].
    double Number(double low, double high) const;
    float Float(float low, float high) const;
    int Int(int low, int high) const;
    bool Bool() const;
    std::string String() const;

    // An optional key with its default when absent (a present value must still be right).
    double Number(std::string_view key, double fallback, double low, double high) const;
    float Float(std::string_view key, float fallback, float low, float high) const;
    int Int(std::string_view key, int fallback, int low, int high) const;
    bool Bool(std::string_view key, bool fallback) const;
    std::string String(std::string_view key, std::string_view fallback) const;

    // Throws a JsonContentError naming this node.
    [[noreturn]] void Fail(std::string_view what) const;

private:
    std::string KindName() const;

    const nlohmann::json* value_;
    std::string file_;
    std::string path_;
};

}  // namespace engine
