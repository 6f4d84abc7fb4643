// SPDX-License-Identifier: MIT
#include "platform/json/JsonReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/json/JsonNode.h"

namespace engine {
namespace {

// Checks JSON parsing under depth and size limits, and JsonNode, which reads values with type and
// range checks. The two layers fail in different ways: the parse and file functions return a
// discarded value and fill an optional error text, while JsonNode throws JsonContentError with the
// file name and the path of the value. The parse cases go through both the plain and the ordered
// parser, which must agree on what is accepted.
std::string Nested(int depth, char open = '[', char close = ']') {
    return std::string(static_cast<size_t>(depth), open) + std::string(static_cast<size_t>(depth), close);
}

struct ParseCase {
    // Also becomes the name of the generated test, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    std::string text;
    bool ok;
    const char* error;  // part of the message when it fails
};

class ParseJsonCases : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseJsonCases, AcceptsWithinLimitsAndNamesTheReasonOtherwise) {
    const ParseCase& c = GetParam();
    std::string error;
    // Small limits let short texts reach both of them: nine levels are too deep, and 1001 bytes
    // are too many.
    const JsonLimits limits{.maxDepth = 8, .maxBytes = 1000};
    const nlohmann::json plain = ParseJson(c.text, &error, limits);
    // No error text is asked for here, so a null pointer must be accepted for failing input too.
    const nlohmann::ordered_json ordered = ParseOrderedJson(c.text, nullptr, limits);
    EXPECT_EQ(!plain.is_discarded(), c.ok) << error;
    EXPECT_EQ(!ordered.is_discarded(), c.ok);
    // Accepted cases have no expected message, so the text is compared only after a failure.
    if (!c.ok) {
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// Byte positions count from one: in {"a": } the closing brace is byte 7, and empty text fails at
// byte 1. The large case is 1000 letters and two quotes, 1002 bytes. The 900 brackets stay below
// the size limit, so only their depth can refuse them.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseJsonCases,
    ::testing::Values(ParseCase{"flat", R"({"a": [1, 2, {"b": null}]})", true, ""},
                      ParseCase{"atLimit", Nested(8), true, ""},
                      ParseCase{"arraysPastLimit", Nested(9), false, "nested deeper than 8"},
                      ParseCase{"objectsPastLimit", R"({"a":{"b":{"c":{"d":{"e":{"f":{"g":{"h":{"i":1}}}}}}}}})", false,
                                "nested deeper than 8"},
                      // The depth is counted when a level opens, so a cut-off text past the
                      // limit fails on the depth and never allocates the rest.
                      ParseCase{"veryDeepCutOff", std::string(900, '['), false, "nested deeper"},
                      ParseCase{"tooLarge", "\"" + std::string(1000, 'x') + "\"", false, "larger than 1000"},
                      ParseCase{"broken", "{\"a\": }", false, "not valid JSON at byte 7"},
                      ParseCase{"trailingGarbage", "{} x", false, "not valid JSON at byte 4"},
                      ParseCase{"empty", "", false, "not valid JSON at byte 1"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ReadJsonFile, ReadsAFileAndRefusesOneOverTheLimitOrMissing) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "json_reader";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "small.json") << R"({"k": [1]})";
    // Valid JSON of depth one and 5002 bytes, so nothing but the size limit of 100 can refuse it.
    std::ofstream(dir / "big.json") << "[" << std::string(5000, ' ') << "]";
    std::string error;
    EXPECT_EQ(ReadJsonFile(dir / "small.json", &error)["k"][0], 1);
    EXPECT_TRUE(ReadJsonFile(dir / "big.json", &error, {.maxDepth = 4, .maxBytes = 100}).is_discarded());
    EXPECT_NE(error.find("larger than 100"), std::string::npos);
    EXPECT_TRUE(ReadOrderedJsonFile(dir / "none.json", &error).is_discarded());
    // The whole text is compared, so the message of the earlier failure must have been replaced
    // and not added to.
    EXPECT_EQ(error, "cannot be opened");
}

TEST(JsonDepth, CountsLevelsWithoutRecursing) {
    // A plain value has depth 0, and each array or object adds one even when it is empty.
    EXPECT_EQ(JsonDepth(5), 0);
    EXPECT_EQ(JsonDepth(nlohmann::json::array()), 1);
    // Object, array, object, empty array: four levels on the deepest path.
    EXPECT_EQ(JsonDepth(nlohmann::json::parse(R"({"a": [1, {"b": []}]})")), 4);
    nlohmann::json deep = nlohmann::json::array();
    // Each round wraps the previous value in a new array, and the move avoids copying the whole
    // nest. With the innermost array that makes 100001 levels, deep enough to exhaust the stack of
    // a function that calls itself for each level.
    for (int i = 0; i < 100000; ++i) deep = nlohmann::json::array({std::move(deep)});
    EXPECT_EQ(JsonDepth(deep), 100001);
}

// Each wrong document names the file and the path of the value at fault.
TEST(JsonNode, ErrorsNameTheFileAndThePath) {
    const nlohmann::json doc = nlohmann::json::parse(
        R"({"parts": [{"scale": [1, 2, "x"]}, 7], "speed": 1e30, "name": 3, "n": 1.5, "flag": 1})");
    const JsonNode root(doc, "models/hero.json");
    struct Case {
        // Kept as a function so that the read runs inside the try block below and not while the
        // table is built.
        std::function<void()> read;
        const char* message;
    } cases[] = {
        {[&] { root["parts"].At(0)["scale"].At(2).Float(0, 10); },
         "models/hero.json: parts[0].scale[2]: must be a number, is a text"},
        {[&] { root["parts"].At(1)["scale"]; }, "models/hero.json: parts[1]: must be an object, is a number"},
        {[&] { root["missing"]; }, "models/hero.json: the key \"missing\" is missing"},
        {[&] { root["speed"].Float(0, 100); }, "models/hero.json: speed: 1e+30 is outside 0 to 100"},
        {[&] { root.String("name", ""); }, "models/hero.json: name: must be a text, is a number"},
        {[&] { root["n"].Int(0, 5); }, "models/hero.json: n: 1.5 must be a whole number"},
        {[&] { root.Bool("flag", false); }, "models/hero.json: flag: must be true or false, is a number"},
        {[&] { root["parts"].Array(3, 3); }, "models/hero.json: parts: must hold 3 entries, holds 2"},
        {[&] { root["parts"].At(5); }, "models/hero.json: parts: has no entry 5"},
    };
    for (const auto& c : cases) {
        try {
            c.read();
            // Reached only when the read did not throw. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const JsonContentError& e) {
            // The full text is compared, path included: parts[0].scale[2] shows that each step
            // down adds its key or index.
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(JsonNode, ReadsValuesAndDefaults) {
    const nlohmann::json doc = nlohmann::json::parse(R"({"a": [1, 2.5], "b": {"c": true, "d": "t"}})");
    const JsonNode root(doc, "f.json");
    EXPECT_EQ(root["a"].At(0).Int(0, 9), 1);
    EXPECT_FLOAT_EQ(root["a"].At(1).Float(0, 9), 2.5f);
    EXPECT_TRUE(root["b"]["c"].Bool());
    EXPECT_EQ(root["b"].String("d", ""), "t");
    // The key "e" is absent, so the default 4 is returned. A key that is present with the wrong
    // type is an error instead, as with "name" in the test above.
    EXPECT_EQ(root["b"].Int("e", 4, 0, 9), 4);
    // Members gives pairs of key and node, and the node keeps the path from the root, "b.c" and
    // not just "c".
    EXPECT_EQ(root["b"].Members().front().second.path(), "b.c");
    EXPECT_EQ(root["a"].Items().size(), 2u);
}

}  // namespace
}  // namespace engine
