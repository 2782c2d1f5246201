// Floats in JSON: written in their shortest form that reads back to the same float.
#pragma once

#include <optional>

#include <nlohmann/json.hpp>

namespace engine {

nlohmann::json floatToJson(float v);

/// The largest magnitude a stored float (a position, a length, any float field of a template)
/// may have: far beyond any track, and well inside what a float adds up without losing whole units.
inline constexpr double kLargestStoredFloat = 1e7;
/// What a stored float must be, for messages.
inline constexpr const char* kStoredFloatRange = "a number from -10000000 to 10000000";

/// v as a float when it is a number within kLargestStoredFloat either way; nothing for anything
/// else (not a number, not finite, larger).
std::optional<float> storedFloat(const nlohmann::json& v);

}  // namespace engine
