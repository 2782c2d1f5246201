// Conditions: each comparison on numbers, strings and other JSON values, and paths that lead
// nowhere.
#include <gtest/gtest.h>

#include "tools/sim/Condition.h"

namespace {

// Tests conditions in two steps, as scripts use them: parse() turns a path, an operator and a JSON
// literal into a condition, and holds() then judges a value found at that path. The table covers
// the comparison, and the second test covers how a path is split.
struct Case {
    const char* op;
    const char* value;
    const char* actual;  // JSON, or nullptr: the path leads nowhere
    bool holds;
};

}  // namespace

TEST(Condition, ComparesAsItsOperatorSays) {
    // Numbers compare by value, so 3 equals 3.0, also inside arrays. Different kinds are not
    // converted: true is not 1, and 3 has no order with "2". Arrays can be equal but have no
    // order.
    const Case cases[] = {
        {"==", "3", "3", true},          {"==", "3", "3.0", true},        {"==", "3", "4", false},
        {"!=", "3", "4", true},          {"!=", "3", "3", false},         {"<", "3", "2.5", true},
        {"<", "3", "3", false},          {"<=", "3", "3", true},          {">", "3", "3.5", true},
        {">", "3", "3", false},          {">=", "-1", "-1", true},        {">=", "0", "-0.5", false},
        {"==", "\"PERFECT\"", "\"PERFECT\"", true},                       {"<", "\"b\"", "\"a\"", true},
        {"==", "true", "true", true},    {"==", "true", "1", false},      {"==", "null", "null", true},
        {"==", "[0, 1]", "[0.0, 1.0]", true},                             {"<", "3", "\"2\"", false},
        {">", "[1]", "[2]", false},      {"!=", "true", "false", true},
        {"==", "null", nullptr, false},  {"!=", "3", nullptr, false},     {"<", "3", nullptr, false},
    };
    for (const Case& c : cases) {
        std::string error;
        auto condition = Condition::parse("GameManager.countPer", c.op, c.value, &error);
        ASSERT_TRUE(condition) << error;
        std::optional<nlohmann::ordered_json> actual;
        // A missing value stays an empty optional, which differs from JSON null: "== null" holds
        // for null but not for nowhere, where even "!=" is false.
        if (c.actual) actual = nlohmann::ordered_json::parse(c.actual);
        EXPECT_EQ(condition->holds(actual), c.holds) << (c.actual ? c.actual : "nowhere") << " " << c.op << " " << c.value;
    }
}

TEST(Condition, ObjectPathsCarryTheirSelector) {
    std::string error;
    auto c = Condition::parse("objects.Content/InfoSong#2/txtName.text", "==", "\"Song\"", &error);
    ASSERT_TRUE(c) << error;
    ASSERT_TRUE(c->selector());
    EXPECT_EQ(c->selector()->text(), "Content/InfoSong#2/txtName");
    // The selector stays one element although it contains slashes; only the leading "objects" and
    // the final member are split off.
    EXPECT_EQ(c->path(), (std::vector<std::string>{"objects", "Content/InfoSong#2/txtName", "text"}));
    EXPECT_FALSE(Condition::parse("GameManager.isWin", "==", "true", &error)->selector());
}
