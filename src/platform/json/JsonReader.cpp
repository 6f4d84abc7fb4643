// SPDX-License-Identifier: MIT
#include "platform/json/JsonReader.h"

#include <fstream>
#include <vector>

namespace engine {
namespace {

// Builds the document as nlohmann's own DOM builder does, but counts the open levels and
// stops the parse at the first one past the limit.
template <class BasicJson>
class BoundedSax {
public:
    using number_integer_t = typename BasicJson::number_integer_t;
    using number_unsigned_t = typename BasicJson::number_unsigned_t;
    using number_float_t = typename BasicJson::number_float_t;
    using string_t = typename BasicJson::string_t;
    using binary_t = typename BasicJson::binary_t;

    // Passing false turns off the DOM builder's exceptions, so bad input ends the parse with a
    // false return that Parse() turns into a message. `result` is held by reference and must
    // outlive this object.
    BoundedSax(BasicJson& result, int maxDepth) : dom_(result, false), maxDepth_(maxDepth) {}

    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) { return dom_.number_float(v, s); }
    bool string(string_t& v) { return dom_.string(v); }
    bool binary(binary_t& v) { return dom_.binary(v); }
    bool key(string_t& v) { return dom_.key(v); }
    // Open() comes first: past the limit it returns false, so the builder never sees the container
    // and the parser stops at once.
    bool start_object(std::size_t n) { return Open() && dom_.start_object(n); }
    bool end_object() {
        // Takes back the step made by Open(), so siblings do not add up: "[[],[]]" never goes past
        // depth 2.
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t n) { return Open() && dom_.start_array(n); }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& ex) {
        if (error_.empty()) error_ = "not valid JSON at byte " + std::to_string(position);
        return dom_.parse_error(position, token, ex);
    }

    const std::string& error() const { return error_; }

private:
    bool Open() {
        // With maxDepth 2, the text "[[[" reaches depth 3 at its third bracket and fails there; a
        // text exactly at the limit passes.
        if (++depth_ <= maxDepth_) return true;
        error_ = "nested deeper than " + std::to_string(maxDepth_) + " levels";
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<BasicJson> dom_;
    int maxDepth_;
    int depth_ = 0;
    std::string error_;
};

template <class BasicJson>
BasicJson Parse(std::string_view text, std::string* error, const JsonLimits& limits) {
    // Both refusals below leave through here, so the caller gets a discarded value and never a
    // half-built one. With a null `error` the reason is dropped.
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return BasicJson(BasicJson::value_t::discarded);
    };
    if (text.size() > limits.maxBytes) return fail("larger than " + std::to_string(limits.maxBytes) + " bytes");
    BasicJson result;
    BoundedSax<BasicJson> sax(result, limits.maxDepth);
    // The last argument asks for a strict parse: anything but whitespace after the first value is
    // an error, so "{} x" is refused.
    const bool ok = BasicJson::sax_parse(text.begin(), text.end(), &sax, nlohmann::detail::input_format_t::json, true);
    if (!ok) return fail(sax.error().empty() ? std::string("not valid JSON") : sax.error());
    return result;
}

template <class BasicJson>
BasicJson ReadFile(const std::filesystem::path& file, std::string* error, const JsonLimits& limits) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot be opened";
        return BasicJson(BasicJson::value_t::discarded);
    }
    std::string text;
    std::vector<char> chunk(64 * 1024);
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        // The last read usually comes up short and sets the fail state, yet gcount() still tells
        // how many bytes arrived. They must be appended before the loop tests the stream again.
        text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        // Tested after each chunk, so at most one chunk beyond the limit is held. The default of
        // 8388608 bytes is 128 chunks of 65536, so a larger file ends the loop at its 129th read.
        if (text.size() > limits.maxBytes) break;  // Parse() refuses it without reading on
    }
    return Parse<BasicJson>(text, error, limits);
}

}  // namespace

nlohmann::json ParseJson(std::string_view text, std::string* error, const JsonLimits& limits) {
    return Parse<nlohmann::json>(text, error, limits);
}

nlohmann::ordered_json ParseOrderedJson(std::string_view text, std::string* error, const JsonLimits& limits) {
    return Parse<nlohmann::ordered_json>(text, error, limits);
}

nlohmann::json ReadJsonFile(const std::filesystem::path& file, std::string* error, const JsonLimits& limits) {
    return ReadFile<nlohmann::json>(file, error, limits);
}

nlohmann::ordered_json ReadOrderedJsonFile(const std::filesystem::path& file, std::string* error,
                                           const JsonLimits& limits) {
    return ReadFile<nlohmann::ordered_json>(file, error, limits);
}

int JsonDepth(const nlohmann::json& value) {
    // Iterative, so that measuring a value cannot itself overflow the stack.
    int deepest = 0;
    std::vector<std::pair<const nlohmann::json*, int>> open{{&value, 0}};
    while (!open.empty()) {
        // Copies the entry, since pop_back() destroys the one in the vector.
        auto [v, depth] = open.back();
        open.pop_back();
        if (!v->is_structured()) continue;
        // For {"a": [1, 2]} the object gives 1 and the array inside it 2; the numbers are skipped
        // above, so the result is 2.
        deepest = std::max(deepest, depth + 1);
        for (const auto& child : *v) open.emplace_back(&child, depth + 1);
    }
    return deepest;
}

}  // namespace engine
