// A condition on the dump: a dotted path (`GameManager.isStartGame`, `objects.ENDGAME.active`,
// `SFXManager.played.0`), a comparison and a JSON literal. Used by `until` and `expect`.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/sim/Selector.h"

class Condition {
public:
    enum class Op { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };
    /// How deep a VALUE's arrays and objects may nest.
    static constexpr size_t kMaxDepth = 64;

    /// Reads `PATH OP VALUE`; on a malformed part returns nothing and says why in *error.
    static std::optional<Condition> parse(const std::string& path, const std::string& op, const std::string& value,
                                          std::string* error);

    /// Whether the condition holds for the value found at the path (nothing: the path leads
    /// nowhere, and the condition is false). `<` and the like compare numbers with numbers and
    /// strings with strings; other pairs never hold.
    bool holds(const std::optional<nlohmann::ordered_json>& actual) const;

    /// The path's members in order; for `objects.SEL...` the selector is the second one.
    const std::vector<std::string>& path() const { return path_; }
    /// The object selector of an `objects.` path.
    const std::optional<Selector>& selector() const { return selector_; }
    /// The condition as written, for messages.
    std::string text() const;

private:
    std::vector<std::string> path_;
    std::optional<Selector> selector_;
    Op op_ = Op::Equal;
    std::string opText_;
    nlohmann::ordered_json value_;
};
