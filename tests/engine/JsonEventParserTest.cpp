// The JSON event reader against nlohmann's reader: the same events for what both read, the
// same refusals, on a table of tricky texts and on every shipped map and template.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/format/JsonEventParser.h"

using engine::JsonEventParser;

namespace {

// Events written down one a line, numbers with their kind, so that two readers can be compared.
class Transcript : public JsonEventParser::Events {
public:
    std::string text;
    void null() override { text += "null\n"; }
    void boolean(bool v) override { text += v ? "true\n" : "false\n"; }
    void integer(int64_t v) override { text += "int " + std::to_string(v) + "\n"; }
    void unsignedInteger(uint64_t v) override { text += "uint " + std::to_string(v) + "\n"; }
    void number(double v) override { text += "double " + nlohmann::json(v).dump() + "\n"; }
    void string(std::string& v) override { text += "string " + nlohmann::json(v).dump() + "\n"; }
    void key(std::string& k) override { text += "key " + nlohmann::json(k).dump() + "\n"; }
    void startObject() override { text += "{\n"; }
    void endObject() override { text += "}\n"; }
    void startArray() override { text += "[\n"; }
    void endArray() override { text += "]\n"; }
};

// nlohmann's SAX events into the same transcript; nothing when it refuses the text.
class Reference : public nlohmann::json_sax<nlohmann::json> {
public:
    Transcript out;
    bool refused = false;
    bool null() override { return out.null(), true; }
    bool boolean(bool v) override { return out.boolean(v), true; }
    bool number_integer(number_integer_t v) override { return out.integer(v), true; }
    bool number_unsigned(number_unsigned_t v) override { return out.unsignedInteger(v), true; }
    bool number_float(number_float_t v, const string_t&) override { return out.number(v), true; }
    bool string(string_t& v) override { return out.string(v), true; }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return out.startObject(), true; }
    bool key(string_t& k) override { return out.key(k), true; }
    bool end_object() override { return out.endObject(), true; }
    bool start_array(std::size_t) override { return out.startArray(), true; }
    bool end_array() override { return out.endArray(), true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        refused = true;
        return false;
    }
};

// Both readers on one text: whether each accepted it, and the events when both did.
void expectSameAsNlohmann(const std::string& text, const std::string& label) {
    Reference reference;
    nlohmann::json::sax_parse(text, &reference);
    Transcript ours;
    bool accepted = JsonEventParser::parse(text, ours);
    ASSERT_EQ(accepted, !reference.refused) << label << ": " << text.substr(0, 200);
    if (accepted) {
        EXPECT_EQ(ours.text, reference.out.text) << label;
    }
}

const char* const kTexts[] = {
    // Accepted.
    "{}", "[]", " \t\r\n{ \"a\" : [ 1 , 2 ] } \n", "0", "-0", "\"\"", "true", "null",
    "{\"a\":{\"b\":{\"c\":[[],{}]}}}",
    "[0, -1, 1, 9223372036854775807, -9223372036854775808, 18446744073709551615]",
    "[18446744073709551616, -9223372036854775809, 1e400000000000000000000000000000000]",
    "[1.5, -0.25, 1e3, 1E-3, 2.5e+2, 0.1, 3.4028234663852886e38, 1e-400, 123456789012345678901234567890]",
    "[\"\\\"\\\\\\/\\b\\f\\n\\r\\t\", \"\\u0041\\u00e9\\u20ac\\ud83d\\ude00\", \"\\u0000\"]",
    "[\"caf\xc3\xa9\", \"\xe2\x82\xac\", \"\xf0\x9f\x98\x80\", \"\xed\x9f\xbf\", \"\xf4\x8f\xbf\xbf\"]",
    "\xEF\xBB\xBF{\"bom\": 1}",
    "{\"a\": 1, \"a\": 2}",
    // Refused.
    "", " ", "{", "}", "[1,]", "[,1]", "{\"a\"}", "{\"a\":}", "{\"a\":1,}", "{a:1}", "{\"a\" 1}", "[1 2]",
    "01", "-", "1.", ".5", "1e", "1e+", "+1", "0x10", "NaN", "Infinity", "tru", "nul", "truex", "[true false]",
    "\"abc", "\"a\x01\"", "\"\\x\"", "\"\\u12\"", "\"\\u12G4\"", "\"\\ud800\"", "\"\\udc00\"", "\"\\ud800\\u0041\"",
    "\"\xc0\xaf\"", "\"\xed\xa0\x80\"", "\"\xf4\x90\x80\x80\"", "\"\x80\"", "\"\xe2\x82\"", "\"\xff\"",
    "{} {}", "[] x", "1e400", "-1e400", "[1]\x00",
};

}  // namespace

TEST(JsonEventParser, ReadsAndRefusesWhatNlohmannDoes) {
    for (const char* text : kTexts) expectSameAsNlohmann(text, "table");
    // Texts with a NUL inside (a C string would end before it): after the document it ends
    // the text, whatever follows.
    expectSameAsNlohmann(std::string("[1]\0", 4), "trailing NUL");
    expectSameAsNlohmann(std::string("{} \0 x", 6), "NUL then text");
    expectSameAsNlohmann(std::string("[1,\0]", 5), "NUL inside an array");
    expectSameAsNlohmann(std::string("\"a\0b\"", 5), "raw NUL in a string");
}

TEST(JsonEventParser, ReadsEveryShippedTemplateAsNlohmannDoes) {
    int read = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TAPLINE_DEFAULT_ASSETS)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        expectSameAsNlohmann(text.str(), entry.path().string());
        ++read;
    }
    EXPECT_GT(read, 100);
}

// Nesting costs no stack: a text nested far deeper than any stack frame budget is read.
TEST(JsonEventParser, DeepNestingIsReadWithoutRecursion) {
    constexpr int kDepth = 1'000'000;
    std::string text = std::string(kDepth, '[') + std::string(kDepth, ']');
    struct Depth : Transcript {
        int now = 0, most = 0;
        void startArray() override { most = std::max(most, ++now); }
        void endArray() override { --now; }
    } depth;
    ASSERT_TRUE(JsonEventParser::parse(text, depth));
    EXPECT_EQ(depth.most, kDepth);
    EXPECT_EQ(depth.now, 0);
    EXPECT_FALSE(JsonEventParser::parse(text.substr(0, text.size() - 1), depth));
}
