#include "engine/format/JsonNumbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {

nlohmann::json floatToJson(float v) {
    if (!std::isfinite(v)) return nullptr;  // JSON has no infinities
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    *res.ptr = '\0';
    // The double nearest to the float's shortest decimal form prints as that decimal form.
    return nlohmann::json(std::strtod(buf, nullptr));
}

std::optional<float> storedFloat(const nlohmann::json& v) {
    if (!v.is_number()) return std::nullopt;
    double d = v.get<double>();
    if (!(std::fabs(d) <= kLargestStoredFloat)) return std::nullopt;  // NaN fails too
    return static_cast<float>(d);
}

}  // namespace engine
