// Fuzz target: a scenario script for `tapline sim`, parsed, with each condition checked against
// a small dump.
#include <cstdint>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "tools/sim/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string script(reinterpret_cast<const char*>(data), size);
    auto parsed = ScriptParser::parse(script);
    if (auto* commands = std::get_if<std::vector<ScriptCommand>>(&parsed)) {
        auto sample = nlohmann::ordered_json::parse(R"({"frame": 3, "GameManager": {"isStartGame": true,
            "countPer": 2}, "objects": {"ENDGAME": {"active": false, "text": "Hi"}}, "log": ["a"]})");
        for (const ScriptCommand& c : *commands) {
            if (!c.condition) continue;
            c.condition->text();
            c.condition->holds(sample);
            c.condition->holds(std::nullopt);
        }
    }
    return 0;
}
