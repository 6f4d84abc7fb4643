// SPDX-License-Identifier: MIT
#include "platform/json/JsonNode.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace engine {

// Wraps a JSON value with its file name and its path in the document, so that a failed check can
// say exactly where the content is wrong. Lookups hand out child nodes with a longer path, and the
// typed readers check kind and range before converting, with failures going through Fail, which
// throws JsonContentError. A node holds a pointer to the value and not a copy, so the parsed
// document must outlive its nodes and stay unchanged while they are in use.
JsonNode::JsonNode(const nlohmann::json& value, std::string file, std::string path)
    : value_(&value), file_(std::move(file)), path_(std::move(path)) {}

// The root has an empty path and is named by its file alone; a deeper node reads like "file:
// items[2].name".
std::string JsonNode::Where() const { return path_.empty() ? file_ : file_ + ": " + path_; }

void JsonNode::Fail(std::string_view what) const { throw JsonContentError(Where() + ": " + std::string(what)); }

std::string JsonNode::KindName() const {
    switch (value_->type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::string: return "a text";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::binary: return "binary data";
        case nlohmann::json::value_t::discarded: return "unreadable";
        default: return "a number";
    }
}

// Unlike Find, this gives false and does not throw when the value is not an object.
bool JsonNode::Has(std::string_view key) const { return value_->is_object() && value_->contains(key); }

const JsonNode& JsonNode::Object() const {
    if (!value_->is_object()) Fail("must be an object, is " + KindName());
    return *this;
}

const JsonNode& JsonNode::Array() const {
    if (!value_->is_array()) Fail("must be an array, is " + KindName());
    return *this;
}

// Both limits are inclusive. Equal limits ask for an exact size and get the shorter message.
const JsonNode& JsonNode::Array(std::size_t minSize, std::size_t maxSize) const {
    Array();
    const std::size_t n = value_->size();
    if (n < minSize || n > maxSize) {
        Fail(minSize == maxSize ? fmt::format("must hold {0} entries, holds {1}", minSize, n)
                                : fmt::format("must hold {0} to {1} entries, holds {2}", minSize, maxSize, n));
    }
    return *this;
}

// A missing key gives nullopt, but a value that is not an object throws. A key holding null counts
// as found, so the readers with a fallback reject it and do not use the fallback.
std::optional<JsonNode> JsonNode::Find(std::string_view key) const {
    Object();
    auto it = value_->find(key);
    if (it == value_->end()) return std::nullopt;
    return JsonNode(*it, file_, path_.empty() ? std::string(key) : path_ + "." + std::string(key));
}

JsonNode JsonNode::operator[](std::string_view key) const {
    auto child = Find(key);
    // Fail throws, so the dereference below is reached only with a child present.
    if (!child) Fail("the key \"" + std::string(key) + "\" is missing");
    return *child;
}

JsonNode JsonNode::At(std::size_t index) const {
    Array();
    if (index >= value_->size()) Fail(fmt::format("has no entry {0}", index));
    return JsonNode((*value_)[index], file_, path_ + "[" + std::to_string(index) + "]");
}

std::vector<JsonNode> JsonNode::Items() const {
    Array();
    std::vector<JsonNode> items;
    items.reserve(value_->size());
    for (std::size_t i = 0; i < value_->size(); ++i) items.push_back(At(i));
    return items;
}

// The default nlohmann object is sorted by key, so members come in that order and not as written
// in the file.
std::vector<std::pair<std::string, JsonNode>> JsonNode::Members() const {
    Object();
    std::vector<std::pair<std::string, JsonNode>> members;
    for (auto it = value_->begin(); it != value_->end(); ++it)
        members.emplace_back(it.key(), JsonNode(it.value(), file_, path_.empty() ? it.key() : path_ + "." + it.key()));
    return members;
}

std::size_t JsonNode::Size() const {
    if (!value_->is_structured()) Fail("must be an array or an object, is " + KindName());
    return value_->size();
}

double JsonNode::Number(double low, double high) const {
    if (!value_->is_number()) Fail("must be a number, is " + KindName());
    const double v = value_->get<double>();
    // The finite check is needed because NaN compares false against both limits and would pass
    // them.
    if (!std::isfinite(v) || v < low || v > high)
        Fail(fmt::format("{0} is outside {1} to {2}", value_->dump(), low, high));
    return v;
}

float JsonNode::Float(float low, float high) const { return static_cast<float>(Number(low, high)); }

// The range check comes first, so the cast cannot overflow. The test is on the value, not the
// spelling: 3.0 is accepted as 3, and 3.5 fails.
int JsonNode::Int(int low, int high) const {
    const double v = Number(low, high);
    if (v != std::floor(v)) Fail(value_->dump() + " must be a whole number");
    return static_cast<int>(v);
}

bool JsonNode::Bool() const {
    if (!value_->is_boolean()) Fail("must be true or false, is " + KindName());
    return value_->get<bool>();
}

std::string JsonNode::String() const {
    if (!value_->is_string()) Fail("must be a text, is " + KindName());
    return value_->get<std::string>();
}

// The limits apply only to a value that is present; the fallback is returned unchecked and may lie
// outside them, for instance to mark "not set".
double JsonNode::Number(std::string_view key, double fallback, double low, double high) const {
    auto child = Find(key);
    return child ? child->Number(low, high) : fallback;
}

float JsonNode::Float(std::string_view key, float fallback, float low, float high) const {
    auto child = Find(key);
    return child ? child->Float(low, high) : fallback;
}

int JsonNode::Int(std::string_view key, int fallback, int low, int high) const {
    auto child = Find(key);
    return child ? child->Int(low, high) : fallback;
}

bool JsonNode::Bool(std::string_view key, bool fallback) const {
    auto child = Find(key);
    return child ? child->Bool() : fallback;
}

std::string JsonNode::String(std::string_view key, std::string_view fallback) const {
    auto child = Find(key);
    return child ? child->String() : std::string(fallback);
}

}  // namespace engine
