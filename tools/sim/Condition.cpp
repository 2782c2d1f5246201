// Parsing and evaluating dump conditions.
#include "tools/sim/Condition.h"

#include <algorithm>
#include <utility>

namespace {

// parse compares the whole operator text with each entry, so the order does not matter and "<=" is
// never taken for "<".
const std::pair<const char*, Condition::Op> kOps[] = {
    {"==", Condition::Op::Equal},     {"!=", Condition::Op::NotEqual}, {"<", Condition::Op::Less},
    {"<=", Condition::Op::LessEqual}, {">", Condition::Op::Greater},   {">=", Condition::Op::GreaterEqual},
};

// -1, 0 or 1 for comparable values (two numbers, two strings); nothing otherwise.
std::optional<int> compare(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b) {
    // Integers and floats meet as doubles, so 1 and 1.0 compare as equal here.
    if (a.is_number() && b.is_number()) {
        double x = a.get<double>(), y = b.get<double>();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.is_string() && b.is_string()) {
        // Strings are ordered character by character, not by numeric value: "10" comes before "9".
        int c = a.get_ref<const std::string&>().compare(b.get_ref<const std::string&>());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    return std::nullopt;
}

// How deep the arrays and objects of a JSON text nest (brackets inside strings do not count).
size_t nesting(const std::string& text) {
    size_t depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (inString) {
            // Steps over the escaped character, so that \" does not end the string early.
            if (ch == '\\') ++i;
            else if (ch == '"') inString = false;
        } else if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            // The depth is raised before it is compared, so [{"a":[1]}] gives 3 and a plain number
            // 0.
            deepest = std::max(deepest, ++depth);
        } else if ((ch == ']' || ch == '}') && depth > 0) {
            // This runs before the text is known to be valid JSON; without the depth test above, a
            // stray closing bracket would wrap the unsigned depth round to a huge value.
            --depth;
        }
    }
    return deepest;
}

}  // namespace

std::optional<Condition> Condition::parse(const std::string& path, const std::string& op, const std::string& value,
                                          std::string* error) {
    Condition c;
    size_t begin = 0;
    while (true) {
        // "GameManager.isStartGame" splits into two members. An empty path, a doubled dot or a
        // trailing dot gives an empty member and is refused, so path_ always has a front once the
        // loop ends.
        size_t dot = path.find('.', begin);
        c.path_.push_back(path.substr(begin, dot == std::string::npos ? std::string::npos : dot - begin));
        if (c.path_.back().empty()) {
            *error = "bad path '" + path + "': empty member";
            return std::nullopt;
        }
        if (dot == std::string::npos) break;
        begin = dot + 1;
    }
    if (c.path_.front() == "objects") {
        if (c.path_.size() < 2) {
            *error = "bad path '" + path + "': objects. must be followed by a selector";
            return std::nullopt;
        }
        c.selector_ = Selector::parse(c.path_[1], error);
        if (!c.selector_) return std::nullopt;
    }
    bool known = false;
    for (auto& [text, o] : kOps)
        if (op == text) {
            c.op_ = o;
            known = true;
        }
    if (!known) {
        *error = "unknown comparison '" + op + "' (use == != < <= > >=)";
        return std::nullopt;
    }
    c.opText_ = op;
    // Comparing and printing a value recurse through it: one nested past any dump's depth
    // would take the runner down instead of being refused.
    if (nesting(value) > kMaxDepth) {
        *error = "value nested more than " + std::to_string(kMaxDepth) + " deep";
        return std::nullopt;
    }
    // The false turns exceptions off: malformed text comes back as a discarded value, which is
    // tested next.
    c.value_ = nlohmann::ordered_json::parse(value, nullptr, false);
    if (c.value_.is_discarded()) {
        *error = "value '" + value + "' is not a JSON literal (strings need double quotes)";
        return std::nullopt;
    }
    return c;
}

bool Condition::holds(const std::optional<nlohmann::ordered_json>& actual) const {
    // A path that leads nowhere fails even "!=", so a missing object never passes as being
    // different.
    if (!actual) return false;
    switch (op_) {
        // Equality takes any kind of JSON value, so "== null" holds for a path that ends at a
        // null.
        case Op::Equal: return *actual == value_;
        case Op::NotEqual: return *actual != value_;
        default: break;
    }
    std::optional<int> c = compare(*actual, value_);
    // Values of different kinds have no order, so "<" and ">=" can both be false for the same
    // pair.
    if (!c) return false;
    switch (op_) {
        case Op::Less: return *c < 0;
        case Op::LessEqual: return *c <= 0;
        case Op::Greater: return *c > 0;
        // Only GreaterEqual is left here, since Equal and NotEqual returned from the first switch.
        default: return *c >= 0;
    }
}

// The value is printed again from its parsed form, so its spacing can differ from the script's:
// [1, 2] comes out as [1,2].
std::string Condition::text() const {
    std::string p;
    for (const auto& m : path_) p += (p.empty() ? "" : ".") + m;
    return p + " " + opText_ + " " + value_.dump();
}
