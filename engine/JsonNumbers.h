// Floats in JSON: written in their shortest form that reads back to the same float.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {

nlohmann::json floatToJson(float v);

}  // namespace engine
